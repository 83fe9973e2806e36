/*
 * Records when a press began and lets Update compare its age with holdDuration.
 */
#include "toolkit/ui/UIHoldButton.h"

#include "platform/scene/Time.h"

namespace Vantu::Toolkit::UI {

void UIHoldButton::OnPointerDown(const Engine::PointerEventData&) { holdTime = Engine::Time::GameTime(); }

void UIHoldButton::OnPointerUp(const Engine::PointerEventData&) { holdTime = -1.0f; }

void UIHoldButton::Update() {
    if (holdTime >= 0.0f && Engine::Time::GameTime() - holdTime > holdDuration) {
        // Cleared before the listeners run, so the next tick cannot raise the same press again.
        holdTime = -1.0f;
        onHold.Invoke();
    }
}

}  // namespace Vantu::Toolkit::UI
