// The game's UI root over the real application root and round: every screen below it set up once
// with the application root, the HUD too; the main menu shown twice at launch; one screen shown
// and the rest hidden on each of the five events; a missing screen skips its show only; a root
// without its application root or its menus controller is a set-up error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "game/GameTypes.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/ui/UIMenusController.h"

namespace {

using AppTesting::AppScene;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Vantu::Toolkit::UI::UIMenuBase;
using Vantu::Toolkit::UI::UIMenusController;

/// A screen that counts its set-ups.
class CountingScreen : public UIMenu {
public:
    int setups = 0;
    void OnSetup() override { ++setups; }
};

/// The application shell with the UI laid out as the game scene lays it out: a UI object with
/// the menus controller and the UI root, the four screens, a fifth menu (a settings panel, already
/// switched off) and the HUD below it. Every show and hide is journalled as "show Name" /
/// "hide Name".
struct UiScene : AppScene {
    Engine::SceneObject* uiObject = nullptr;
    UIMenusController* menus = nullptr;
    UIRootController* root = nullptr;
    UIMainMenu* mainMenu = nullptr;
    UICoreGame* coreGame = nullptr;
    UIGameOver* gameOver = nullptr;
    UIVictory* victory = nullptr;
    CountingScreen* settings = nullptr;
    UIHud* hud = nullptr;
    std::vector<std::string> screens;

    /// The application shell, then the UI; their creation hooks run now.
    void BuildUi(const std::function<void(UiScene&)>& adjust = {}) {
        Build();
        uiObject = world.Make("UI");
        uiObject->SetActive(false);
        menus = uiObject->AddComponent<UIMenusController>();
        root = uiObject->AddComponent<UIRootController>();
        mainMenu = Screen<UIMainMenu>("MainMenu");
        coreGame = Screen<UICoreGame>("CoreGame");
        gameOver = Screen<UIGameOver>("GameOver");
        victory = Screen<UIVictory>("Victory");
        Engine::SceneObject* panels = world.Make("Panels", uiObject);
        settings = Screen<CountingScreen>("Settings", panels);
        settings->GetSceneObject().SetActive(false);
        hud = world.Make("Hud", uiObject)->AddComponent<UIHud>();
        root->appController = app;
        root->mainMenu = mainMenu;
        root->coreGame = coreGame;
        root->gameOver = gameOver;
        root->victory = victory;
        root->hud = hud;
        if (adjust) adjust(*this);
        uiObject->SetActive(true);
        screens.clear();
    }
    /// BuildUi, then the first frame: the start hooks.
    void LaunchUi(const std::function<void(UiScene&)>& adjust = {}) {
        BuildUi(adjust);
        world.Step();
    }

    template <class T>
    T* Screen(const std::string& name, Engine::SceneObject* parent = nullptr) {
        T* screen = world.Make(name, parent ? parent : uiObject)->template AddComponent<T>();
        screen->onShow.AddListener([this](const std::string& n) { screens.push_back("show " + n); });
        screen->onHide.AddListener([this](const std::string& n) { screens.push_back("hide " + n); });
        return screen;
    }
    std::vector<UIMenuBase*> Menus() const { return {mainMenu, coreGame, gameOver, victory, settings}; }
    /// Names in popupStack, oldest first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& m : menus->popupStack) names.push_back(m ? m->GetObjectName() : "(gone)");
        return names;
    }
    /// The names of the active menus.
    std::vector<std::string> Active() const {
        std::vector<std::string> names;
        for (UIMenuBase* m : Menus())
            if (m->GetSceneObject().ActiveSelf()) names.push_back(m->GetObjectName());
        return names;
    }
};

