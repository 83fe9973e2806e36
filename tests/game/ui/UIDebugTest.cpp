// The debug screens as a game scene holds them (tests/game/ui/data/scenes/Debug.json) over the
// real application root and round: the toggle opened by taps, by the hold area and at once in the
// editor; the password typed into the field; the version shown at the panel's start; its buttons
// (bound in data) reaching the application root; the game UI hidden by its toggle; the level
// choices forcing one section for one warm-up and "DEFAULT LEVELS" clearing a forced one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "../round/RoundFixture.h"
#include "game/GameTypes.h"
#include "game/ui/UIDebug.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "toolkit/ui/UIDebugToggle.h"

namespace {

using AppTesting::AppScene;
using Engine::SceneObject;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Vantu::Toolkit::UI::UIDebugToggle;

constexpr double kFrame = 1.0 / 60.0;

/// tests/game/ui/data, beside the shipped assets' folder.
std::filesystem::path DebugDataFolder() {
    return std::filesystem::path(SKIRMISH_ASSETS_DIR).parent_path() / "tests/game/ui/data";
}

/// Outlives the scene: the database holds the result button's template.
struct DebugData {
    std::unique_ptr<Engine::AssetDatabase> database;
};

/// The application shell of the app fixture with two more sections the levels never draw
/// (difficulty 2), a version record of its own, and the debug canvas read from the scene file on
/// a 1080 x 1920 screen (one canvas unit a pixel).
struct DebugScene : DebugData, AppScene {
    Section* sniper = nullptr;
    Section* siege = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* gameUi = nullptr;
    UIDebugToggle* toggle = nullptr;

    DebugScene() {
        EnsureGameTypes();
        world.runtime().GetService<Engine::InputSystem>().SetScreenSize(1080, 1920);
        database = std::make_unique<Engine::AssetDatabase>(DebugDataFolder());
        sniper = AddSection("Sniper", 2, 1);
        siege = AddSection("Siege", 2, 1);
        sniper->difficulty = siege->difficulty = 2;
        Engine::AssetDatabase::Default().AddFile(
            "resources/Version.json",
            R"({"type": "VersionData", "fields": {"VersionMajor": 2, "VersionMinor": 5, "VersionBuild": 17,
                "CloudBuildNumber": 340, "Branch": "main", "CommitId": "abc123"}})");
    }

    /// The application launched (level 0 warmed up), then the debug canvas read and laid out.
    void Open(bool editor = false) {
        world.runtime().SetIsEditor(editor);
        Launch();
        for (SceneObject* root : database->LoadScene("scenes/Debug.json", world.runtime())) {
            if (root->GetName() == "DebugCanvas") canvas = root;
            if (root->GetName() == "GameUi") gameUi = root;
        }
        ASSERT_NE(canvas, nullptr);
        toggle = canvas->GetComponent<UIDebugToggle>();
        world.Step();
        journal.clear();
    }

    SceneObject& Find(const std::string& path) const {
        Engine::Transform* t = canvas->GetTransform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the debug canvas");
        return t->GetSceneObject();
    }
    UIDebug& Debug() const { return *Find("DebugPanel").GetComponent<UIDebug>(); }

    /// The centre of an object's rectangle on the screen.
    static Vector2 Centre(const SceneObject& o) {
        const auto corners = o.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    /// A finger down and up at p, the click 0.1 s of real time after the last frame.
    void TapAt(Vector2 p) {
        Engine::InputSystem& input = world.runtime().GetService<Engine::InputSystem>();
        input.TouchDown(p);
        world.Step(0.1 - kFrame);
        input.TouchUp();
        world.Step(kFrame);
    }
    void Tap(const std::string& path) { TapAt(Centre(Find(path))); }
    /// Four quick taps on the toggle, the password typed into the field, then Submit.
    void Unlock(const std::string& password = "kelu") {
        for (int i = 0; i < 4; ++i) Tap("DebugToggle");
        Tap("PasswordPanel/PassInput");
        world.runtime().GetService<Engine::InputSystem>().TypeText(password);
        world.Step();
        Tap("PasswordPanel/Submit");
        world.Step();  // the panel's start hook
    }

    /// The active panels of the debug canvas.
    std::vector<std::string> Panels() const {
        std::vector<std::string> out;
        for (const char* name : {"Backdrop", "PasswordPanel", "DebugPanel", "DebugPanel/LevelsMenu"})
            if (Find(name).ActiveInHierarchy()) out.push_back(name);
        return out;
    }
    /// The labels of the level choices, in list order (the ones to be destroyed left out).
    std::vector<std::string> Choices() const {
        std::vector<std::string> out;
        for (Engine::Transform* child : Find("DebugPanel/LevelsMenu/List").GetTransform().Children())
            if (child->GetSceneObject().ActiveSelf())
                out.push_back(child->GetSceneObject().GetComponentInChildren<Engine::RichText>()->text);
        return out;
    }
    void Choose(const std::string& label) {
        for (Engine::Transform* child : Find("DebugPanel/LevelsMenu/List").GetTransform().Children())
            if (child->GetSceneObject().GetComponentInChildren<Engine::RichText>()->text == label) {
                TapAt(Centre(child->GetSceneObject()));
                return;
            }
        throw std::runtime_error("no choice " + label);
    }
    std::vector<std::string> Level() const { return RoundTesting::Names(core->CurrentLevelTemplates()); }
};

