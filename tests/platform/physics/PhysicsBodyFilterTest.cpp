// Bodies that ignore other bodies (collidesWithBodies off): they pass through bodies and bodies
// through them, with no contact, yet walls still hold them and static triggers still meet them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

constexpr float kSlop = 0.02f;

// A runner at 4 units/s toward a resting body 3 units ahead; which of the two ignores bodies is
// the case's choice.
struct FilterCase {
    const char* name;
    bool runnerCollides;
    bool standingCollides;
    bool meet;
};

class PhysicsBodyFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PhysicsBodyFilter, OnlyBodiesThatBothCollideMeet) {
    const FilterCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* runner = MakeAt(world, "runner", {0, 0, 0});
    AddSphere(runner, 0.5f);
    runner->AddComponent<ContactLog>(lines, "runner");
    Rigidbody* runnerBody = AddBody(runner);
    runnerBody->collidesWithBodies = c.runnerCollides;
    SceneObject* standing = MakeAt(world, "standing", {3, 0, 0});
    AddSphere(standing, 0.5f);
    standing->AddComponent<ContactLog>(lines, "standing");
    AddBody(standing)->SetCollidesWithBodies(c.standingCollides);
    runnerBody->SetVelocity({4, 0, 0});
    world.Steps(100, kStep);  // 2 s: 8 units on its own

    const float runnerX = runner->GetTransform().Position().x;
    const float standingX = standing->GetTransform().Position().x;
    if (c.meet) {
        EXPECT_GT(standingX, 3.5f);                    // pushed on
        EXPECT_LT(runnerX, standingX - 1.0f + kSlop);  // never through it
        EXPECT_FALSE(lines.empty());
    } else {
        EXPECT_NEAR(runnerX, 8.0f, 1e-3f);  // straight through
        EXPECT_EQ(standing->GetTransform().Position(), Vector3(3, 0, 0));
        EXPECT_TRUE(lines.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsBodyFilter,
                         ::testing::Values(FilterCase{"both_collide", true, true, true},
                                           FilterCase{"runner_ignores_bodies", false, true, false},
                                           FilterCase{"standing_ignores_bodies", true, false, false},
                                           FilterCase{"neither_collides", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBodyFilter, WallsStillStopABodyThatIgnoresBodies) {
    TestWorld world;
    MakeWall(world, "wall", {5, 0, 0}, {0.2f, 1, 4});
    SceneObject* o = world.Make("ball");
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    body->SetCollidesWithBodies(false);
    body->SetVelocity({6, 0, 0});
    world.Steps(50, kStep);
    EXPECT_NEAR(o->GetTransform().Position().x, 5.0f - 0.1f - 0.5f, kSlop);
}

// Projectiles are static triggers moved by their transform: they still find such a body.
TEST(PhysicsBodyFilter, StaticTriggersStillMeetABodyThatIgnoresBodies) {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* o = MakeAt(world, "target", {3, 0, 0});
    AddSphere(o, 0.5f);
    AddBody(o)->SetCollidesWithBodies(false);
    SceneObject* shot = world.Make("shot");
    AddSphere(shot, 0.1f, true);
    shot->AddComponent<ContactLog>(lines, "shot");
    shot->AddComponent<Mover>()->velocity = {50, 0, 0};
    world.Steps(10, kStep);
    EXPECT_EQ(lines, std::vector<std::string>{"shot trigger target"});
}

// Switched back on where it lies on top of another body, the two are pushed apart: a body never
// stays inside another once it collides again.
TEST(PhysicsBodyFilter, SwitchedBackOnInsideAnotherBodyTheyPartAndMeetAgain) {
    TestWorld world;
    SceneObject* a = MakeAt(world, "a", {0, 0, 0});
    AddSphere(a, 0.5f);
    Rigidbody* ghost = AddBody(a);
    ghost->SetCollidesWithBodies(false);
    SceneObject* b = MakeAt(world, "b", {0.4f, 0, 0});
    AddSphere(b, 0.5f);
    AddBody(b);
    world.Steps(10, kStep);
    EXPECT_EQ(b->GetTransform().Position(), Vector3(0.4f, 0, 0));  // overlapping, untouched

    ghost->SetCollidesWithBodies(true);
    EXPECT_TRUE(ghost->collidesWithBodies);
    world.Steps(50, kStep);
    EXPECT_GE(Vector3::Distance(a->GetTransform().Position(), b->GetTransform().Position()), 1.0f - kSlop);
}

TEST(PhysicsBodyFilter, TheFieldTakesEffectAtTheNextStep) {
    TestWorld world;
    SceneObject* runner = MakeAt(world, "runner", {0, 0, 0});
    AddSphere(runner, 0.5f);
    Rigidbody* body = AddBody(runner);
    SceneObject* standing = MakeAt(world, "standing", {3, 0, 0});
    AddSphere(standing, 0.5f);
    AddBody(standing);
    body->SetVelocity({4, 0, 0});
    world.Step(kStep);
    body->collidesWithBodies = false;
    world.Steps(99, kStep);
    EXPECT_NEAR(runner->GetTransform().Position().x, 8.0f, 1e-3f);
    EXPECT_EQ(standing->GetTransform().Position(), Vector3(3, 0, 0));
}

}  // namespace
}  // namespace Engine::Testing
