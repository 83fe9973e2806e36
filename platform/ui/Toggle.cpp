/*
 * Holds an on/off value and shows it by enabling or disabling a graphic. The late tick applies
 * isOn again, so a value changed without Set still shows, but without onValueChanged.
 */
#include "platform/ui/Toggle.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

void Toggle::Methods(MethodList<Toggle>& m) { m("SetIsOn", &Toggle::SetIsOn); }

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // Setting the present value again notifies nobody; otherwise the graphic is updated before the
    // listeners run.
    if (isOn == value) return;
    isOn = value;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->IsEnabled() != isOn) g->SetEnabled(isOn);
}

}  // namespace Engine
