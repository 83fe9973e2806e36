/*
 * Turns round and application events into screen changes. Awake checks its requirements, sets up
 * the screens and the HUD, and only then subscribes. After that, each listener passes its screen
 * to ShowOnly.
 */
#include "game/ui/UIRootController.h"

#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"
#include "platform/scene/SceneObject.h"

using Vantu::Toolkit::UI::UIMenuBase;
using Vantu::Toolkit::UI::UIMenusController;

void UIRootController::Awake() {
    AppController& app = Engine::RequireSetting(*this, "appController", appController);
    CoreController* round = app.coreGame.Get();
    if (!round)
        Engine::ThrowSettingError(*this,
                                  "the application root '" + app.GetObjectName() + "' has no coreGame");
    if (!GetComponent<UIMenusController>())
        Engine::ThrowSettingError(*this, "the object has no UIMenusController");

    // Set-up precedes the subscriptions below, so no event can show a screen that still lacks its
    // application root.
    for (UIMenu* screen : GetSceneObject().GetComponentsInChildren<UIMenu>(true)) screen->Setup(&app);
    if (UIHud* display = hud.Get()) display->Setup(&app);

    app.onGameExited.AddListener(this, &UIRootController::OnGameExited);
    round->onGameStarted.AddListener(this, &UIRootController::OnCoreGameStarted);
    round->onGameOver.AddListener(this, &UIRootController::OnGameOver);
    app.onLevelCleared.AddListener(this, &UIRootController::OnGameWon);
    round->onRevive.AddListener(this, &UIRootController::OnRevive);
    // Reached only when nothing above threw, so Start can tell a finished set-up from a failed
    // one.
    setUp_ = true;
}

void UIRootController::Start() {
    if (!setUp_) return;  // its set-up error was logged; the screens are not its to show
    // Only shows the menu; the other screens are not hidden until the first event goes through
    // ShowOnly.
    if (UIMainMenu* screen = mainMenu.Get()) screen->Show();
}

void UIRootController::OnGameExited() { ShowOnly(mainMenu.Get()); }
void UIRootController::OnCoreGameStarted() { ShowOnly(coreGame.Get()); }
void UIRootController::OnGameOver() { ShowOnly(gameOver.Get()); }
void UIRootController::OnGameWon() { ShowOnly(victory.Get()); }
void UIRootController::OnRevive() { ShowOnly(coreGame.Get()); }

void UIRootController::ShowOnly(UIMenuBase* screen) {
    // The new screen is shown before the others are hidden. A null screen skips this step, but the
    // hiding still runs.
    if (screen) screen->Show();
    if (UIMenusController* menus = GetComponent<UIMenusController>()) {
        menus->HideAllExcept(screen);
    } else {
        // Not thrown: this runs inside the round's and the application's events, which go on.
        Engine::Log::Error(Engine::DescribeComponent(*this) + ": the object has no UIMenusController", this);
    }
}
