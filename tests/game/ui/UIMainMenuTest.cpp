// The main menu read from data over the real application root and round: the level to play and
// the best score from the saved data, the version, the banner asked for last at every show; the
// switches set from the saved settings at set-up (writing the same value back) and saving each
// click; the play button starts the round; the arrows step the character choice; a menu without
// its widgets still works.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/app/ThrowAwayFolder.h"
#include "toolkit/version/VersionUtils.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using AppTesting::kBestScore;
using AppTesting::kLevel;
using AppTesting::SavedFileWith;
using ScreensTesting::ScreensScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One saved state and the numbers the menu must show for it. The counts are key and value pairs
// for the saved file, and an empty list means no file is written at all. The saved level index
// counts from zero while the shown level counts from one, so a saved 4 is shown as 5.
struct SavedCase {
    const char* name;
    std::vector<std::pair<int, long long>> counts;
    long long level;  // shown
    long long best;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class MainMenuNumbers : public ::testing::TestWithParam<SavedCase> {};

TEST_P(MainMenuNumbers, ShowTheLevelToPlayTheBestScoreAndTheVersionAtOnce) {
    const SavedCase& c = GetParam();
    ScreensScene s;
    // Written before Open, because the launch inside it reads the saved data. The first_launch
    // case skips this and so covers the defaults, level 1 and best score 0.
    if (!c.counts.empty()) s.data.Write("SavedData.json", SavedFileWith(c.counts));
    s.Open();
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(s.Counter("MainMenu/Level").currentValue, c.level);
    // A counter whose current and target values are equal has nothing left to count, so this tells
    // a value set at once from one still on its way.
    EXPECT_EQ(s.Counter("MainMenu/Level").targetValue, c.level) << "set, not counted";
    EXPECT_EQ(s.Shown("MainMenu/Level"), "Level " + std::to_string(c.level));
    EXPECT_EQ(s.Counter("MainMenu/Best/Score").currentValue, c.best);
    EXPECT_EQ(s.Counter("MainMenu/Best/Score").targetValue, c.best);
    EXPECT_EQ(s.Shown("MainMenu/Best/Score"), std::to_string(c.best));
    const std::string version = Vantu::Toolkit::VersionUtils::GetVersionData().GetVersionLongName();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(s.Shown("MainMenu/Version"), version);
    // Ties the label to the round: with a saved index of 4 the menu shows 5 and the core must have
    // warmed up index 4.
    EXPECT_EQ(s.core->CurrentLevelIdx(), c.level - 1) << "the level shown is the one warmed up";
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

// The case name becomes the suffix of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Saved, MainMenuNumbers,
    ::testing::Values(SavedCase{"first_launch", {}, 1, 0},
                      SavedCase{"level_index_4_best_120", {{kLevel, 4}, {kBestScore, 120}}, 5, 120}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback reads the widgets' texts at the very moment the banner is asked for. Had the menu
// asked first and written afterwards, the recorded strings would hold old or empty texts, so each
// entry checks the order as well as the call.
TEST(UIMainMenu, AsksForTheBannerAtEveryShowOnceItsWidgetsAreWritten) {
    ScreensScene s;
    std::vector<std::string> atBanner;
    // The callback given to Open runs before the menu's first show, which is why the launch's own
    // two requests are recorded too.
    s.Open([&](ScreensScene& u) {
        u.sorbo->onBanner = [&u, &atBanner] {
            atBanner.push_back(u.Shown("MainMenu/Level") + " best " + u.Shown("MainMenu/Best/Score") + " v" +
                               u.Shown("MainMenu/Version"));
        };
    });
    const std::string v = " v" + Vantu::Toolkit::VersionUtils::GetVersionData().GetVersionLongName();
    // Shown twice at launch: the application root's leave and the UI root's start hook.
    EXPECT_THAT(atBanner, ElementsAre("Level 1 best 0" + v, "Level 1 best 0" + v));

    s.Play();
    // Winning level index 0 with 75 beats the best score of 0, which gives the "Level 2 best 75"
    // expected once the menu returns.
    s.Win(75);
    EXPECT_EQ(atBanner.size(), 2u) << "no banner asked for by the other screens";
    s.Click("Victory/Continue");
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    ASSERT_EQ(atBanner.size(), 3u);
    EXPECT_EQ(atBanner.back(), "Level 2 best 75" + v) << "the new values are written before the banner";
    // Two requests from the launch and one from the return after the victory.
    EXPECT_EQ(std::count(s.sorbo->calls.begin(), s.sorbo->calls.end(), "ShowBanner"), 3);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST(UIMainMenu, AMissingVersionRecordIsAnErrorThatStopsNothingElse) {
    // No version record anywhere: the build's resources folder is empty.
    struct ResourcesFolder {
        // The build's resources folder is a setting shared by the whole process, so the destructor
        // puts it back for the tests that follow. As a member, the empty folder exists before the
        // constructor body uses its path and is removed only after the destructor body has run.
        ThrowAwayFolder empty{"no-version"};
        ResourcesFolder() { Vantu::Toolkit::VersionUtils::SetBuildResourcesFolder(empty.Path()); }
        ~ResourcesFolder() { Vantu::Toolkit::VersionUtils::SetBuildResourcesFolder({}); }
    } resources;
    ScreensScene s;
    // Values other than the defaults, so the level and score checks below can't pass on untouched
    // first-launch numbers: index 1 must show as "Level 2".
    s.data.Write("SavedData.json", SavedFileWith({{kLevel, 1}, {kBestScore, 64}}));
    s.Open();
    EXPECT_THAT(s.world.Errors(), ::testing::Contains(::testing::HasSubstr("no version to show")));
    EXPECT_EQ(s.Shown("MainMenu/Version"), "");
    EXPECT_EQ(s.Shown("MainMenu/Level"), "Level 2");
    EXPECT_EQ(s.Shown("MainMenu/Best/Score"), "64");
    EXPECT_THAT(s.sorbo->calls, ::testing::Contains("ShowBanner"));
    // The application root's leave went on to its warm-up.
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_EQ(s.core->CurrentLevelIdx(), 1);
}

struct SwitchCase {
    const char* name;
    bool vibration, audio;  // saved
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class MainMenuSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Covers both directions: saved settings reach the switches during set-up, then clicks on the
// switches reach the saved file. The four cases pair the two settings in every way, so a mix-up
// between vibration and sound fails in the cases where they differ.
TEST_P(MainMenuSwitches, TakeTheSavedSettingsAtSetUpAndSaveEveryClick) {
    const SwitchCase& c = GetParam();
    ScreensScene s;
    s.data.Write("SavedData.json", SavedFileWith({}, c.vibration, c.audio));
    std::vector<std::string> notices;
    // The listeners are added before the set-up runs, so they hear the changes it makes. Both
    // switches must start off: only then does a saved "on" cause a notice and a saved "off" cause
    // none.
    s.Open([&](ScreensScene& u) {
        // Both switches are off in the data.
        ASSERT_FALSE(u.ToggleAt("MainMenu/Vibration").isOn);
        ASSERT_FALSE(u.ToggleAt("MainMenu/Sound").isOn);
        u.ToggleAt("MainMenu/Vibration").onValueChanged.AddListener([&notices](bool on) {
            notices.push_back(std::string("vibration ") + (on ? "on" : "off"));
        });
        u.ToggleAt("MainMenu/Sound").onValueChanged.AddListener([&notices](bool on) {
            notices.push_back(std::string("sound ") + (on ? "on" : "off"));
        });
    });
    EXPECT_EQ(s.ToggleAt("MainMenu/Vibration").isOn, c.vibration);
    EXPECT_EQ(s.ToggleAt("MainMenu/Sound").isOn, c.audio);
    // A switch that changed told it, and its binding wrote the same value back: saved once each.
    std::vector<std::string> expected;
    // For both_on this gives two notices, vibration first, and therefore two saves; for both_off
    // it gives none of either.
    if (c.vibration) expected.emplace_back("vibration on");
    if (c.audio) expected.emplace_back("sound on");
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "save"), static_cast<long>(expected.size()));
    EXPECT_EQ(s.SavedFile(), SavedFileWith({}, c.vibration, c.audio));
    // The flag is static and outlives a scene, so the set-up must write it for "off" as well as
    // for "on".
    EXPECT_EQ(Vantu::Toolkit::VibrationManager::Enabled, c.vibration);

    s.Click("MainMenu/Vibration");
    EXPECT_EQ(s.ToggleAt("MainMenu/Vibration").isOn, !c.vibration);
    EXPECT_EQ(s.SavedFile(), SavedFileWith({}, !c.vibration, c.audio));
    EXPECT_EQ(Vantu::Toolkit::VibrationManager::Enabled, !c.vibration);
    s.Click("MainMenu/Sound");
    // Each click must change its own setting and keep the other: vibration_only starts as true and
    // false, and after one click on each switch the file holds false and true.
    EXPECT_EQ(s.SavedFile(), SavedFileWith({}, !c.vibration, !c.audio));
    EXPECT_EQ(s.settings->AudioEnabled(), !c.audio);
    // A second click on the same switch brings the saved sound setting back to where it started.
    s.Click("MainMenu/Sound");
    EXPECT_EQ(s.SavedFile(), SavedFileWith({}, !c.vibration, c.audio));
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Saved, MainMenuSwitches,
                         ::testing::Values(SwitchCase{"both_on", true, true},
                                           SwitchCase{"both_off", false, false},
                                           SwitchCase{"vibration_only", true, false},
                                           SwitchCase{"sound_only", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIMainMenu, ThePlayButtonStartsTheWarmedUpRound) {
    ScreensScene s;
    s.Open();
    ASSERT_EQ(s.State(), &s.core->GS_WARMUP);
    // Drops the shows and hides recorded during the launch, so the list below holds just what the
    // play button caused.
    s.screens.clear();
    s.Click("MainMenu/Play");
    EXPECT_EQ(s.State(), &s.core->GS_STARTED);
    // The scene has no in-game screen: every screen is hidden.
    EXPECT_THAT(s.Active(), IsEmpty());
    EXPECT_THAT(s.screens, ElementsAre("hide MainMenu", "hide Victory", "hide GameOver"));
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST(UIMainMenu, TheArrowsStepThePlayersCharacterChoiceBothWays) {
    ScreensScene s;
    // Added before Open and with different hit points, so that initHp can tell the characters
    // apart on the field.
    s.AddTemplate("Heavy", 700);
    s.AddTemplate("Light", 50);
    s.Open();
    const auto& templates = s.def.charactersCommon.charactersTemplates;
    // Turns the core's current template into its position in the definition's list, so the steps
    // can be compared as plain numbers.
    auto chosen = [&] {
        const auto it = std::find(templates.begin(), templates.end(), s.core->CurrentPlayerTemplate());
        return static_cast<int>(it - templates.begin());
    };
    ASSERT_EQ(chosen(), 0);
    std::vector<int> seen;
    // Three steps forward from 0 give 1, 2 and then 0 again, past the end of the three templates.
    // Two steps back give 2, past the start, and then 1.
    for (const char* arrow :
         {"NextCharacter", "NextCharacter", "NextCharacter", "PreviousCharacter", "PreviousCharacter"}) {
        s.Click(std::string("MainMenu/") + arrow);
        seen.push_back(chosen());
        ASSERT_NE(s.PlayerCharacter(), nullptr);
        EXPECT_EQ(s.PlayerCharacter()->initHp, templates[static_cast<size_t>(chosen())]->initHp)
            << "the character on the field is the chosen one";
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 0, 2, 1));
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

// A widget left out: clear runs through Open's callback and sets the screen's reference to null,
// while the widget's object stays in the scene and can still be read.
struct MissingCase {
    const char* name;
    std::function<void(ScreensScene&)> clear;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

/// Each widget left out alone, then all of them.
std::vector<MissingCase> MissingCases() {
    std::vector<MissingCase> each = {
        {"menu_version", [](ScreensScene& u) { u.mainMenu->version = nullptr; }},
        {"menu_level", [](ScreensScene& u) { u.mainMenu->level = nullptr; }},
        {"menu_bestScore", [](ScreensScene& u) { u.mainMenu->bestScore = nullptr; }},
        {"menu_vibrationToggle", [](ScreensScene& u) { u.mainMenu->vibrationToggle = nullptr; }},
        {"menu_soundsToggle", [](ScreensScene& u) { u.mainMenu->soundsToggle = nullptr; }},
        {"victory_scoreCounter", [](ScreensScene& u) { u.victory->scoreCounter = nullptr; }},
        {"victory_levelCounter", [](ScreensScene& u) { u.victory->levelCounter = nullptr; }},
        {"victory_best", [](ScreensScene& u) { u.victory->best = nullptr; }},
        {"gameOver_scoreCounter", [](ScreensScene& u) { u.gameOver->scoreCounter = nullptr; }},
        {"gameOver_levelCounter", [](ScreensScene& u) { u.gameOver->levelCounter = nullptr; }},
    };
    std::vector<MissingCase> cases = each;
    // The list is captured by value because the returned case outlives this function. The combined
    // case runs all ten single clears, which makes eleven cases in total.
    cases.push_back({"all", [each](ScreensScene& u) {
                         for (const MissingCase& c : each) c.clear(u);
                     }});
    return cases;
}

class MissingWidgets : public ::testing::TestWithParam<MissingCase> {};

// Walks the whole loop, menu to victory to menu to game over to menu, so each screen is shown at
// least once with its widget missing.
TEST_P(MissingWidgets, AreSkippedAndTheScreensStillLeadOn) {
    ScreensScene s;
    s.Open(GetParam().clear);
    const bool all = std::string(GetParam().name) == "all";
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    // Checked only with everything cleared, since in a single case the other widgets are still
    // written as usual.
    if (all) {
        EXPECT_EQ(s.Shown("MainMenu/Level"), "") << "not written";
        EXPECT_EQ(s.Shown("MainMenu/Version"), "");
        EXPECT_FALSE(s.ToggleAt("MainMenu/Vibration").isOn) << "left as the data has it";
        EXPECT_THAT(s.journal, ::testing::Not(::testing::Contains("save")));
    }

    s.Click("MainMenu/Play");
    s.Win(10);
    EXPECT_THAT(s.Active(), ElementsAre("Victory"));
    if (all) {
        // The score of 10 beats the stored 0, so the mark stays hidden here because the screen no
        // longer refers to it.
        EXPECT_FALSE(s.Find("Victory/NewBest").ActiveSelf()) << "not touched";
    }
    s.Click("Victory/Continue");
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    s.Click("MainMenu/Play");
    s.Lose(5);
    EXPECT_THAT(s.Active(), ElementsAre("GameOver"));
    s.Click("GameOver/Retry");
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    // The win moved the index from 0 to 1 and the loss left it there.
    EXPECT_EQ(s.core->CurrentLevelIdx(), 1);
    // Two requests at launch, one on the return from the victory and one on the return from the
    // game over.
    EXPECT_EQ(std::count(s.sorbo->calls.begin(), s.sorbo->calls.end(), "ShowBanner"), 4);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widgets, MissingWidgets, ::testing::ValuesIn(MissingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
