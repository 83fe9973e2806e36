// The application root and its companions over a real round: launch, the round's outcomes and
// what they save, currencies, reset, the test commands, the editor keys, the settings switches
// and the analytics lines.
#include "game/app/AppController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Application.h"
#include "platform/storage/PreferencesStore.h"
#include "toolkit/version/VersionUtils.h"

namespace {

using AppTesting::AppScene;
using AppTesting::kBestScore;
using AppTesting::kCurrency;
using AppTesting::kFirstLaunchFile;
using AppTesting::kLevel;
using AppTesting::SavedFileWith;
using Engine::KeyCode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Vantu::Toolkit::VibrationManager;

// Build and the first step are checked separately, because creation and the start hook do
// different work: the saved file exists after creation, while the warm-up and the social service
// wait for the step.
TEST(AppController, AFirstLaunchOpensOnAWarmedUpLevelZeroAndWritesTheFirstLaunchFile) {
    AppScene s;
    s.Build();
    // Creation: the frame rate, the physics sync and the saved record (read by the settings).
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(s.world.runtime().GetService<Engine::PhysicsWorld>().AutoSyncTransforms());
    EXPECT_EQ(s.SavedFile(), kFirstLaunchFile);
    EXPECT_EQ(s.core->GameStateMachine().CurrentState(), nullptr) << "nothing warms up before the start hook";
    EXPECT_FALSE(Engine::SocialService::Current().IsInitialized());

    s.world.Step();
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 0"));
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_EQ(s.core->AllCharacters().size(), 2u);
    // The tracking index counts from one, so level index 0 is reported as "1".
    EXPECT_EQ(s.analytics->GetLevelTrackingIndex(), "1");
    EXPECT_TRUE(Engine::SocialService::Current().IsInitialized());
    EXPECT_EQ(s.Analytics().Build(), Vantu::Toolkit::VersionUtils::GetVersionData().GetVersionName());
    EXPECT_TRUE(s.ProgressionLines().empty());
    // GoogleTest evaluates the streamed message only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(AppController, AWonRoundSavesTheNextLevelAndTheBestBeforeTheVictoryScreen) {
    AppScene s;
    s.Launch();
    s.Play();
    // These two are filled inside the onLevelCleared listener and freeze what was on disk and in
    // the analytics at that moment. Reading them after Win would not show whether saving came
    // before the event.
    std::string fileWhenCleared;
    size_t analyticsWhenCleared = 0;
    s.app->onLevelCleared.AddListener([&] {
        fileWhenCleared = s.SavedFile();
        analyticsWhenCleared = s.ProgressionLines().size();
    });
    s.journal.clear();
    s.Win(340);

    ASSERT_EQ(s.State(), &s.core->GS_WON);
    // Best score saved and announced, then the level's save, then the victory screen.
    EXPECT_THAT(s.journal, ElementsAre("save", "onBestScoreChanged", "save", "onLevelCleared"));
    // The file already holds both the next level and the new best when the event fires, so a
    // listener that reads saved data sees the finished round.
    EXPECT_EQ(fileWhenCleared, SavedFileWith({{kLevel, 1}, {kBestScore, 340}}));
    // Only the two start lines exist at this moment; the two complete lines are there once Win
    // returns, which makes the four checked below.
    EXPECT_EQ(analyticsWhenCleared, 2u) << "the analytics front hears of the victory after the root";
    EXPECT_EQ(s.app->GetPlayerLevel(), 1);
    EXPECT_EQ(s.app->GetBestScore(), 340);
    EXPECT_EQ(s.analytics->GetLevelTrackingIndex(), "1") << "still the level just played";
    EXPECT_THAT(s.ProgressionLines(),
                ElementsAre("start game", "start level_1", "complete game 340", "complete level_1 340"));

    s.journal.clear();
    s.app->Quit();
    // Level 1 was saved on victory but is warmed up only on leaving the won round, and the
    // tracking index moves to "2" with it.
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 1"));
    EXPECT_EQ(s.core->CurrentLevelIdx(), 1);
    EXPECT_EQ(s.analytics->GetLevelTrackingIndex(), "2");
}

TEST(AppController, ALostRoundKeepsTheLevelAndTheAnalyticsScoreIsCutTo32Bits) {
    AppScene s;
    // Written before Launch, because the saved record is read during creation; a file written
    // later would not set the starting level.
    s.data.Write("SavedData.json", SavedFileWith({{kLevel, 4}}));
    s.Launch();
    EXPECT_EQ(s.core->CurrentLevelIdx(), 4);
    const int firstSeed = s.core->CurrentSeed();
    s.Play();
    // The value is 4294967303. The saved best keeps it whole in 64 bits, while the analytics lines
    // carry only the low half, 7. Any score below 2^31 would hide the difference.
    const int64_t huge = (int64_t{1} << 32) + 7;  // low 32 bits: 7
    s.Lose(huge);
    ASSERT_EQ(s.State(), &s.core->GS_GAME_OVER);
    EXPECT_EQ(s.SavedFile(), SavedFileWith({{kLevel, 4}, {kBestScore, huge}}));
    EXPECT_THAT(s.ProgressionLines(),
                ElementsAre("start game", "start level_5", "fail game 7", "fail level_5 7"));
    s.app->Quit();
    EXPECT_EQ(s.core->CurrentLevelIdx(), 4);
    // The seed is compared as well as the index, since the same level index with another seed
    // would be a different round.
    EXPECT_EQ(s.core->CurrentSeed(), firstSeed) << "the shipped-style progression replays a lost level";
}

// A saved best of 340 is met by scores just below, equal and just above it, so using >= in place
// of > would fail on 340. Each score gets a new scene, because a best saved by one case would
// shift the limit for the next.
TEST(AppController, OnlyAStrictlyGreaterScoreIsANewBest) {
    struct Case {
        int64_t score;
        bool best;
    };
    for (const Case c : {Case{339, false}, Case{340, false}, Case{341, true}, Case{0, false}}) {
        SCOPED_TRACE(c.score);
        AppScene s;
        const std::string before = SavedFileWith({{kBestScore, 340}});
        s.data.Write("SavedData.json", before);
        s.Launch();
        s.Play();
        s.journal.clear();
        s.Lose(c.score);
        if (c.best) {
            EXPECT_THAT(s.journal, ElementsAre("save", "onBestScoreChanged"));
            EXPECT_EQ(s.SavedFile(), SavedFileWith({{kBestScore, c.score}}));
        } else {
            // No "save" in the journal means a lost round without a new best leaves the disk
            // alone, not merely that it writes the same content again.
            EXPECT_TRUE(s.journal.empty()) << s.journal.front();
            EXPECT_EQ(s.SavedFile(), before);
        }
    }
}

// The balance goes 0, 30, 100030, 99999, 0: a win of 30, 100000 from DebugRich, a loss of 31, then
// DebugPoor empties it. Each of the four changes saves before it notifies, hence four pairs in the
// journal.
TEST(AppController, CurrencyWinsAndTheDebugCommandsChangeTheSavedBalance) {
    AppScene s;
    s.Launch();
    s.Play();
    s.journal.clear();
    s.core->CurrenciesController().WinCurrency(30, nullptr);  // what a round's win tells its listeners
    EXPECT_EQ(s.app->GetCurrencies(), 30);
    s.app->DebugRich();
    EXPECT_EQ(s.app->GetCurrencies(), 100030);
    EXPECT_EQ(s.SavedFile(), SavedFileWith({{kCurrency, 100030}}));
    // The amount is chosen to cross below 100000, so the result also shows that the balance is not
    // held at what DebugRich added.
    s.app->WinCurrencies(-31);  // nothing clamps a negative amount
    EXPECT_EQ(s.app->GetCurrencies(), 99999);
    s.app->DebugPoor();
    EXPECT_EQ(s.SavedFile(), SavedFileWith({{kCurrency, 0}}));
    EXPECT_THAT(s.journal, ElementsAre("save", "onCurrenciesChanged", "save", "onCurrenciesChanged", "save",
                                       "onCurrenciesChanged", "save", "onCurrenciesChanged"));
    EXPECT_EQ(s.State(), &s.core->GS_STARTED) << "balance changes leave the round alone";
}

// The record starts with values that all differ from a first launch, both switches off included,
// so any field the reset missed would show in the file comparison.
TEST(AppController, ResetDataWipesThePreferencesAndTheRecordThenWarmsUpLevelZero) {
    AppScene s;
    s.data.Write("SavedData.json",
                 SavedFileWith({{kLevel, 3}, {kCurrency, 250}, {kBestScore, 900}}, false, false));
    s.Launch();
    EXPECT_EQ(s.core->CurrentLevelIdx(), 3);
    // Planted so that the wipe of the preferences can be seen; the key is gone both from the store
    // and from its file, which is left as an empty object.
    Engine::PreferencesStore::Current().SetString("VantuSorboAdapter_Current_Cohort", "B");
    s.journal.clear();
    s.app->ResetData();
    EXPECT_FALSE(Engine::PreferencesStore::Current().HasKey("VantuSorboAdapter_Current_Cohort"));
    EXPECT_EQ(s.data.Read("preferences.json"), "{}");
    EXPECT_EQ(s.SavedFile(), kFirstLaunchFile);
    // The cleared record is saved before the listeners are told, and the old round is left only
    // after that, so the warm-up that follows already reads level 0.
    EXPECT_THAT(s.journal,
                ElementsAre("save", "onCurrenciesChanged", "onLevelChanged", "onGameExited", "warmup 0"));
    EXPECT_EQ(s.app->GetPlayerLevel(), 0);
    EXPECT_TRUE(s.settings->AudioEnabled());
}

// The level index is saved and announced before the current round is left, which is why the
// warm-up names level 1 and not level 0.
TEST(AppController, DebugNextLevelSavesTheNextIndexAndWarmsItUp) {
    AppScene s;
    s.Launch();
    s.journal.clear();
    s.app->DebugNextLevel();
    EXPECT_THAT(s.journal, ElementsAre("save", "onLevelChanged", "onGameExited", "warmup 1"));
    EXPECT_EQ(s.SavedFile(), SavedFileWith({{kLevel, 1}}));
}

// R and Q leave identical journals, so the state afterwards tells them apart: R runs the round
// again and Q stays in warm-up. The cases outside the editor expect an empty journal and a round
// still running.
TEST(AppController, TheEditorKeysWorkInEditorModeOnly) {
    struct Case {
        const char* name;
        bool editor;
        KeyCode key;
        std::vector<std::string> journal;
        bool started;  // the round runs afterwards
        int64_t level;
    };
    const std::vector<Case> cases = {
        {"R restarts", true, KeyCode::R, {"onGameExited", "warmup 0"}, true, 0},
        {"Q quits", true, KeyCode::Q, {"onGameExited", "warmup 0"}, false, 0},
        {"U goes to the next level",
         true,
         KeyCode::U,
         {"save", "onLevelChanged", "onGameExited", "warmup 1"},
         false,
         1},
        {"another key does nothing", true, KeyCode::E, {}, true, 0},
        {"R outside the editor", false, KeyCode::R, {}, true, 0},
        {"Q outside the editor", false, KeyCode::Q, {}, true, 0},
        {"U outside the editor", false, KeyCode::U, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppScene s;
        // Set before Launch, so the mode is in place from the first hook onwards.
        s.world.runtime().SetIsEditor(c.editor);
        s.Launch();
        s.Play();
        s.journal.clear();
        s.PressKey(c.key);
        EXPECT_EQ(s.journal, c.journal);
        EXPECT_EQ(s.State(), c.started ? &s.core->GS_STARTED : &s.core->GS_WARMUP);
        EXPECT_EQ(s.app->GetPlayerLevel(), c.level);
        // A restart by key must not leave the flag raised, or the next frame would restart the
        // round a second time.
        EXPECT_FALSE(s.app->needRestart);
    }
}

// No editor mode is set here, unlike the key test, so the flag works without it. The second step
// proves that one request gives one restart: with the flag left up, the journal would fill again.
TEST(AppController, NeedRestartRestartsOnTheNextFrameInAnyModeAndIsCleared) {
    AppScene s;
    s.Launch();
    s.Play();
    s.Lose();
    ASSERT_EQ(s.State(), &s.core->GS_GAME_OVER);
    s.journal.clear();
    s.app->needRestart = true;
    s.world.Step();
    EXPECT_THAT(s.journal, ElementsAre("onGameExited", "warmup 0"));
    EXPECT_EQ(s.State(), &s.core->GS_STARTED);
    EXPECT_FALSE(s.app->needRestart);
    s.journal.clear();
    s.world.Step();
    EXPECT_TRUE(s.journal.empty());
}

// Each block breaks one reference in its own scene, so the errors of one cannot leak into another.
// The first two failures are reported as errors naming the component and its object; the third
// comes from a direct call and reaches the caller as an exception.
TEST(AppController, MissingWiringFailsTheHookThatNeedsIt) {
    {
        AppScene s;
        s.MakeController();
        Engine::SceneObject* o = s.world.Make("App");
        // The object is active, so the creation hook runs inside AddComponent and the error is
        // there without a step.
        o->AddComponent<AppController>();
        EXPECT_THAT(s.world.Errors(), ElementsAre(HasSubstr("AppController on 'App': coreGame is not set")));
    }
    {
        AppScene s;
        s.Build();
        // Cleared between creation and the first step, so creation succeeds and the start hook is
        // the one that meets the missing reference.
        s.analytics->app.Reset();
        s.world.Step();
        EXPECT_THAT(s.world.Errors(), ElementsAre(HasSubstr("AnalyticsController on 'App': app is not set")));
    }
    {
        AppScene s;
        s.Launch(false);
        s.app->savedDataController.Reset();
        EXPECT_THROW(s.app->GetPlayerLevel(), std::runtime_error);
    }
}

// ---- AppSettings -------------------------------------------------------------------------------

struct SettingsCase {
    bool vibration, audio;
};

class AppSettingsSwitches : public ::testing::TestWithParam<SettingsCase> {};

// The controller is wired by hand here rather than through Launch, because the audio manager must
// be in place before the settings are created.
TEST_P(AppSettingsSwitches, CreationAppliesTheSavedSwitches) {
    const SettingsCase c = GetParam();
    AppScene s;
    s.data.Write("SavedData.json", SavedFileWith({}, c.vibration, c.audio));
    Engine::AudioMixer mixer{"Mixer"};
    // Both volumes start at -20, which is neither the on value (0) nor the off value (-100), so a
    // parameter that was not written fails in either case.
    mixer.ExposeParameter("sfxVol", -20.0f);
    mixer.ExposeParameter("musicVol", -20.0f);
    Engine::SceneObject* audioObject = s.world.Make("Audio");
    auto* audio = audioObject->AddComponent<Vantu::Toolkit::AudioManager>();
    audio->mixer = &mixer;
    audio->sfxVolumeParamName = "sfxVol";
    audio->musicVolumeParamName = "musicVol";

    s.MakeController();
    Engine::SceneObject* holder = s.world.Make("AppSettings");
    // Kept inactive while its references are set, because adding a component to an active object
    // runs its creation hook at once, before savedDataController and the audio manager are there.
    // Activating it below is what applies the saved switches.
    holder->SetActive(false);
    auto* settings = holder->AddComponent<AppSettings>();
    settings->savedDataController = holder->AddComponent<SavedDataController>();
    settings->SetAudioManager(audio);
    holder->SetActive(true);

    EXPECT_EQ(AppSettings::Instance().Get(), settings);
    EXPECT_EQ(VibrationManager::Enabled, c.vibration);
    EXPECT_EQ(settings->VibrationsEnabled(), c.vibration);
    EXPECT_EQ(settings->AudioEnabled(), c.audio);
    // Starting values that match neither expected volume, so the checks cannot pass on leftovers.
    float sfx = 1, music = 1;
    ASSERT_TRUE(mixer.GetFloat("sfxVol", sfx));
    ASSERT_TRUE(mixer.GetFloat("musicVol", music));
    EXPECT_EQ(sfx, c.audio ? 0.0f : -100.0f);
    EXPECT_EQ(music, sfx) << "one switch for music and effects";

    // Flipping both writes them back, the haptics front and the mixer following.
    settings->SetVibrationsEnabled(!c.vibration);
    settings->SetAudioEnabled(!c.audio);
    EXPECT_EQ(VibrationManager::Enabled, !c.vibration);
    ASSERT_TRUE(mixer.GetFloat("musicVol", music));
    EXPECT_EQ(music, c.audio ? -100.0f : 0.0f);
    // The file is compared whole, so flipping the switches must not touch the other saved fields.
    EXPECT_EQ(s.SavedFile(), SavedFileWith({}, !c.vibration, !c.audio));
}

// All four combinations are run, so a mix-up of the two switches would show in the two cases where
// they differ.
INSTANTIATE_TEST_SUITE_P(AllSwitches, AppSettingsSwitches,
                         ::testing::Values(SettingsCase{true, true}, SettingsCase{true, false},
                                           SettingsCase{false, true}, SettingsCase{false, false}));

// The mixer is only an effect of the switch: with nothing to apply it to, the new value is still
// kept and saved once, and no error is reported.
TEST(AppSettings, WithoutAnAudioManagerTheAudioSwitchIsStillStoredAndSaved) {
    AppScene s;
    s.Launch();
    ASSERT_EQ(s.settings->GetAudioManager(), nullptr);
    s.journal.clear();
    s.settings->SetAudioEnabled(false);
    EXPECT_FALSE(s.settings->AudioEnabled());
    EXPECT_THAT(s.journal, ElementsAre("save"));
    EXPECT_EQ(s.SavedFile(), SavedFileWith({}, true, false));
    EXPECT_TRUE(s.world.Errors().empty());
}

// ---- AnalyticsController -----------------------------------------------------------------------

TEST(AnalyticsController, WritesTheBuildAndEveryProgressionAsJsonLinesInTheDataFolder) {
    AppScene s;
    s.Launch();
    s.Play();
    s.Win(25);
    const std::string build = Vantu::Toolkit::VersionUtils::GetVersionData().GetVersionName();
    // The tail shared by the progression lines, closing brace included. It follows the score when
    // there is one, so build is the last key on every line.
    const std::string tag = ",\"build\":\"" + build + "\"}";
    // The text is compared exactly, which fixes the key order, the build line coming first and the
    // newline after the last line. Start lines carry no score key at all rather than a zero.
    EXPECT_EQ(
        s.data.Read("analytics.jsonl"),
        "{\"event\":\"build\",\"build\":\"" + build + "\"}\n" +
            "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"game\"" + tag + "\n" +
            "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_1\"" + tag + "\n" +
            "{\"event\":\"progression\",\"status\":\"complete\",\"progression\":\"game\",\"score\":25" + tag +
            "\n" +
            "{\"event\":\"progression\",\"status\":\"complete\",\"progression\":\"level_1\",\"score\":25" +
            tag + "\n");
}

// The root object goes away after launch while the core game stays, so any listener still
// registered would run against destroyed components during the round. The round has to reach its
// victory without them.
TEST(AnalyticsController, ARootDestroyedBeforeTheRoundLeavesNoListenerBehind) {
    AppScene s;
    s.Launch();
    Engine::DestroyImmediate(s.appObject);
    // The round is started on the core game directly, since the root that would otherwise pass the
    // request on no longer exists.
    s.core->Go();
    s.world.Step();
    s.Win(5);
    EXPECT_EQ(s.State(), &s.core->GS_WON);
    // Even the start lines are missing, so the analytics stopped listening to the start of a round
    // as well as to its end.
    EXPECT_TRUE(s.ProgressionLines().empty());
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

}  // namespace
