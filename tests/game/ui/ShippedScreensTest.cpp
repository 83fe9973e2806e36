// The shipped scene's screens, on from the start: one UI root with
// its menus controller, canvas and event system; the main menu at launch, the in-game screen once
// Play is tapped, the game-over or victory screen at the end and the main menu again after Retry
// or Continue, all by a finger on the buttons' places; every control of the shipped UI bound to
// the method it is meant to call on the screen it belongs to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShippedScreensFixture.h"
#include "platform/ads/AdsBannerSafeArea.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "toolkit/ui/UIMenusController.h"

namespace {

using ShippedScreensTesting::ShippedScreens;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads the whole game scene for each case and drives it frame by frame through ShippedScreens,
// judging it by the active screens, the round's state and the logged errors. A tap lands on the
// centre that the last frame's layout gave, so a screen that has just appeared needs one more Step
// before its buttons are tapped. The last test runs no frame at all: it reads the controls'
// bindings as data and holds them against a table.
TEST(ShippedScreens, OneUiRootHoldsThemAllOnFromTheStart) {
    // Without the launch frame, everything checked before the Step below is the state as loaded,
    // untouched by start hooks.
    ShippedScreens s(7, false);
    int roots = 0;
    // Adds 1 for each scene root with a UIRootController on it or below it, inactive ones
    // included. The fixture takes the first it finds, so a second root would go unnoticed without
    // this count.
    for (Engine::SceneObject* r : s.session.Roots())
        roots += r->GetComponentInChildren<UIRootController>(true) != nullptr;
    EXPECT_EQ(roots, 1) << "one root holds the screens";
    Engine::SceneObject& ui = s.UiObject();
    EXPECT_TRUE(ui.ActiveInHierarchy()) << "on in data";
    EXPECT_NE(ui.GetComponent<Vantu::Toolkit::UI::UIMenusController>(), nullptr);
    EXPECT_EQ(s.root->appController.Get(), s.app);
    // The common base type lets pointers to different screen classes share one list.
    for (const Engine::Object* screen : std::initializer_list<const Engine::Object*>{
             s.root->mainMenu.Get(), s.root->coreGame.Get(), s.root->gameOver.Get(), s.root->victory.Get(),
             s.root->hud.Get()})
        EXPECT_NE(screen, nullptr);
    const auto* canvas = ui.GetComponent<Engine::Canvas>();
    const auto* scaler = ui.GetComponent<Engine::CanvasScaler>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // On the fixture's 540 x 960 screen this reference gives a scale of 0.5, so 2 canvas units
    // make 1 pixel. The banner test below relies on that ratio.
    EXPECT_EQ(scaler->referenceResolution.x, 1080.0f);
    EXPECT_EQ(scaler->referenceResolution.y, 1920.0f);

    s.Step();
    EXPECT_NE(Engine::EventSystem::Current(), nullptr);
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    // Active() looks at the four menu screens only, so the HUD can be on beside the main menu
    // without appearing in that list.
    EXPECT_TRUE(s.root->hud->GetSceneObject().ActiveInHierarchy());
    EXPECT_THAT(s.Errors(), IsEmpty());
}

TEST(ShippedScreens, AScreenLoopOfTapsOnTheButtonsPlaces) {
    struct Case {
        const char* name;
        bool win;
        const char* result;  // the screen shown at the end
        const char* leave;   // its button
    };
    for (const Case& c : {Case{"lost", false, "GameOver", "Screens/GameOver/Retry"},
                          Case{"won", true, "Victory", "Screens/Victory/Continue"}}) {
        SCOPED_TRACE(c.name);
        // A new session and data folder for each case: the new-best mark and the player level
        // checked below hold only if nothing is carried over from the case before.
        ShippedScreens s;
        ASSERT_THAT(s.Active(), ElementsAre("MainMenu"));
        ASSERT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_WARMUP);

        // Beside the Play button, on the arena: nothing starts.
        const Engine::Vector2 play = s.Centre("Screens/MainMenu/Play");
        s.input.TouchDown({play.x, play.y + 200});
        // Down and up fall on separate frames, as in Tap, which is not used because it can only
        // aim at a control's centre.
        s.Step();
        s.input.TouchUp();
        s.Step();
        EXPECT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_WARMUP);

