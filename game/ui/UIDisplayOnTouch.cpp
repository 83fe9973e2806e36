/*
 * Checks the pointer each frame and writes the animator's bool only when the pressed state differs
 * from isShown.
 */
#include "game/ui/UIDisplayOnTouch.h"

#include "platform/input/Input.h"
#include "platform/scene/Transform.h"

void UIDisplayOnTouch::Start() {
    // The flag and the animator start out equal, as the comparison in Update relies on it.
    isShown = false;
    SetVisible(false);
}

void UIDisplayOnTouch::Update() {
    bool pressed = false;
    const ::CoreDef* def = CoreDef.Get();
    if (def && def->showHumanHand) {
        pressed = Engine::Input::GetMouseButton(0);
        // The canvas's world space is screen pixels.
        if (Engine::Animator* hand = humanHandAnim.Get())
            hand->GetTransform().SetPosition(Engine::Input::mousePosition());
    }
    // Clearing showHumanHand during a press leaves pressed false, so the hand is hidden here.
    if (pressed != isShown) {
        SetVisible(pressed);
        isShown = pressed;
    }
}

void UIDisplayOnTouch::SetVisible(bool visible) {
    if (Engine::Animator* hand = humanHandAnim.Get()) hand->SetBool("IsVisible", visible);
}
