/*
 * Turns the state of one touch into listener calls, once per Update. downValid is all that is
 * carried between frames: an accepted start sets it, and moves and the lift are passed on only
 * while it is set.
 */
#include "game/characters/InputController.h"

#include "platform/data/RequiredSetting.h"
#include "platform/input/Input.h"
#include "toolkit/ui/UIUtils.h"

IInputsListener* InputController::CurrentListener() {
    return Engine::RequireSetting(*this, "core", core).GetCurrentInputsListener();
}

void InputController::Update() {
    using Engine::TouchPhase;
    const bool touching = Engine::Input::TouchCount() > 0;
    const Engine::Touch touch = touching ? Engine::Input::GetTouch(0) : Engine::Touch{};
    const Engine::Vector2 pos = touching ? touch.position : Engine::Vector2::Zero();
    const Engine::Vector3 screenPosition(pos.x, pos.y, 0.0f);

    // Without a touch, pos is (0, 0) and the block test still runs on it; touching is what rejects
    // the frame.
    if (!Vantu::Toolkit::UIUtils::IsInputBlocked(pos) && touching && touch.phase == TouchPhase::Began) {
        if (IInputsListener* listener = CurrentListener()) listener->InputDown(screenPosition);
        // Accepted even without a listener, so that a touch begun in a menu or a section
        // transition steers whoever listens once the fight runs.
        downValid = true;
    } else if (downValid && touching) {
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            if (IInputsListener* listener = CurrentListener()) listener->InputMove(screenPosition);
        } else if (touch.phase == TouchPhase::Ended) {
            // Cleared before the listener is looked up, so the touch is over even if that lookup
            // throws.
            downValid = false;
            if (IInputsListener* listener = CurrentListener()) listener->InputUp();
        }
    }
}