        s.Tap("Screens/MainMenu/Play");
        EXPECT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_STARTED);
        EXPECT_THAT(s.Active(), ElementsAre("CoreGame"));

        // KillTeam takes whether the player's own team dies, hence the negation: a win passes
        // false and the others fall, a loss passes true.
        s.KillTeam(!c.win);
        // Waits for the result to be the only active screen, for at most 7200 frames, which is 120
        // seconds of game time.
        ASSERT_TRUE(s.StepUntil([&] { return s.Active() == std::vector<std::string>{c.result}; }))
            << "no " << c.result << " screen; shown: " << ::testing::PrintToString(s.Active());
        if (c.win) {
            EXPECT_TRUE(s.Find("Screens/Victory/NewBest").ActiveSelf()) << "the first score is a best";
        }

        s.Step();  // laid out
        s.Tap(c.leave);
        // Through the interstitial the facade may show first.
        ASSERT_TRUE(s.StepUntil([&] { return s.Active() == std::vector<std::string>{"MainMenu"}; }))
            << "not back on the main menu; shown: " << ::testing::PrintToString(s.Active());
        EXPECT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_WARMUP);
        // From fresh data the level starts at 0: a win raises it to 1 and a loss leaves it there.
        EXPECT_EQ(s.app->GetPlayerLevel(), c.win ? 1 : 0);
        EXPECT_THAT(s.Errors(), IsEmpty());
    }
}

TEST(ShippedScreens, TheInGameQuitButtonLeavesForTheMainMenu) {
    ShippedScreens s;
    s.Tap("Screens/MainMenu/Play");
    ASSERT_THAT(s.Active(), ElementsAre("CoreGame"));
    // CoreGame has only just been shown, so one more frame lays out its Quit button before Tap
    // reads its place.
    s.Step();
    s.Tap("Screens/CoreGame/Quit");
    // No waiting here, unlike after Retry or Continue: the main menu has to be back within the two
    // frames of the tap.
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_WARMUP);
    EXPECT_THAT(s.Errors(), IsEmpty());
}

TEST(ShippedScreens, TheScreensContentRootKeepsClearOfTheBannerTheMainMenuAsksFor) {
    ShippedScreens s;
    const auto* safeArea = s.Find("Screens").GetComponent<Engine::AdsBannerSafeArea>();
    ASSERT_NE(safeArea, nullptr);
    // Read while the banner is still out; with the inset already applied, the difference below
    // would come out too small. An inset of 100 canvas units, for instance, should lift Play by 50
    // pixels.
    const float playBefore = s.Centre("Screens/MainMenu/Play").y;
    ASSERT_TRUE(s.StepUntil([&] { return safeArea->BottomInset() > 0; })) << "no banner came";
    s.Step();  // laid out
    // The bottom edge moved in by the banner's height, in canvas units: half of them a pixel here.
    EXPECT_NEAR(s.Centre("Screens/MainMenu/Play").y - playBefore, safeArea->BottomInset() * 0.5f, 0.5f);
    EXPECT_THAT(s.Errors(), IsEmpty());
}

