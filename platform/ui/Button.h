#pragma once
// Button: a control whose click (a finger down and up again over it, EventSystem.h) raises
// onClick, while the button is active, enabled and interactable. Calls bound in data run first.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    template <class V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v("onClick", &Button::onClick);
    }

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine
