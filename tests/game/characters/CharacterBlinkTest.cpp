// The respawn blink, step by step: the respawn material first, then the recorded material, every
// 0.1 s while protection lasts, then the team's colour; a second respawn during a blink restarts
// it on its own timing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

using ::testing::ElementsAreArray;

// Short frames: each 0.1 s wait ends on the first frame at or after its time, so every step may
// start up to a frame late, and the lateness adds up over the steps.
constexpr double kFrame = 0.001;
constexpr double kStep = 0.1;
// Samples closer than this to a step's boundary are skipped.
constexpr double kMargin = 0.015;

struct BlinkRun {
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    Character* other = scene.Spawn(1, {8, 0, 0}, "Other");

    explicit BlinkRun(float protection) {
        CharacterDef& rules = scene.Rules();
        rules.disapearDelay = 0.5f;
        rules.respawn = false;  // the test respawns by hand, at known times
        rules.respawnProtectionDuration = protection;
        CombatScene::SetOpponents({self, other});
        for (Character* c : {self, other}) {
            c->CurrentWeapon()->projectileLauncher->projectileTemplate->maxDistance = 0;
            c->Go();
        }
        scene.world.Step(kFrame);
        self->damageable->TakeDamages(1000, nullptr, other, Vector3::Forward(), false);
        scene.world.Steps(5, kFrame);
    }

    std::string Drawn() const {
        const Engine::Material* m = self->renderer->GetSharedMaterial().Get();
        if (m == &scene.respawnLook) return "respawn";
        if (m == self->teamMaterial.Get()) return "recorded";
        if (m == scene.teamBodies[0].get()) return "team";
        return m ? m->GetName() : "<none>";
    }

    /// The material seen within each 0.1 s step from `from` on, for `steps` steps; "mixed" when
    /// it changed inside a step.
    std::vector<std::string> DrawnPerStep(double from, int steps) {
        std::vector<std::string> seen(static_cast<size_t>(steps));
        while (Engine::Time::GameTimeD() - from < kStep * steps) {
            const double offset = Engine::Time::GameTimeD() - from;
            const int step = static_cast<int>(std::floor(offset / kStep));
            const double within = offset - step * kStep;
            if (within > kMargin && within < kStep - kMargin) {
                std::string& s = seen[static_cast<size_t>(step)];
                if (s.empty())
                    s = Drawn();
                else if (s != Drawn())
                    s = "mixed";
            }
            scene.world.Step(kFrame);
        }
        return seen;
    }
};

struct BlinkCase {
    const char* name;
    float protection;
    std::vector<double> respawnsAt;       // seconds after the first respawn
    std::vector<std::string> blinkSteps;  // what each 0.1 s step shows from the last respawn
};

class CharacterBlinkSteps : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(CharacterBlinkSteps, FollowTheLastRespawnAndEndOnTheTeamColour) {
    const BlinkCase& c = GetParam();
    BlinkRun run(c.protection);
    ASSERT_EQ(run.Drawn(), "team");
    const double first = Engine::Time::GameTimeD();
    double last = first;
    for (double at : c.respawnsAt) {
        run.scene.world.RunFor(first + at - Engine::Time::GameTimeD(), kFrame);
        last = Engine::Time::GameTimeD();
        run.self->Respawn();
    }
    // The blink steps, then three steps past its end: the team's colour stays.
    std::vector<std::string> expected = c.blinkSteps;
    expected.insert(expected.end(), 3, "team");
    EXPECT_THAT(run.DrawnPerStep(last, static_cast<int>(expected.size())), ElementsAreArray(expected));
    EXPECT_NEAR(run.self->damageable->protectUntilTime, last + c.protection, 1e-4);
    EXPECT_TRUE(run.scene.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterBlinkSteps,
    ::testing::Values(
        BlinkCase{"no_protection", 0.0f, {0.0}, {}}, BlinkCase{"one_step", 0.1f, {0.0}, {"respawn"}},
        BlinkCase{"partial_step_rounds_up", 0.25f, {0.0}, {"respawn", "recorded", "respawn"}},
        BlinkCase{"four_steps", 0.4f, {0.0}, {"respawn", "recorded", "respawn", "recorded"}},
        // A revive half-way through a 0.1 s step: one blink only, on the second respawn's clock.
        BlinkCase{"second_respawn_mid_step", 0.3f, {0.0, 0.05}, {"respawn", "recorded", "respawn"}},
        BlinkCase{"second_respawn_late_in_the_blink", 0.3f, {0.0, 0.23}, {"respawn", "recorded", "respawn"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace CombatTesting