TEST(UIRootController, SetsUpEveryScreenAndTheHudOnceWithTheApplicationRoot) {
    UiScene s;
    s.BuildUi();
    for (UIMenuBase* m : s.Menus()) {
        auto* screen = dynamic_cast<UIMenu*>(m);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->appController.Get(), s.app) << m->GetObjectName();
        EXPECT_EQ(m->menuController.Get(), s.menus) << m->GetObjectName();
    }
    EXPECT_EQ(s.settings->setups, 1) << "switched off, below another object, set up all the same";
    EXPECT_EQ(s.hud->appController.Get(), s.app);
    // The controller hid everything at its creation; nothing is shown before the start hooks.
    EXPECT_THAT(s.Active(), IsEmpty());
    EXPECT_THAT(s.Shown(), IsEmpty());
    EXPECT_TRUE(s.hud->GetSceneObject().ActiveSelf()) << "the HUD is not a menu";
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UIRootController, TheMainMenuIsShownTwiceAtLaunchAndOneHideTakesBothEntries) {
    UiScene s;
    s.LaunchUi();
    // The application root's Quit (onGameExited) and the UI root's own start hook.
    EXPECT_THAT(s.Shown(), ElementsAre("MainMenu", "MainMenu"));
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(std::count(s.screens.begin(), s.screens.end(), "show MainMenu"), 2);
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);

    s.mainMenu->Hide();
    EXPECT_THAT(s.Shown(), IsEmpty());
    EXPECT_THAT(s.Active(), IsEmpty());
    EXPECT_TRUE(s.world.Errors().empty());
}

