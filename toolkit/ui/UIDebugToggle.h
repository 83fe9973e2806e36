#pragma once
// UIDebugToggle: the way into a debug panel. The toggle button (debugToggle, a canvas group on
// the button) opens and closes the panel; while the password lock is on it is invisible (alpha 0,
// still tappable) and opens only after tryOpenTapCount taps each within maxTryOpenDt seconds of
// real time of the one before, or when holdUnlockButton is held. Opened while locked, the panel
// shows passwordPanel; the right password in passInput (its submit button, or the end of an edit)
// lifts the lock for the rest of the run and shows lockedPanel, the debug content. nonLockedPanel
// shows whenever the panel is open. In editor mode the lock is off unless lockInEditor is set.
//
// The password is data: its default here is empty, and a lock with an empty password can only be
// opened by the hold button or the taps, never unlocked (a warning names the object at creation).

#include <string>

#include "platform/core/Ref.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "toolkit/ui/UIHoldButton.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit::UI {

class UIDebugToggle : public Engine::Behaviour {
public:
    // Settings
    /// The toggle button's canvas group: its click toggles the panel, its alpha hides it.
    Engine::Ref<Engine::CanvasGroup> debugToggle;
    /// Shown whenever the panel is open.
    Engine::Ref<Engine::SceneObject> nonLockedPanel;
    /// The debug content: shown when open and unlocked.
    Engine::Ref<Engine::SceneObject> lockedPanel;
    /// Keeps the password lock in editor mode.
    bool lockInEditor = false;
    /// Taps that open the panel while locked [1, 100].
    int tryOpenTapCount = 4;
    /// Largest gap between two counted taps, seconds of real time [0, 60].
    float maxTryOpenDt = 0.25f;
    /// The password prompt: shown when open and locked.
    Engine::Ref<Engine::SceneObject> passwordPanel;
    /// Set in data, never in code.
    std::string password;
    /// Holding it opens the panel (the lock stays); optional.
    Engine::Ref<UIHoldButton> holdUnlockButton;
    Engine::Ref<Engine::InputField> passInput;
    /// Submits the password; optional.
    Engine::Ref<Engine::Button> passSumbitButton;
    /// Keeps the toggle invisible while closed even once unlocked.
    bool forceUnlockHideToggle = false;

    template <class V>
    static void Fields(V& v) {
        v("debugToggle", &UIDebugToggle::debugToggle);
        v("nonLockedPanel", &UIDebugToggle::nonLockedPanel);
        v("lockedPanel", &UIDebugToggle::lockedPanel);
        v("lockInEditor", &UIDebugToggle::lockInEditor);
        v("tryOpenTapCount", &UIDebugToggle::tryOpenTapCount, Engine::Limits{1, 100});
        v("maxTryOpenDt", &UIDebugToggle::maxTryOpenDt, Engine::Limits{0, 60});
        v("passwordPanel", &UIDebugToggle::passwordPanel);
        v("password", &UIDebugToggle::password);
        v("holdUnlockButton", &UIDebugToggle::holdUnlockButton);
        v("passInput", &UIDebugToggle::passInput);
        v("passSumbitButton", &UIDebugToggle::passSumbitButton);
        v("forceUnlockHideToggle", &UIDebugToggle::forceUnlockHideToggle);
    }
    /// Calls that data may bind: SetEnabled, ToggleClicked, SubmitPassword.
    static void Methods(Engine::MethodList<UIDebugToggle>& m);

    // Runtime
    bool passwordLocked = true;
    /// The panel is open.
    bool isVisible = false;
    int tryOpenCount = 0;
    /// Real time of the last counted tap.
    float lastTryOpenTime = 0.0f;

    /// Opens or closes the panel.
    void SetEnabled(bool enabled);
    /// The toggle button's click: closes an open panel, opens an unlocked one, else counts a tap.
    void ToggleClicked();
    /// Unlocks and opens the panel when passInput holds the password; otherwise does nothing.
    void SubmitPassword();

protected:
    void Awake() override;

private:
    void OnHold() { SetEnabled(true); }
    void OnEndEdit(std::string /*edited*/) { SubmitPassword(); }
};

}  // namespace Vantu::Toolkit::UI
