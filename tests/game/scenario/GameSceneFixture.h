#pragma once
// The shipped game scene, loaded headless from the repository's assets with a fresh data folder,
// a fixed tick count and a seeded global random, played frame by frame with the autopilot's
// touches. What a round does is then exactly what a phone would do with the same finger.

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/characters/Autopilot.h"
#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/round/CoreController.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Time.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace ScenarioTesting {

enum class Outcome { Won, Lost, Undecided };

inline const char* Name(Outcome o) {
    return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost" : "undecided";
}

struct GameScene {
    Engine::Testing::TempDataFolder data;  // outlives the world's teardown
    Engine::AssetDatabase assets{SKIRMISH_ASSETS_DIR};
    Engine::Testing::TestWorld world;
    std::vector<Engine::SceneObject*> roots;
    CoreController* core = nullptr;
    Engine::InputSystem& input;
    int won = 0, lost = 0, revives = 0;

    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameScene(int seed) : input(world.runtime().GetService<Engine::InputSystem>()) {
        Engine::DataFolder::Set(data.Path());
        Engine::Clock::SetSource([seed] { return int64_t{seed}; });
        EnsureGameTypes();
        Engine::Random::InitState(static_cast<uint32_t>(seed));
        roots = assets.LoadScene("scenes/Game.json", world.runtime());
        for (Engine::SceneObject* root : roots)
            if (!core) core = root->GetComponentInChildren<CoreController>(true);
        if (!core) throw std::runtime_error("scenes/Game.json has no CoreController");
        core->onGameWon.AddListener([this] { ++won; });
        core->onGameOver.AddListener([this] { ++lost; });
        core->onRevive.AddListener([this] { ++revives; });
        world.Step(kFrame);  // the start hooks
        if (core->GameStateMachine().CurrentState() != &core->GS_WARMUP) core->Warmup(0);
    }
    ~GameScene() { world.runtime().NotifyQuit(); }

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
            world.Step(kFrame);
        }
        if (pilot) pilot->Release(input);
        return Result();
    }
    Outcome Play(Autopilot* pilot, double maxSeconds) {
        return Play(pilot, maxSeconds, [] {});
    }
};

}  // namespace ScenarioTesting
