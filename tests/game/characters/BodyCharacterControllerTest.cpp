// BodyCharacterController: the requested velocity becomes the body's, whatever its mass; the body
// stays on the ground plane; switching it off makes it kinematic.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

using Engine::CollisionDetectionMode;

// Checks how a requested velocity reaches a physics body through its controller. Mover builds one
// sphere body with a controller in a CombatScene and steps the world once before a test begins.
// The tests then set a request, step 0.02 s at a time and read back velocity, height or switch
// state. The table varies mass and starting motion; the later tests cover the ground plane and the
// two ways of switching the controller off.
struct Mover {
    CombatScene scene;
    SceneObject* object = scene.world.Make("Mover", scene.arena);
    // Members are initialised in declaration order, and each initialiser uses one above it: the
    // object needs the scene's world, the body needs the object.
    Engine::Rigidbody* body = object->AddComponent<Engine::Rigidbody>();
    BodyCharacterController* controller = nullptr;

    explicit Mover(float mass = 1.0f) {
        object->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
        body->mass = mass;
        controller = object->AddComponent<BodyCharacterController>();
        controller->body = body;
        scene.world.Step(0.02);
    }
};

struct VelocityCase {
    const char* name;
    float mass;
    Vector3 sliding;  // the body's velocity before the tick
    Vector3 request;
    Vector3 expected;
};

class BodyVelocity : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(BodyVelocity, RequestBecomesTheBodyVelocityInOneTick) {
    const VelocityCase& c = GetParam();
    Mover m(c.mass);
    m.body->SetVelocity(c.sliding);
    m.controller->SetVelocity(c.request);
    // The request is reported back whole, even its vertical part: {1, 5, 0} reads as {1, 5, 0}
    // here, while the body ends at {1, 0, 0}.
    EXPECT_EQ(m.controller->RequestVelocity(), c.request);
    m.scene.world.Step(0.02);
    EXPECT_LT(Vector3::Distance(m.body->Velocity(), c.expected), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyVelocity,
                         ::testing::Values(VelocityCase{"from_rest", 1.0f, {}, {2, 0, 1}, {2, 0, 1}},
                                           VelocityCase{"heavy_body", 25.0f, {}, {2, 0, 1}, {2, 0, 1}},
                                           VelocityCase{"turning", 1.0f, {0, 0, 3}, {-3, 0, 0}, {-3, 0, 0}},
                                           VelocityCase{"zero_request_stops", 1.0f, {3, 0, 0}, {}, {}},
                                           VelocityCase{
                                               "vertical_part_dropped", 1.0f, {}, {1, 5, 0}, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BodyPlane, PutBackAtHeightZeroEveryTick) {
    Mover m;
    m.controller->SetVelocity({0, 3, 1});
    m.object->GetTransform().SetPosition({1, 1.5f, 2});
    m.scene.world.Step(0.02);
    EXPECT_EQ(m.object->GetTransform().Position().y, 0.0f);
    m.scene.world.Steps(5, 0.02);
    EXPECT_EQ(m.object->GetTransform().Position().y, 0.0f);
    // Six ticks of 0.02 s at 1 unit per second carry it from 2 to about 2.12, so 2.05 leaves some
    // slack.
    EXPECT_GT(m.object->GetTransform().Position().z, 2.05f);  // and it kept moving
}

TEST(BodySwitch, OffIsKinematicAndNeverMovingOnIsDynamic) {
    Mover m;
    m.controller->SetVelocity({2, 0, 0});
    m.scene.world.Step(0.02);
    EXPECT_TRUE(m.controller->IsMoving());

    m.controller->SetActive(false);
    EXPECT_FALSE(m.controller->IsEnabled());
    EXPECT_TRUE(m.body->isKinematic);
    EXPECT_EQ(m.body->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_FALSE(m.controller->IsMoving());

    m.controller->SetActive(true);
    EXPECT_TRUE(m.controller->IsEnabled());
    EXPECT_FALSE(m.body->isKinematic);
    EXPECT_EQ(m.body->collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
    m.scene.world.Step(0.02);
    // No new SetVelocity call was made: the earlier request survives the off and on switch.
    EXPECT_TRUE(m.controller->IsMoving());
}

TEST(BodySwitch, DisabledControllerLeavesTheBodyToThePhysics) {
    Mover m;
    m.controller->SetVelocity({2, 0, 0});
    m.scene.world.Step(0.02);
    m.controller->SetEnabled(false);  // what a death does
    m.controller->SetVelocity({});
    m.scene.world.Steps(3, 0.02);
    // The zero request would have stopped an enabled controller's body within one tick.
    EXPECT_LT(Vector3::Distance(m.body->Velocity(), {2, 0, 0}), 1e-4f);  // no command: it slides on
    EXPECT_FALSE(m.controller->IsMoving());
}

}  // namespace
}  // namespace CombatTesting
