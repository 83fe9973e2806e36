// The autopilot plays through the touch input only: its finger reaches the player's character
// through InputController, Player and JoystickController, as a thumb's would.
#include <gtest/gtest.h>

#include "../round/TeamsFixture.h"
#include "game/characters/Autopilot.h"
#include "game/characters/InputController.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"

namespace {

using Engine::Vector3;
using RoundTesting::TeamsScene;

/// A duel with the touch input in the scene.
struct Duel {
    TeamsScene s;
    Engine::InputSystem* input = nullptr;

    Duel() {
        s.def.player.joystickMaxScreenRatio = 0.1f;
        s.def.player.speedBonusRatio = 1.0f;
        s.AddSection("Duel", 2, 1);  // the opponent stands far away along +z
        s.MakeController();
        Engine::SceneObject* inputObject = s.world.Make("Input");
        inputObject->AddComponent<InputController>()->core = s.core;
        input = &s.world.runtime().GetService<Engine::InputSystem>();
    }

    /// Frames of 1/60 s, each preceded by the autopilot's touch.
    void Play(Autopilot& pilot, int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot.Step(*s.core, *input, 1.0f / 60.0f);
            s.world.Step(1.0 / 60.0);
        }
    }
};

struct AutopilotRound : ::testing::Test, Duel {};

TEST_F(AutopilotRound, DragsThePlayerTowardTheFarOpponent) {
    s.StartRound();
    Autopilot pilot(7);
    const Vector3 start = s.PlayerCharacter()->GetTransform().Position();
    Play(pilot, 120);
    const Vector3 moved = s.PlayerCharacter()->GetTransform().Position() - start;
    EXPECT_GT(moved.z, 2.0f) << "closing in on the opponent along +z";
    EXPECT_LT(std::abs(moved.x), moved.z) << "mostly toward it, drifting sideways a little";
}

TEST_F(AutopilotRound, LiftsTheFingerOutsideTheFight) {
    s.core->Warmup(0);
    s.world.Step();
    Autopilot idle(3);
    Play(idle, 30);
    EXPECT_FALSE(idle.FingerDown()) << "no touch during the warm-up";
    s.core->Go();
    Play(idle, 60);
    EXPECT_TRUE(idle.FingerDown());
    s.At(0)->damageable->SetCurrentHp(0);  // as good as dead for the thumb
    Play(idle, 1);
    EXPECT_FALSE(idle.FingerDown());
}

/// Where the player's character stands after 200 frames of a fresh round played by the seed.
Vector3 PlayFresh(int seed) {
    Engine::Random::InitState(99);
    Duel round;
    round.s.StartRound();
    Autopilot pilot(seed);
    round.Play(pilot, 200);
    return round.s.PlayerCharacter()->GetTransform().Position();
}

TEST(Autopilot, PlaysTheSameWithTheSameSeed) {
    const Vector3 a = PlayFresh(11), b = PlayFresh(11), c = PlayFresh(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
