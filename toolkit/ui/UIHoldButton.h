#pragma once
// UIHoldButton: raises onHold once a finger has pressed it for longer than holdDuration seconds of
// game time, once per press however long it lasts; a finger lifted (or taken away) sooner raises
// nothing. It takes the UI event system's down and up notices, so it needs a graphic that catches
// ray casts on its object or below it.

#include "platform/core/Event.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/EventHandlers.h"

namespace Vantu::Toolkit::UI {

class UIHoldButton : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler {
public:
    /// Seconds of game time to hold [0, 3600].
    float holdDuration = 1.0f;
    Engine::Event<> onHold;

    template <class V>
    static void Fields(V& v) {
        v("holdDuration", &UIHoldButton::holdDuration, Engine::Limits{0, 3600});
        v("onHold", &UIHoldButton::onHold);
    }

    /// Game time of the press; -1 when not pressed.
    float holdTime = -1.0f;

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};

}  // namespace Vantu::Toolkit::UI