struct SwitchCase {
    const char* name;
    std::function<void(UiScene&)> before;  // after the launch, before the event
    std::function<void(UiScene&)> event;   // raises it through the real round or application
    const char* screen;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class UIRootSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(UIRootSwitch, ShowsOneScreenAndHidesTheOthersAtOnce) {
    const SwitchCase& c = GetParam();
    UiScene s;
    s.LaunchUi();
    if (c.before) c.before(s);
    s.settings->Show();  // a panel left open: hidden too
    s.screens.clear();
    c.event(s);
    EXPECT_THAT(s.Active(), ElementsAre(c.screen));
    ASSERT_FALSE(s.Shown().empty());
    for (const std::string& name : s.Shown()) EXPECT_EQ(name, c.screen);
    ASSERT_FALSE(s.screens.empty());
    EXPECT_EQ(s.screens.front(), std::string("show ") + c.screen) << "shown first, then the rest hidden";
    for (UIMenuBase* m : s.Menus()) {
        if (m->GetObjectName() == c.screen) continue;
        EXPECT_EQ(std::count(s.screens.begin(), s.screens.end(), "hide " + m->GetObjectName()), 1)
            << m->GetObjectName();
    }
    EXPECT_TRUE(s.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, UIRootSwitch,
    ::testing::Values(SwitchCase{"round_onGameStarted", {}, [](UiScene& s) { s.Play(); }, "CoreGame"},
                      SwitchCase{"round_onGameOver", [](UiScene& s) { s.Play(); },
                                 [](UiScene& s) { s.Lose(); }, "GameOver"},
                      SwitchCase{"application_onLevelCleared", [](UiScene& s) { s.Play(); },
                                 [](UiScene& s) { s.Win(); }, "Victory"},
                      SwitchCase{"round_onRevive",
                                 [](UiScene& s) {
                                     s.Play();
                                     s.gameOver->Show();
                                 },
                                 [](UiScene& s) { s.core->Revive(); }, "CoreGame"},
                      SwitchCase{"application_onGameExited",
                                 [](UiScene& s) {
                                     s.Play();
                                     s.Lose();
                                 },
                                 [](UiScene& s) { s.app->Quit(); }, "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIRootController, TheVictoryScreenWaitsForTheSavedLevelWhateverTheOrderOfTheRoundsListeners) {
    for (bool appFirst : {true, false}) {
        SCOPED_TRACE(appFirst ? "the application root hears the win first"
                              : "the application root hears it last");
        UiScene s;
        s.LaunchUi();
        s.Play();
        if (!appFirst) {
            // As if the UI had subscribed to the round before the application root did.
            ASSERT_TRUE(s.core->onGameWon.RemoveListener(s.app, &AppController::OnGameEnded));
            s.core->onGameWon.AddListener(s.app, &AppController::OnGameEnded);
        }
        std::vector<std::string> shows;
        s.victory->onShow.AddListener([&](const std::string&) {
            shows.push_back("level " + std::to_string(s.app->GetPlayerLevel()) + ", best " +
                            std::to_string(s.app->GetBestScore()));
        });
        s.Win(50);
        EXPECT_THAT(shows, ElementsAre("level 1, best 50"));
        EXPECT_THAT(s.Active(), ElementsAre("Victory"));
    }
}

TEST(UIRootController, AMissingScreenSkipsItsShowAndTheOthersAreStillHidden) {
    UiScene s;
    s.LaunchUi([](UiScene& u) {
        u.root->victory = nullptr;
        u.root->mainMenu = nullptr;
    });
    EXPECT_THAT(s.Shown(), IsEmpty()) << "no main menu to show at launch";
    s.Play();
    EXPECT_THAT(s.Active(), ElementsAre("CoreGame"));
    s.screens.clear();
    s.Win();
    EXPECT_THAT(s.Active(), IsEmpty());
    EXPECT_THAT(s.screens, ElementsAre("hide MainMenu", "hide CoreGame", "hide GameOver", "hide Victory",
                                       "hide Settings"));
    EXPECT_THAT(s.Shown(), IsEmpty());
    // Nothing logged about it (the duel arena's own navigation warning aside).
    EXPECT_THAT(s.world.log().Texts(), ::testing::Each(::testing::Not(HasSubstr("UI"))));
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UIRootController, AMissingApplicationRootOrMenusControllerIsASetUpError) {
    struct Case {
        const char* name;
        std::function<void(UiScene&)> adjust;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no application root", [](UiScene& u) { u.root->appController = nullptr; },
         "UIRootController on 'UI': appController is not set"},
        {"an application root without its round",
         [](UiScene& u) {
             Engine::SceneObject* other = u.world.Make("OtherApp");
             other->SetActive(false);
             u.root->appController = other->AddComponent<AppController>();
         },
         "UIRootController on 'UI': the application root 'OtherApp' has no coreGame"},
        {"no menus controller", [](UiScene& u) { u.world.runtime().DestroyImmediate(u.menus); },
         "UIRootController on 'UI': the object has no UIMenusController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        s.LaunchUi(c.adjust);
        EXPECT_THAT(s.world.Errors(), ElementsAre(HasSubstr(c.error)));
        EXPECT_EQ(s.settings->setups, 0) << "nothing set up";
        EXPECT_THAT(s.screens, ::testing::Not(::testing::Contains("show MainMenu"))) << "nor shown at start";
        // Nothing subscribed: the round's start switches no screen.
        s.screens.clear();
        s.Play();
        EXPECT_THAT(s.screens, ::testing::Not(::testing::Contains("show CoreGame")));
    }
}

TEST(UIRootController, EveryScreenTypeTakesTheMenuCallsFromData) {
    EnsureGameTypes();
    UiScene s;
    s.LaunchUi();
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (UIMenuBase* m : s.Menus()) {
        if (m == s.settings) continue;  // a type of this test only
        SCOPED_TRACE(m->GetObjectName());
        const Engine::TypeInfo* type = registry.Of(*m);
        ASSERT_NE(type, nullptr);
        for (const char* method : {"Show", "Hide", "DisableNow", "OnInteraction", "ResetTrigger"})
            EXPECT_NE(type->FindMethod(method), nullptr) << method;
        // The end of a hide animation reaches the screen by name.
        ASSERT_TRUE(registry.CallMethod(*m, "Show", {}));
        EXPECT_TRUE(m->GetSceneObject().ActiveSelf());
        ASSERT_TRUE(registry.CallMethod(*m, "DisableNow", {}));
        EXPECT_FALSE(m->GetSceneObject().ActiveSelf());
    }
    EXPECT_TRUE(s.world.Errors().empty());
}

}  // namespace
