// The animator's first frame: a character placed far from the origin stands still on it.
#include <gtest/gtest.h>

#include "tests/game/round/TeamsFixture.h"

namespace CombatTesting {
namespace {

constexpr double kTick = 0.02;

TEST(CharacterFirstFrame, APlacedFighterShowsNoSpeed) {
    CombatScene scene;
    Character* c = scene.Spawn(0, {120, 0, -80});
    scene.world.Step(kTick);
    const Engine::Animator& anim = *c->anim;
    EXPECT_NEAR(anim.GetFloat("speed"), 0.0f, 1e-3f);
    EXPECT_NEAR(anim.GetFloat("speedForward"), 0.0f, 1e-3f);
    EXPECT_NEAR(anim.GetFloat("speedLateral"), 0.0f, 1e-3f);
}

TEST(CharacterFirstFrame, EveryFighterOfAWarmedUpRoundStandsStill) {
    RoundTesting::TeamsScene scene(3);
    scene.AddSection("Wide", 3, 2);  // teams 200 apart along z, team-mates 3 apart along x
    scene.MakeController();
    scene.core->Warmup(0);
    scene.world.Step(kTick);
    ASSERT_EQ(scene.core->AllCharacters().size(), 6u);
    for (const auto& ref : scene.core->AllCharacters()) {
        SCOPED_TRACE(ref->GetObjectName());
        EXPECT_NEAR(ref->anim->GetFloat("speed"), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace CombatTesting
