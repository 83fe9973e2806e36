/*
 * Drives the debug panel from two flags, passwordLocked and isVisible. Clicks, a completed hold
 * and a password submission all lead to SetEnabled, which works out each panel's state and the
 * toggle's alpha from the lock and the requested state. Awake settles the lock before its first
 * SetEnabled call, because that call already reads it.
 */
#include "toolkit/ui/UIDebugToggle.h"

#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace Vantu::Toolkit::UI {

void UIDebugToggle::Methods(Engine::MethodList<UIDebugToggle>& m) {
    m("SetEnabled", &UIDebugToggle::SetEnabled);
    m("ToggleClicked", &UIDebugToggle::ToggleClicked);
    m("SubmitPassword", &UIDebugToggle::SubmitPassword);
}

void UIDebugToggle::Awake() {
    // Outside the editor the lock is on whatever lockInEditor says.
    passwordLocked = !(Engine::Application::IsEditor() && !lockInEditor);
    if (passwordLocked && password.empty())
        Engine::Log::Warning("UIDebugToggle on '" + GetObjectName() +
                                 "': no password is set, so the debug content cannot be unlocked",
                             this);
    SetEnabled(false);
    if (Engine::CanvasGroup* group = debugToggle.Get())
        if (auto* button = group->GetSceneObject().GetComponent<Engine::Button>())
            button->onClick.AddListener(this, &UIDebugToggle::ToggleClicked);
    if (Engine::Button* submit = passSumbitButton.Get())
        submit->onClick.AddListener(this, &UIDebugToggle::SubmitPassword);
    if (UIHoldButton* hold = holdUnlockButton.Get()) hold->onHold.AddListener(this, &UIDebugToggle::OnHold);
    if (Engine::InputField* input = passInput.Get())
        input->onEndEdit.AddListener(this, &UIDebugToggle::OnEndEdit);
}

void UIDebugToggle::SetEnabled(bool enabled) {
    if (Engine::SceneObject* o = lockedPanel.Get()) o->SetActive(enabled && !passwordLocked);
    if (Engine::SceneObject* o = passwordPanel.Get()) o->SetActive(enabled && passwordLocked);
    if (Engine::SceneObject* o = nonLockedPanel.Get()) o->SetActive(enabled);
    if (Engine::CanvasGroup* group = debugToggle.Get())
        group->alpha = (enabled || (!passwordLocked && !forceUnlockHideToggle)) ? 1.0f : 0.0f;
    isVisible = enabled;
}

void UIDebugToggle::ToggleClicked() {
    if (isVisible) {
        SetEnabled(false);
        return;
    }
    if (!passwordLocked) {
        SetEnabled(true);
        return;
    }
    // A tap that comes too late is itself the first of a new run, hence 1 and not 0. With the
    // defaults, taps at 10.0, 10.2, 10.4 and 10.6 s count 1 to 4 and open the panel; a fourth tap
    // at 11.0 s would count 1.
    const float now = Engine::Time::RealTime();
    if (now - lastTryOpenTime <= maxTryOpenDt)
        ++tryOpenCount;
    else
        tryOpenCount = 1;
    if (tryOpenCount >= tryOpenTapCount) SetEnabled(true);
    lastTryOpenTime = now;
}

void UIDebugToggle::SubmitPassword() {
    // No password set means nothing unlocks: an empty field must not match it.
    if (password.empty()) return;
    const Engine::InputField* input = passInput.Get();
    if (!input || input->text != password) return;
    // Lifted before SetEnabled, which reads the flag to choose lockedPanel over passwordPanel.
    passwordLocked = false;
    SetEnabled(true);
}

}  // namespace Vantu::Toolkit::UI
