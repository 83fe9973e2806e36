// The headless game session: the same seed plays the same round in every session of a process,
// a scene that cannot be played is refused naming the scene file, the run keeps its data in the
// folder it was given (or in a throw-away one), and two sessions at once keep their own folders
// and clocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/AppController.h"
#include "game/app/GameSession.h"
#include "game/app/ThrowAwayFolder.h"
#include "game/characters/Autopilot.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "platform/android/DeviceKind.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double kFrame = 1.0 / 60.0;

GameSessionSettings ShippedScene(int seed) {
    GameSessionSettings settings;
    settings.assets = SKIRMISH_ASSETS_DIR;
    settings.throwAwayTag = "session-test";
    settings.seed = seed;
    return settings;
}

/// What a player sees of the first 30 s of a round the autopilot plays: the level drawn, then
/// every second each team's alive count and score and the player's hit points, and how it ended.
std::vector<std::string> RoundEvents(int seed) {
    GameSession session(ShippedScene(seed));
    session.Load();
    CoreController& core = session.Core();
    std::vector<std::string> events;
    core.onGameWon.AddListener(
        [&] { events.push_back("won at frame " + std::to_string(Engine::Time::FrameCount())); });
    core.onGameOver.AddListener(
        [&] { events.push_back("lost at frame " + std::to_string(Engine::Time::FrameCount())); });
    session.Frame(kFrame);  // the start hooks: the application root warms the round up
    EXPECT_EQ(session.SetupFailure(), "");
    events.push_back("level seed " + std::to_string(core.CurrentSeed()));
    session.RequireApp().Go();
    Autopilot pilot(seed);
    for (int frame = 1; frame <= 30 * 60 && !core.RoundDecided(); ++frame) {
        pilot.Step(core, session.Input(), static_cast<float>(kFrame));
        session.Frame(kFrame);
        if (frame % 60) continue;
        std::string line = "second " + std::to_string(frame / 60) + ":";
        for (const auto& team : core.TeamsData())
            line += " " + std::to_string(team.aliveCount) + "/" + std::to_string(team.score);
        const Character* me = core.PlayerCharacter();
        line += " hp " + std::to_string(me && me->damageable ? me->damageable->CurrentHp() : -1);
        events.push_back(line);
    }
    return events;
}

TEST(GameSession, TheSameSeedPlaysTheSameRoundInEverySessionOfTheProcess) {
    const Engine::LogCapture log;
    const std::vector<std::string> first = RoundEvents(5);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(RoundEvents(5), first) << "a session started where the one before left off";
    EXPECT_NE(RoundEvents(6), first) << "the events do not depend on the seed, so they tell nothing";
}

struct RefusedScene {
    const char* name;
    /// The scene file written into a fresh assets folder; nullptr: the folder does not exist.
    const char* scene;
    /// What Load, then RequireApp, throws first; "{assets}" stands for the assets folder.
    std::string error;
};

void PrintTo(const RefusedScene& c, std::ostream* os) { *os << c.name; }

class GameSessionRefuses : public ::testing::TestWithParam<RefusedScene> {};

