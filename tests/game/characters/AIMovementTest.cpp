// The AI on the move over a real navigation mesh: it walks a path around a wall corner by
// corner with a bounded acceleration, re-plans every repathDelay, never follows a partial path
// or a missing one, and never moves with a smoothMoveSpeed of 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Time.h"
#include "tests/game/characters/AIFixture.h"

namespace AITesting {
namespace {

using Status = NavPath::Status;

/// A 30 x 30 floor split by a wall (x = 0, z from -8 to 8); the AI's character on the west
/// side, an opponent on the east side.
struct WalledArena {
    AIArena a;
    Character* self = nullptr;
    Character* target = nullptr;
    AI* ai = nullptr;

    WalledArena() {
        a.ais.repathDelay = 100.0f;  // one path for the whole walk
        a.Floor(0, 0, 30, 30);
        a.Block("Wall", 0, 0, 1, 16);
        a.Bake();
        self = a.Fighter(1, {-8, 0, 0}, "Self");
        target = a.Fighter(2, {10, 0, 0}, "Target");
        ai = AIArena::Drive(self);
        a.SetOpponents();
    }
};

const Vector3 kBehindTheWall{6, 0, 0};

class AIPathFollowing : public ::testing::TestWithParam<const char*> {};

TEST_P(AIPathFollowing, WalksAroundTheWallToTheEndWithABoundedAcceleration) {
    WalledArena w;
    AI& ai = *w.ai;
    const std::string state = GetParam();
    ai.ComputePath(kBehindTheWall);
    ASSERT_EQ(ai.navPath.status, Status::Ready);
    ASSERT_GE(ai.navPath.path.size(), 3u) << "a straight line would cross the wall";
    ai.AIStateMachine.SetState(state == "AS_ESCAPE" ? &ai.AS_ESCAPE : &ai.AS_ATTACK);

    const float speed = w.self->speed;
    const float maxStep = w.a.ais.smoothMoveSpeed * static_cast<float>(AIArena::kFrame);
    Vector3 previous = Velocity(w.self);
    float widest = 0.0f;
    bool arrived = false;
    for (int frame = 0; frame < 1000 && !arrived; ++frame) {  // 20 s; the walk takes about 7
        w.a.Step();
        const Vector3 v = Velocity(w.self);
        ASSERT_LE(Vector3::Distance(v, previous), maxStep + 1e-4f) << "frame " << frame;
        ASSERT_LE(v.Magnitude(), speed + 1e-4f) << "frame " << frame;
        ASSERT_EQ(v.y, 0.0f);
        previous = v;
        widest = std::max(widest, std::abs(Position(w.self).z));
        arrived = ai.navPath.status == Status::NotReady;
    }
    ASSERT_TRUE(arrived) << "stuck at " << Position(w.self).x << ", " << Position(w.self).z;
    EXPECT_LT(Flat(Position(w.self), kBehindTheWall), AI::kCornerReachedDistance + 0.05f);
    EXPECT_GT(widest, 8.0f) << "went round the end of the wall";
    EXPECT_EQ(StateName(ai), state) << "no decision while walking";

    w.a.Step();  // the path is walked: stop, then decide again
    EXPECT_EQ(Velocity(w.self), Vector3::Zero());
    EXPECT_EQ(StateName(ai), "AS_ATTACK");
    EXPECT_EQ(ai.navPath.status, Status::Ready);
    EXPECT_TRUE(w.a.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(States, AIPathFollowing, ::testing::Values("AS_ATTACK", "AS_ESCAPE"),
                         [](const auto& info) { return std::string(info.param); });

TEST(AISmoothMove, NeverMovesWithASmoothMoveSpeedOfZero) {
    WalledArena w;
    w.a.ais.smoothMoveSpeed = 0.0f;
    w.ai->ComputePath(kBehindTheWall);
    w.ai->StartAttack();
    const Vector3 start = Position(w.self);

    for (int frame = 0; frame < 100; ++frame) {
        w.a.Step();
        ASSERT_EQ(Velocity(w.self), Vector3::Zero()) << "frame " << frame;
    }
    EXPECT_LT(Flat(Position(w.self), start), 1e-4f);
    EXPECT_EQ(w.ai->navPath.status, Status::Ready) << "the path is still there to follow";
}

// ---------------------------------------------------------------------------------------------
// Re-planning

TEST(AIRepath, DecidesAgainOnceThePathIsOlderThanRepathDelay) {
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

    std::vector<float> changes;
    for (int frame = 0; frame < 150; ++frame) {  // 3 s
        a.Step();
        if (!changes.empty() && ai->navPath.LastChangeTime == changes.back()) continue;
        changes.push_back(ai->navPath.LastChangeTime);
        ASSERT_FLOAT_EQ(ai->navPath.LastChangeTime, Engine::Time::GameTime()) << "planned this frame";
        EXPECT_FLOAT_EQ(ai->AIStateMachine.GetCurrentStateDuration(), 0.0f) << "the state restarted";
        EXPECT_EQ(ai->navPath.status, Status::Ready);
        EXPECT_NEAR(Flat(ai->navPath.path.back(), Position(target)), 20.0f, 0.15f);
    }
    ASSERT_GE(changes.size(), 5u);
    for (size_t i = 1; i < changes.size(); ++i) {
        const float gap = changes[i] - changes[i - 1];
        EXPECT_GT(gap, a.ais.repathDelay) << "plan " << i;
        EXPECT_LE(gap, a.ais.repathDelay + AIArena::kFrame + 1e-4f) << "plan " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Nothing complete to follow

struct NoPathCase {
    const char* name;
    std::function<void(AIArena&)> build;
    Vector3 selfPosition;
    Vector3 targetPosition;
    Status expectedStatus;
};

class AINoCompletePath : public ::testing::TestWithParam<NoPathCase> {};

TEST_P(AINoCompletePath, StopsAndDecidesAgainEveryFrame) {
    const NoPathCase& c = GetParam();
    AIArena a;
    a.ais.attackDist = 3.0f;
    c.build(a);
    a.Bake();
    Character* self = a.Fighter(1, c.selfPosition, "Self");
    a.Fighter(2, c.targetPosition, "Target");
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    Engine::Random::InitState(4);
    self->bodyCharacterController->SetRequestVelocity({3, 0, 0});  // left over from elsewhere

    a.Steps(2);  // the body takes up the old request once more before the AI's stop reaches it
    const Vector3 stoppedAt = Position(self);
    for (int frame = 0; frame < 25; ++frame) {
        a.Step();
        ASSERT_EQ(Velocity(self), Vector3::Zero()) << "frame " << frame;
        ASSERT_FLOAT_EQ(ai->navPath.LastChangeTime, Engine::Time::GameTime()) << "frame " << frame;
        ASSERT_EQ(ai->navPath.status, c.expectedStatus) << "frame " << frame;
    }
    EXPECT_EQ(StateName(*ai), "AS_ATTACK");
    EXPECT_LT(Flat(Position(self), stoppedAt), 1e-3f);
    EXPECT_TRUE(a.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AINoCompletePath,
                         ::testing::Values(
                             // Two floors with a gap between them: the path only reaches the near edge.
                             NoPathCase{"target_across_a_gap",
                                        [](AIArena& a) {
                                            a.Floor(-6, 0, 8, 10);
                                            a.Floor(6, 0, 8, 10);
                                        },
                                        {-6, 0, 0},
                                        {6, 0, 0},
                                        Status::Partial},
                             // The AI's own character stands off the mesh: no path at all.
                             NoPathCase{"self_off_the_mesh",
                                        [](AIArena& a) { a.Floor(10, 0, 10, 10); },
                                        {-10, 0, 0},
                                        {10, 0, 0},
                                        Status::NotReady}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AITesting