TEST(ShippedScreens, FourQuickTapsInTheTopLeftCornerAndThePasswordOfTheSceneOpenTheDebugPanel) {
    ShippedScreens s;
    // DebugCanvas is a sibling of the UI root, out of reach of the fixture's Find and Tap, so this
    // test brings its own place and tap.
    Engine::Transform& debug = *s.UiObject().GetTransform().GetParent()->Find("DebugCanvas");
    const auto place = [&](const std::string& path) {
        const auto corners =
            debug.Find(path)->GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (0, 900) and (60,
        // 960) give (30, 930).
        return Engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    };
    const auto tap = [&](Engine::Vector2 at) {
        s.input.TouchDown(at);
        s.Step();
        s.input.TouchUp();
        s.Step();
    };
    Engine::SceneObject& prompt = debug.Find("PasswordPanel")->GetSceneObject();
    Engine::SceneObject& panel = debug.Find("DebugPanel")->GetSceneObject();
    const Engine::Vector2 corner = place("DebugToggle");
    // Screen y grows upwards, so the top left corner of a 540 x 960 screen has a small x and a y
    // near 960.
    EXPECT_LT(corner.x, 60.0f);
    EXPECT_GT(corner.y, 900.0f) << "top left";
    // Each tap takes two frames, so all four fit in 8 frames, about 0.13 seconds. Extra steps in
    // between would make the taps less quick.
    for (int i = 0; i < 3; ++i) tap(corner);
    EXPECT_FALSE(prompt.ActiveSelf()) << "three taps";
    tap(corner);
    ASSERT_TRUE(prompt.ActiveSelf()) << "the fourth tap";
    // The fourth tap may only bring up the prompt; the panel has to wait for the password.
    EXPECT_FALSE(panel.ActiveSelf());

    auto* input = debug.Find("PasswordPanel/PassInput")->GetSceneObject().GetComponent<Engine::InputField>();
    ASSERT_NE(input, nullptr);
    // The text is put straight into the field, so it is the tap on Submit that has to get it
    // checked.
    input->SetTextWithoutNotify("kelu");
    s.Step();  // laid out
    tap(place("PasswordPanel/Submit"));
    EXPECT_TRUE(panel.ActiveSelf()) << "the password in the scene's data opens it";
    EXPECT_FALSE(prompt.ActiveSelf());
    EXPECT_THAT(s.Errors(), IsEmpty());
}

/// What a control's bound calls are meant to be: the target's registered type, the method, and
/// the argument's mode and whole number (for the character arrows).
struct Binding {
    std::string type, method;
    // The defaults describe a call without an argument, so a table entry such as {"UIMainMenu",
    // "StartGame"} needs only its type and method.
    Engine::PersistentArgumentMode mode = Engine::PersistentArgumentMode::Void;
    int intArgument = 0;
};

// Climbs from o and puts each parent's name in front until it meets top, which is left out: Play
// becomes MainMenu/Play, then Screens/MainMenu/Play, then UI/Screens/MainMenu/Play. If top is not
// above o, the climb ends at the scene root and the path is the full one.
std::string PathBelow(const Engine::SceneObject& top, const Engine::SceneObject& o) {
    std::string path = o.GetName();
    for (const Engine::Transform* t = o.GetTransform().GetParent(); t && &t->GetSceneObject() != &top;
         t = t->GetParent())
        path = t->GetSceneObject().GetName() + "/" + path;
    return path;
}

TEST(ShippedScreens, EveryControlCallsTheMethodItIsMeantToOnItsScreen) {
    using Mode = Engine::PersistentArgumentMode;
    // Every button and toggle of the shipped UI, by path below the screens' root; those without
    // a call are wired at creation by the debug toggle.
    const std::map<std::string, std::vector<Binding>> expected = {
        {"UI/Screens/MainMenu/Character/PreviousCharacter",
         {{"UIMainMenu", "ChangeCharacter", Mode::Int, -1}}},
        {"UI/Screens/MainMenu/Character/NextCharacter", {{"UIMainMenu", "ChangeCharacter", Mode::Int, 1}}},
        {"UI/Screens/MainMenu/Play", {{"UIMainMenu", "StartGame"}}},
        {"UI/Screens/MainMenu/Vibration/Box", {{"UIMainMenu", "ToggleVibrate", Mode::EventDefined}}},
        {"UI/Screens/MainMenu/Sound/Box", {{"UIMainMenu", "ToggleAudio", Mode::EventDefined}}},
        {"UI/Screens/CoreGame/Quit", {{"UICoreGame", "Quit"}}},
        {"UI/Screens/CoreGame/Respawn/Revive", {{"UICoreGame", "Revive"}}},
        {"UI/Screens/CoreGame/Respawn/NoThanks", {{"UICoreGame", "NoThanks"}}},
        {"UI/Screens/GameOver/Retry", {{"UIGameOver", "Retry"}}},
        {"UI/Screens/Victory/Continue", {{"UIVictory", "Continue"}}},
        {"DebugCanvas/PasswordPanel/Submit", {}},
        {"DebugCanvas/DebugPanel/Restart", {{"UIDebug", "RestartLevel"}}},
        {"DebugCanvas/DebugPanel/Quit", {{"UIDebug", "QuitLevel"}}},
        {"DebugCanvas/DebugPanel/LevelUp", {{"UIDebug", "LevelUp"}}},
        {"DebugCanvas/DebugPanel/ResetData", {{"UIDebug", "ResetData"}}},
        {"DebugCanvas/DebugPanel/Levels", {{"UIDebug", "OpenLevels"}}},
        {"DebugCanvas/DebugPanel/ShowUi", {{"UIDebug", "ToggleUI", Mode::EventDefined}}},
        {"DebugCanvas/DebugPanel/LevelsMenu/Close", {{"UIMenu", "Hide"}}},
        {"DebugCanvas/DebugToggle", {}},
    };
    ShippedScreens s(7, false);
    // The search starts one level above the UI root so that it also covers DebugCanvas; this is
    // why the table's paths begin with either UI or DebugCanvas.
    const Engine::SceneObject* top = s.UiObject().GetTransform().GetParent()
                                         ? &s.UiObject().GetTransform().GetParent()->GetSceneObject()
                                         : nullptr;
    ASSERT_NE(top, nullptr) << "the UI root sits below the screens' own root";
    const Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();

    // Keyed by path, so a control needs a path of its own. The values point into the controls' own
    // call lists and stay valid only as long as s lives.
    std::map<std::string, const std::vector<Engine::PersistentCall>*> found;
    // Inactive objects are included, as the debug prompt and panel are hidden at this point and
    // their buttons must be found too.
    for (const auto* b : top->GetComponentsInChildren<Engine::Button>(true))
        found[PathBelow(*top, b->GetSceneObject())] = &b->onClick.PersistentCalls();
    for (const auto* t : top->GetComponentsInChildren<Engine::Toggle>(true))
        found[PathBelow(*top, t->GetSceneObject())] = &t->onValueChanged.PersistentCalls();

    std::vector<std::string> foundPaths, expectedPaths;
    for (const auto& [path, calls] : found) foundPaths.push_back(path);
    for (const auto& [path, calls] : expected) expectedPaths.push_back(path);
    // Both maps iterate in sorted order, so the lists match whatever the order in the scene, and a
    // failure prints the paths that are missing or extra.
    EXPECT_EQ(foundPaths, expectedPaths);

    for (const auto& [path, calls] : found) {
        SCOPED_TRACE(path);
        const auto it = expected.find(path);
        // A control the table lacks has already failed the comparison of paths and has nothing to
        // be held against here.
        if (it == expected.end()) continue;
        // An assert, because the loop indexes both lists with the same i. For controls wired at
        // creation both are empty and the loop does not run.
        ASSERT_EQ(calls->size(), it->second.size());
        for (size_t i = 0; i < calls->size(); ++i) {
            const Engine::PersistentCall& call = (*calls)[i];
            const Binding& want = it->second[i];
            ASSERT_TRUE(call.target) << "no target";
            const Engine::TypeInfo* type = types.Of(*call.target.Get());
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->name, want.type);
            EXPECT_EQ(call.methodName, want.method);
            // The method's name in the data is mere text; this lookup shows that the target's type
            // really registers a method by that name.
            const Engine::BoundMethod* method = type->FindMethod(call.methodName);
            ASSERT_NE(method, nullptr) << type->name << " lists no " << call.methodName;
            EXPECT_EQ(call.argument.mode, want.mode);
            // The whole number matters in this mode only: -1 for the previous character and 1 for
            // the next.
            if (want.mode == Mode::Int) {
                EXPECT_EQ(call.argument.intArgument, want.intArgument);
            }
            // A toggle's state reaches a method taking a bool; the others take what they are given.
            EXPECT_EQ(method->parameter, want.mode == Mode::EventDefined ? Mode::Bool : want.mode);
            // Each control calls the screen (or panel) it sits on.
            const auto* component = dynamic_cast<const Engine::Component*>(call.target.Get());
            ASSERT_NE(component, nullptr);
            const std::string owner = PathBelow(*top, component->GetSceneObject());
            // A search from position 0 makes this a test for a prefix. The added slash stops an
            // owner named UI/Screens/Main from matching UI/Screens/MainMenu/Play.
            EXPECT_EQ(path.rfind(owner + "/", 0), 0u) << "calls " << owner;
        }
    }
}

}  // namespace