TEST_P(GameSessionRefuses, TheSceneNamingTheSceneFile) {
    const RefusedScene& c = GetParam();
    const Engine::LogCapture log;
    const ThrowAwayFolder folder("session-assets");
    GameSessionSettings settings;
    settings.assets = folder / "assets";
    settings.dataFolder = folder / "data";
    if (c.scene) {
        fs::create_directories(folder / "assets" / "scenes");
        std::ofstream(folder / "assets" / "scenes" / "Game.json") << c.scene;
    }
    GameSession session(settings);
    std::string error;
    try {
        session.Load();
        session.RequireApp();
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::string expected = c.error;
    for (size_t at; (at = expected.find("{assets}")) != std::string::npos;)
        expected.replace(at, 8, (folder / "assets").string());
    EXPECT_EQ(error, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GameSessionRefuses,
    ::testing::Values(
        RefusedScene{"NoAssetsFolder", nullptr, "scenes/Game.json: missing file (looked in {assets})"},
        RefusedScene{"NoRoundController", R"({"scene": [{"name": "Empty"}]})",
                     "scenes/Game.json: no CoreController in the scene"},
        RefusedScene{"NoApplicationRoot",
                     R"({"scene": [{"name": "Core", "components": [{"type": "CoreController"}]}]})",
                     "scenes/Game.json: no AppController in the scene"}),
    [](const ::testing::TestParamInfo<RefusedScene>& info) { return std::string(info.param.name); });

TEST(GameSession, TheRunKeepsItsSavedDataInTheFolderGivenAndKeepsTheFolder) {
    const Engine::LogCapture log;
    const ThrowAwayFolder given("session-given");
    {
        GameSessionSettings settings = ShippedScene(1);  // a throw-away folder only when none is given
        settings.dataFolder = given.Path();
        GameSession session(settings);
        EXPECT_EQ(session.DataFolder(), given.Path());
        EXPECT_EQ(Engine::DataFolder::Get(), given.Path()) << "set up before the scene loads";
        session.Load();
        EXPECT_TRUE(fs::exists(given / "SavedData.json")) << "the settings read the saved data on creation";
    }
    EXPECT_TRUE(fs::exists(given / "SavedData.json")) << "a given folder is the caller's to keep";
}

TEST(GameSession, WithoutAGivenFolderTheRunPlaysInAThrowAwayOneRemovedAfterwards) {
    const Engine::LogCapture log;
    fs::path used;
    {
        GameSession session(ShippedScene(1));
        used = session.DataFolder();
        EXPECT_EQ(used.parent_path(), fs::temp_directory_path());
        EXPECT_THAT(used.filename().string(), HasSubstr("skirmish-session-test-"));
        session.Load();
        EXPECT_TRUE(fs::exists(used / "SavedData.json"));
    }
    EXPECT_FALSE(fs::exists(used)) << "the throw-away folder is left behind";
}

/// Writes down, each frame, the tick count and the data folder its run gives it.
class RunWitness : public Engine::Behaviour {
public:
    explicit RunWitness(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void Update() override {
        journal_.push_back(std::to_string(Engine::Clock::TickCountMs()) + " in " +
                           Engine::DataFolder::Get().filename().string());
    }

private:
    std::vector<std::string>& journal_;
};

/// Adds a RunWitness to the session's own scene (whichever run is the newest).
void Witness(GameSession& session, std::vector<std::string>& journal) {
    std::unique_ptr<Engine::SceneObject> object = Engine::SceneObject::CreateDetached("Witness");
    object->AddComponent<RunWitness>(journal);
    session.Runtime().Attach(std::move(object));
}

TEST(GameSession, TwoSessionsSteppedInTurnEachReadTheirOwnClockAndFolder) {
    const Engine::LogCapture log;
    const ThrowAwayFolder firstFolder("session-first"), secondFolder("session-second");
    GameSessionSettings settings = ShippedScene(1000);
    settings.tickCount = GameSessionSettings::TickCount::FollowsFrames;
    settings.dataFolder = firstFolder.Path();
    GameSession first(settings);
    settings.seed = 5000;
    settings.dataFolder = secondFolder.Path();
    GameSession second(settings);
    std::vector<std::string> firstJournal, secondJournal;
    Witness(first, firstJournal);
    Witness(second, secondJournal);
    for (int i = 0; i < 2; ++i) {
        first.Frame(0.5);
        second.Frame(0.25);
    }
    const std::string a = firstFolder.Path().filename().string(), b = secondFolder.Path().filename().string();
    EXPECT_THAT(firstJournal, ElementsAre("1000 in " + a, "1500 in " + a));
    EXPECT_THAT(secondJournal, ElementsAre("5000 in " + b, "5250 in " + b));
}

TEST(GameSession, TheTickCountAndTheDeviceAreTheRuns) {
    const Engine::ScopedDeviceKind outerDevice(Engine::DeviceKind::Desktop);
    struct Case {
        GameSessionSettings::TickCount tickCount;
        int64_t atStart, afterTwoSeconds;
    };
    for (const Case& c : {Case{GameSessionSettings::TickCount::Fixed, 1000, 1000},
                          Case{GameSessionSettings::TickCount::FollowsFrames, 1000, 3000}}) {
        {
            GameSessionSettings settings;
            settings.throwAwayTag = "session-clock";
            settings.seed = 1000;
            settings.tickCount = c.tickCount;
            settings.device = Engine::DeviceKind::Ios;
            GameSession session(settings);
            EXPECT_EQ(Engine::Clock::TickCountMs(), c.atStart);
            EXPECT_EQ(Engine::CurrentDeviceKind(), Engine::DeviceKind::Ios);
            session.Frames(4, 0.5);
            EXPECT_EQ(Engine::Clock::TickCountMs(), c.afterTwoSeconds);
        }
        EXPECT_EQ(Engine::CurrentDeviceKind(), Engine::DeviceKind::Desktop) << "the device kind comes back";
    }
    // Without a seed the run reads the system's count.
    GameSession unseeded;
    EXPECT_NEAR(static_cast<double>(Engine::Clock::TickCountMs()),
                static_cast<double>(Engine::Clock::SystemTickCountMs()), 1000.0);
}

/// Writes the quit notice and the teardown into a journal, with the tick count and the data
/// folder the teardown sees (a teardown may still save).
class QuitWitness : public Engine::Behaviour {
public:
    explicit QuitWitness(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void OnApplicationQuit() override { journal_.push_back("quit"); }
    void OnDestroy() override {
        journal_.push_back("destroyed at " + std::to_string(Engine::Clock::TickCountMs()) + " in " +
                           Engine::DataFolder::Get().filename().string());
    }

private:
    std::vector<std::string>& journal_;
};

TEST(GameSession, TheSceneHearsTheQuitNoticeOnceThenIsTornDownInTheRunsSettings) {
    const Engine::LogCapture log;
    const std::vector<std::function<void(GameSession&)>> endings = {
        [](GameSession&) {},
        [](GameSession& session) {
            session.Quit();
            session.Quit();
        },
    };
    for (const auto& end : endings) {
        std::vector<std::string> journal;
        std::string folder;
        {
            GameSession session(ShippedScene(1));
            folder = session.DataFolder().filename().string();
            session.Load();
            Engine::SceneObject::Create("Witness")->AddComponent<QuitWitness>(journal);
            end(session);
        }
        EXPECT_THAT(journal, ElementsAre("quit", "destroyed at 1 in " + folder));
    }
}

}  // namespace
