#pragma once
// The shipped game scene, loaded headless (a GameSession) from the repository's assets with a
// fresh data folder, a fixed tick count and a seeded global random, played frame by frame with
// the autopilot's touches. What a round does is then exactly what a phone would do with the same finger.

#include <memory>
#include <string>
#include <vector>

#include "game/app/GameSession.h"
#include "game/characters/Autopilot.h"
#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"

namespace ScenarioTesting {

enum class Outcome { Won, Lost, Undecided };

inline const char* Name(Outcome o) {
    return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost" : "undecided";
}

struct GameScene {
    Engine::Testing::TempDataFolder data;
    Engine::LogCapture log;  // before the session: its teardown is captured too
    GameSession session;
    Engine::InputSystem& input;
    CoreController* core = nullptr;
    int won = 0, lost = 0, revives = 0;

    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameScene(int seed) : session(Settings(seed, data)), input(session.Input()) {
        session.Load();
        core = &session.Core();
        core->onGameWon.AddListener([this] { ++won; });
        core->onGameOver.AddListener([this] { ++lost; });
        core->onRevive.AddListener([this] { ++revives; });
        Step();  // the start hooks
        if (core->GameStateMachine().CurrentState() != &core->GS_WARMUP) core->Warmup(0);
    }

    static GameSessionSettings Settings(int seed, const Engine::Testing::TempDataFolder& data) {
        GameSessionSettings settings;
        settings.assets = SKIRMISH_ASSETS_DIR;
        settings.dataFolder = data.Path();
        settings.seed = seed;
        return settings;
    }

    Engine::Runtime& Runtime() { return session.Runtime(); }
    /// One frame of realDelta seconds.
    void Step(double realDelta = kFrame) { session.Frame(realDelta); }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }

    Character* PlayerCharacter() const { return core->PlayerCharacter(); }
    bool Decided() const { return core->RoundDecided(); }
    Outcome Result() const {
        GameStateType* s = core->GameStateMachine().CurrentState();
        return s == &core->GS_WON         ? Outcome::Won
               : s == &core->GS_GAME_OVER ? Outcome::Lost
                                          : Outcome::Undecided;
    }

    /// Plays frames until the round is decided or maxSeconds of game time have passed; before each
    /// frame pilot (when given) touches and then onFrame (when given) may act.
    template <class OnFrame>
    Outcome Play(Autopilot* pilot, double maxSeconds, OnFrame onFrame) {
        const double end = Engine::Time::GameTime() + maxSeconds;
        while (!Decided() && Engine::Time::GameTime() < end) {
            if (pilot) pilot->Step(*core, input, static_cast<float>(kFrame));
            onFrame();
            Step();
        }
        if (pilot) pilot->Release(input);
        return Result();
    }
    Outcome Play(Autopilot* pilot, double maxSeconds) {
        return Play(pilot, maxSeconds, [] {});
    }
};

}  // namespace ScenarioTesting
