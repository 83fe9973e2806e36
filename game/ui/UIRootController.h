#pragma once
// UIRootController: the game's UI root, on the same object as the UIMenusController that owns the
// screens. At its creation hook it sets up every screen below it (inactive ones included) and the
// HUD with the application root, and subscribes to the round's and the application's events; at
// its start hook it shows the main menu. Each event shows one screen and hides the others at once:
//
//   application onGameExited   -> mainMenu      round onGameStarted -> coreGame
//   round onGameOver           -> gameOver      application onLevelCleared -> victory
//   round onRevive             -> coreGame
//
// The victory screen answers the application's onLevelCleared rather than the round's onGameWon,
// so it shows once the level index has advanced and the best score is recorded. A screen that is
// not set is not shown; the others are hidden all the same.

#include "game/app/AppController.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIVictory.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ui/UIMenusController.h"

class UIRootController : public Engine::Behaviour {
public:
    // Settings
    Engine::Ref<AppController> appController;
    Engine::Ref<UIMainMenu> mainMenu;
    Engine::Ref<UICoreGame> coreGame;
    Engine::Ref<UIGameOver> gameOver;
    Engine::Ref<UIVictory> victory;
    Engine::Ref<UIHud> hud;

    template <class V>
    static void Fields(V& v) {
        v("appController", &UIRootController::appController);
        v("mainMenu", &UIRootController::mainMenu);
        v("coreGame", &UIRootController::coreGame);
        v("gameOver", &UIRootController::gameOver);
        v("victory", &UIRootController::victory);
        v("hud", &UIRootController::hud);
    }

    // Listeners, subscribed at the creation hook
    void OnGameExited();
    void OnCoreGameStarted();
    void OnGameOver();
    void OnGameWon();
    void OnRevive();

protected:
    /// Throws std::runtime_error, before setting anything up, when appController (or its round
    /// controller) is not set or the object has no UIMenusController.
    void Awake() override;
    /// Shows the main menu, unless the set-up failed.
    void Start() override;

private:
    /// Shows screen when it is set, then hides every other menu of the controller.
    void ShowOnly(Vantu::Toolkit::UI::UIMenuBase* screen);

    bool setUp_ = false;
};
