// The frame of a re-plan: once the path is older than repathDelay the AI decides again, and the
// rest of its walking step still runs in that same frame on the new path (the reached start
// corner dropped, or a stop and a second decision when the new path is not complete).
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Time.h"
#include "tests/game/characters/AIFixture.h"

namespace AITesting {
namespace {

using Status = NavPath::Status;

/// The engine's random stream state n angle draws after from (the stream itself is left untouched).
Engine::Random::State AdvancedBy(Engine::Random::State from, int n) {
    const Engine::Random::State saved = Engine::Random::GetState();
    Engine::Random::SetState(from);
    for (int i = 0; i < n; ++i) Engine::Random::Range(0, 360);
    const Engine::Random::State after = Engine::Random::GetState();
    Engine::Random::SetState(saved);
    return after;
}

/// Steps until the AI plans a path other than the one of planTime; false after maxFrames.
bool StepToTheNextPlan(AIArena& a, const AI& ai, float planTime, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        a.Step();
        if (ai.navPath.LastChangeTime != planTime) return true;
    }
    return false;
}

TEST(AIRepathFrame, ANewCompletePathHasItsStartCornerDroppedInTheSameFrame) {
    AIArena a;
    a.ais.repathDelay = 0.5f;
    a.Floor(0, 0, 60, 60);
    a.Bake();
    Character* target = a.Fighter(2, {0, 0, 0}, "Target");
    Character* self = a.Fighter(1, {0, 0, -3}, "Self");
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    SetHp(self, 60);  // weaker: the far ring, too far to reach within one repathDelay
    Engine::Random::InitState(21);

    a.Step();  // the first decision, from idle
    ASSERT_EQ(StateName(*ai), "AS_ATTACK");
    const float firstPlan = ai->navPath.LastChangeTime;
    Vector3 before = Velocity(self);
    for (int frame = 0; frame < 100 && ai->navPath.Duration() + AIArena::kFrame <= a.ais.repathDelay;
         ++frame) {
        a.Step();
        before = Velocity(self);
    }
    ASSERT_GT(before.Magnitude(), 1.0f) << "on its way when the path gets old";
    ASSERT_FLOAT_EQ(ai->navPath.LastChangeTime, firstPlan) << "no decision while the path is young";

    ASSERT_TRUE(StepToTheNextPlan(a, *ai, firstPlan, 1));
    ASSERT_FLOAT_EQ(ai->navPath.LastChangeTime, Engine::Time::GameTime());
    ASSERT_EQ(ai->navPath.status, Status::Ready);
    EXPECT_NEAR(Flat(ai->navPath.path.back(), Position(target)), a.ais.escapeDist, 0.15f);

    // The path the decision computed, from where the character stands to the new destination.
    const Vector3 position = Position(self);
    Engine::NavMeshPath computed;
    ASSERT_TRUE(Engine::NavMesh::CalculatePath(position, ai->navPath.path.back(), Engine::NavMesh::AllAreas,
                                               computed));
    ASSERT_GE(computed.corners.size(), 2u);
    ASSERT_LT(Vector3::Distance(computed.corners.front(), position), AI::kCornerReachedDistance)
        << "a computed path starts where the character stands";
    const std::vector<Vector3> rest(computed.corners.begin() + 1, computed.corners.end());
    EXPECT_EQ(ai->navPath.path, rest) << "the reached start corner is dropped in the frame of the re-plan";
    EXPECT_EQ(Velocity(self), before) << "reaching a corner ends that frame's walking step";

    // The next frame steers toward the new path's first corner.
    a.Step();
    const Vector3 at = Position(self);
    Vector3 desired = (ai->navPath.CurrentTarget() - at).Normalized();
    desired.y = 0.0f;
    desired *= self->speed;
    const Vector3 expected =
        Vector3::MoveTowards(before, desired, a.ais.smoothMoveSpeed * static_cast<float>(AIArena::kFrame));
    EXPECT_LT(Vector3::Distance(Velocity(self), expected), 1e-4f);
    EXPECT_TRUE(a.Errors().empty());
}

TEST(AIRepathFrame, ANewIncompletePathStopsTheAIAndDecidesAgainInTheSameFrame) {
    AIArena a;
    a.ais.repathDelay = 0.5f;
    a.ais.attackDist = 5.0f;
    // Two floors with a gap between them; both fighters start on the west one.
    a.Floor(-15, 0, 20, 20);
    a.Floor(15, 0, 20, 20);
    a.Bake();
    Character* target = a.Fighter(2, {-8, 0, 0}, "Target");
    Character* self = a.Fighter(1, {-20, 0, 0}, "Self");
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    Engine::Random::InitState(9);

    a.Step();  // the first decision, from idle: a complete path on the west floor
    ASSERT_EQ(StateName(*ai), "AS_ATTACK");
    ASSERT_EQ(ai->navPath.status, Status::Ready);
    const float firstPlan = ai->navPath.LastChangeTime;
    a.Steps(10);
    ASSERT_GT(Velocity(self).Magnitude(), 1.0f) << "on its way";

    // The target crosses to the east floor: every ring point around it lies beyond the gap.
    target->GetTransform().SetPosition({15, 0, 0});
    for (int frame = 0; frame < 100 && ai->navPath.Duration() + AIArena::kFrame <= a.ais.repathDelay; ++frame)
        a.Step();
    ASSERT_FLOAT_EQ(ai->navPath.LastChangeTime, firstPlan) << "no decision while the path is young";
    ASSERT_GT(Velocity(self).Magnitude(), 1.0f) << "still walking the old path";

    const Engine::Random::State beforeReplan = Engine::Random::GetState();
    ASSERT_TRUE(StepToTheNextPlan(a, *ai, firstPlan, 1));
    EXPECT_FLOAT_EQ(ai->navPath.LastChangeTime, Engine::Time::GameTime());
    EXPECT_EQ(ai->navPath.status, Status::Partial);
    EXPECT_EQ(Velocity(self), Vector3::Zero()) << "a partial path stops the AI in the frame of the re-plan";
    // Every candidate lies on the east floor, so each decision draws once: the re-plan and the
    // decision that follows the stop.
    EXPECT_EQ(Engine::Random::GetState(), AdvancedBy(beforeReplan, 2)) << "two decisions in the frame";
    EXPECT_EQ(StateName(*ai), "AS_ATTACK");
    EXPECT_TRUE(a.Errors().empty());
}

}  // namespace
}  // namespace AITesting