TEST(UIDebugTest, TheSceneOpensOnTapsAndThePasswordThenShowsTheVersion) {
    DebugScene s;
    s.Open();
    EXPECT_THAT(s.Panels(), IsEmpty());
    EXPECT_TRUE(s.toggle->passwordLocked);
    for (int i = 0; i < 3; ++i) s.Tap("DebugToggle");
    EXPECT_THAT(s.Panels(), IsEmpty());
    s.Tap("DebugToggle");
    EXPECT_THAT(s.Panels(), ElementsAre("Backdrop", "PasswordPanel"));
    s.Tap("PasswordPanel/Submit");
    EXPECT_THAT(s.Panels(), ElementsAre("Backdrop", "PasswordPanel")) << "an empty field";

    s.Tap("DebugToggle");
    s.Unlock("kelu");
    EXPECT_THAT(s.Panels(), ElementsAre("Backdrop", "DebugPanel"));
    EXPECT_FALSE(s.toggle->passwordLocked);
    EXPECT_EQ(s.Debug().app.Get(), s.app);
    EXPECT_EQ(s.Find("DebugPanel/Infos").GetComponent<Engine::Text>()->text,
              "Version : 2.5.17-340-main-abc123");
    s.Tap("DebugToggle");
    EXPECT_THAT(s.Panels(), IsEmpty());
    EXPECT_EQ(s.Find("DebugToggle").GetComponent<Engine::CanvasGroup>()->alpha, 1.0f) << "unlocked: visible";
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UIDebugTest, TheHoldAreaOpensThePromptAndTheEditorOpensTheContentAtOnce) {
    {
        DebugScene s;
        s.Open();
        s.world.runtime().GetService<Engine::InputSystem>().TouchDown(
            DebugScene::Centre(s.Find("HoldUnlock")));
        s.world.Steps(25, 0.1);
        EXPECT_THAT(s.Panels(), ElementsAre("Backdrop", "PasswordPanel"));
        EXPECT_TRUE(s.toggle->passwordLocked);
    }
    {
        DebugScene s;
        s.Open(true);
        EXPECT_EQ(s.Find("DebugToggle").GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
        s.Tap("DebugToggle");
        EXPECT_THAT(s.Panels(), ElementsAre("Backdrop", "DebugPanel"));
    }
}

struct ButtonCase {
    const char* button;
    std::function<void(DebugScene&)> before;
    std::vector<std::string> journal;
    int64_t level;
    bool started;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.button; }

class UIDebugButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(UIDebugButtons, ReachTheApplicationRoot) {
    const ButtonCase& c = GetParam();
    DebugScene s;
    s.Open();
    s.Unlock();
    if (c.before) c.before(s);
    s.journal.clear();
    s.Tap(std::string("DebugPanel/") + c.button);
    EXPECT_EQ(s.journal, c.journal);
    EXPECT_EQ(s.app->GetPlayerLevel(), c.level);
    EXPECT_EQ(s.State(), c.started ? &s.core->GS_STARTED : &s.core->GS_WARMUP);
    EXPECT_TRUE(s.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Panel, UIDebugButtons,
    ::testing::Values(
        ButtonCase{"Restart", {}, {"onGameExited", "warmup 0"}, 0, true},
        ButtonCase{"Quit", [](DebugScene& s) { s.Play(); }, {"onGameExited", "warmup 0"}, 0, false},
        ButtonCase{"LevelUp", {}, {"save", "onLevelChanged", "onGameExited", "warmup 1"}, 1, false},
        ButtonCase{"ResetData",
                   [](DebugScene& s) { s.app->DebugNextLevel(); },
                   {"save", "onCurrenciesChanged", "onLevelChanged", "onGameExited", "warmup 0"},
                   0,
                   false}),
    [](const auto& info) { return std::string(info.param.button); });

TEST(UIDebugTest, TheGameUiToggleSetsTheAlphaOfTheGameUi) {
    DebugScene s;
    s.Open();
    s.Unlock();
    auto* group = s.gameUi->GetComponent<Engine::CanvasGroup>();
    ASSERT_EQ(group->alpha, 1.0f);
    s.Tap("DebugPanel/ShowUi");
    EXPECT_EQ(group->alpha, 0.0f);
    s.Tap("DebugPanel/ShowUi");
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST(UIDebugTest, AChosenSectionMakesTheNextLevelAloneAndTheOneAfterIsDrawn) {
    DebugScene s;
    s.Open();
    s.Unlock();
    ASSERT_THAT(s.Level(), ElementsAre("Duel"));
    s.Tap("DebugPanel/Levels");
    EXPECT_THAT(s.Panels(), ElementsAre("Backdrop", "DebugPanel", "DebugPanel/LevelsMenu"));
    EXPECT_THAT(s.Choices(), ElementsAre("DEFAULT LEVELS", "Duel", "Sniper", "Siege"));

    s.journal.clear();
    s.Choose("Sniper");
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 0"));
    EXPECT_THAT(s.Level(), ElementsAre("Sniper"));
    EXPECT_TRUE(s.core->debugForcedLevel.empty()) << "one warm-up only";
    s.Play();
    EXPECT_EQ(s.core->CurrentSection()->GetObjectName(), "Sniper");

    s.Tap("DebugPanel/Quit");
    EXPECT_THAT(s.Level(), ElementsAre("Duel")) << "the next level is drawn again";

    // Opened again: the list is rebuilt, not added to.
    s.Tap("DebugPanel/Levels");
    s.world.Step();
    EXPECT_EQ(s.Find("DebugPanel/LevelsMenu/List").GetTransform().Children().size(), 4u);
    EXPECT_THAT(s.Choices(), ElementsAre("DEFAULT LEVELS", "Duel", "Sniper", "Siege"));
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UIDebugTest, AChosenSectionStaysAfterTheProgressionsInitialSection) {
    DebugScene s;
    Section* intro = s.AddSection("Intro", 2, 1);
    s.progression.sections.pop_back();
    s.progression.initialSection = intro;
    for (LevelDef& level : s.progression.levels) level.sectionCount = 2;
    s.Open();
    s.Unlock();
    ASSERT_THAT(s.Level(), ElementsAre("Intro", "Duel"));
    s.Tap("DebugPanel/Levels");
    EXPECT_THAT(s.Choices(), ElementsAre("DEFAULT LEVELS", "Duel", "Sniper", "Siege"));
    s.Choose("Siege");
    EXPECT_THAT(s.Level(), ElementsAre("Intro", "Siege"));
    s.Tap("DebugPanel/Restart");
    EXPECT_THAT(s.Level(), ElementsAre("Intro", "Duel"));
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UIDebugTest, DefaultLevelsClearsAForcedLevelAndLeavesTheRound) {
    DebugScene s;
    s.Open();
    s.Unlock();
    s.Tap("DebugPanel/Levels");
    s.Play();
    s.core->debugForcedLevel = {Engine::Ref<Section>(s.siege)};  // as a section's test command leaves it
    s.journal.clear();
    s.Choose("DEFAULT LEVELS");
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 0"));
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_THAT(s.Level(), ElementsAre("Duel"));
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UIDebugTest, WithoutAnApplicationRootItSaysSoAndItsCallsDoNothing) {
    Engine::Testing::TestWorld world;
    EnsureGameTypes();
    SceneObject* o = world.Make("DebugPanel");
    o->SetActive(false);
    auto* debug = o->AddComponent<UIDebug>();
    o->SetActive(true);
    EXPECT_THAT(world.Errors(), ElementsAre("UIDebug on 'DebugPanel': no AppController in the scene"));
    for (const char* call : {"ResetData", "RestartLevel", "QuitLevel", "LevelUp"})
        ASSERT_TRUE(Engine::TypeRegistry::Instance().CallMethod(*debug, call, {})) << call;
    EXPECT_EQ(world.Errors().size(), 5u);
    EXPECT_THAT(world.Errors().back(), HasSubstr("LevelUp needs the AppController"));
}

}  // namespace
