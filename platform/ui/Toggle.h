#pragma once
// Toggle: a control that flips isOn at each click (while active, enabled and interactable) and
// raises onValueChanged with the new state; a call bound in data can take that state as its
// argument. The optional graphic (a check mark) is enabled exactly while the toggle is on; isOn
// written directly (data, code) is shown by the next late frame tick and raises nothing.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

template <class T>
class MethodList;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    bool isOn = false;
    /// Shown while on; optional.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    template <class V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v("isOn", &Toggle::isOn);
        v("graphic", &Toggle::graphic);
        v("onValueChanged", &Toggle::onValueChanged);
    }
    /// Calls that data may bind: SetIsOn.
    static void Methods(MethodList<Toggle>& m);

    /// Sets the state; a change raises onValueChanged.
    void SetIsOn(bool value);
    /// Sets the state without raising anything.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();
};

}  // namespace Engine
