// Ground friction: a body left to itself slides to rest, whatever its mass; a body whose velocity
// is set every tick moves exactly as asked, as if there were no friction at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

constexpr float kStepF = static_cast<float>(kStep);

/// Sets its body's velocity every physics tick while driving, like a character's motor.
class Drive : public Behaviour {
public:
    Rigidbody* body = nullptr;
    Vector3 velocity;
    bool byChange = false;  // through AddVelocityChange instead of SetVelocity
    bool driving = true;

protected:
    void FixedUpdate() override {
        if (!driving) return;
        if (byChange)
            body->AddVelocityChange(velocity - body->Velocity());
        else
            body->SetVelocity(velocity);
    }
};

struct Ball {
    SceneObject* object;
    Rigidbody* body;
    Drive* drive;
};

Ball MakeBall(TestWorld& world, const std::string& name, Vector3 at, float friction, float mass = 1.0f) {
    SceneObject* o = MakeAt(world, name, at);
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    body->groundFriction = friction;
    body->mass = mass;
    auto* drive = o->AddComponent<Drive>();
    drive->body = body;
    drive->driving = false;
    return {o, body, drive};
}

struct RestCase {
    const char* name;
    float friction;
    float mass;
    Vector3 velocity;
    int drivenTicks;  // driven this long first (0: given the velocity once, then left)
};

class PhysicsFrictionRest : public ::testing::TestWithParam<RestCase> {};

// Left alone at speed v, the body slows by friction x g: it stops after about v / (friction g)
// seconds and v^2 / (2 friction g) units, plus the step in which its velocity was still set.
TEST_P(PhysicsFrictionRest, ABodyLeftToItselfStopsWithinTheFrictionDistance) {
    const RestCase& c = GetParam();
    TestWorld world;
    Ball ball = MakeBall(world, "ball", {1, 0.4f, -2}, c.friction, c.mass);
    ball.drive->velocity = c.velocity;
    if (c.drivenTicks > 0) {
        ball.drive->driving = true;
        world.Steps(c.drivenTicks, kStep);
        ball.drive->driving = false;
    } else {
        ball.body->SetVelocity(c.velocity);
    }
    const Vector3 released = ball.object->GetTransform().Position();
    const float speed = c.velocity.Magnitude();
    const float deceleration = c.friction * PhysicsWorld::kGravity;
    const float restTime = speed / deceleration;

    int ticks = 0;
    while (ball.body->Velocity().SqrMagnitude() > 0.0f && ticks < 1000) {
        world.Step(kStep);
        ++ticks;
    }
    // Rounding may leave a crumb of speed for one more step.
    EXPECT_LE(ticks * kStepF, restTime + 3.0f * kStepF);
    EXPECT_GE(ticks * kStepF, restTime - 2.0f * kStepF);
    const Vector3 rest = ball.object->GetTransform().Position();
    const float slid = Vector3::Distance(rest, released);
    const float expected = speed * speed / (2.0f * deceleration);
    EXPECT_GE(slid, expected - 0.05f);
    EXPECT_LE(slid, expected + speed * kStepF + 0.05f);
    // Along its own line, and it stays where it stopped.
    EXPECT_LT(Vector3::Distance((rest - released).Normalized(), c.velocity.Normalized()), 1e-3f);
    world.Steps(50, kStep);
    EXPECT_EQ(ball.object->GetTransform().Position(), rest);
    EXPECT_EQ(rest.y, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFrictionRest,
                         ::testing::Values(RestCase{"running_fighter", 1.0f, 1.0f, {4.8f, 0, 0}, 0},
                                           RestCase{"heavy_body_same_distance", 1.0f, 40.0f, {4.8f, 0, 0}, 0},
                                           RestCase{"slippery", 0.2f, 1.0f, {0, 0, -3}, 0},
                                           RestCase{
                                               "diagonal_after_being_driven", 0.8f, 2.0f, {3, 0, 4}, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsFriction, WithoutFrictionABodySlidesOnAtFullSpeed) {
    TestWorld world;
    Ball ball = MakeBall(world, "ball", {0, 0, 0}, 0.0f);
    ball.body->SetVelocity({4, 0, 0});
    world.Steps(100, kStep);  // 2 s
    EXPECT_NEAR(ball.object->GetTransform().Position().x, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ball.body->Velocity().x, 4.0f);
}

struct DriveCase {
    const char* name;
    float friction;
    bool byChange;
};

class PhysicsFrictionDriven : public ::testing::TestWithParam<DriveCase> {};

struct DriveRun {
    Vector3 position;
    Vector3 velocity;
};

// 2 s of a ball driven at velocity every tick.
DriveRun Driven(float friction, bool byChange, Vector3 velocity) {
    TestWorld world;
    Ball ball = MakeBall(world, "ball", {0, 0, 10}, friction);
    ball.drive->velocity = velocity;
    ball.drive->byChange = byChange;
    ball.drive->driving = true;
    world.Steps(100, kStep);
    return {ball.object->GetTransform().Position(), ball.body->Velocity()};
}

// The motor's velocity is what the body moves at: the same place and speed as without friction.
TEST_P(PhysicsFrictionDriven, ABodyDrivenEveryTickKeepsItsSpeed) {
    const DriveCase& c = GetParam();
    const Vector3 velocity{4.8f, 0, -1.5f};
    const DriveRun reference = Driven(0.0f, c.byChange, velocity);
    const DriveRun driven = Driven(c.friction, c.byChange, velocity);
    EXPECT_NEAR(driven.position.x, velocity.x * 2.0f, 1e-3f);
    EXPECT_NEAR(driven.position.z, 10.0f + velocity.z * 2.0f, 1e-3f);
    EXPECT_EQ(driven.position, reference.position);
    EXPECT_EQ(driven.velocity, velocity);
    EXPECT_EQ(reference.velocity, velocity);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFrictionDriven,
                         ::testing::Values(DriveCase{"rough_set_velocity", 1.0f, false},
                                           DriveCase{"very_rough_velocity_change", 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box knocked off its centre turns; friction stops the turn as well as the slide.
TEST(PhysicsFriction, AKnockedBoxStopsTurning) {
    TestWorld world;
    SceneObject* box = MakeAt(world, "box", {3, 0, 0});
    AddBox(box, {0.5f, 1, 3});
    Rigidbody* boxBody = AddBody(box);
    boxBody->freezeRotation = false;
    boxBody->groundFriction = 1.0f;
    SceneObject* ball = MakeAt(world, "ball", {0, 0, 1});
    AddSphere(ball, 0.3f);
    AddBody(ball)->SetVelocity({12, 0, 0});
    world.Steps(20, kStep);
    const float knocked = PlanePose::YawDegrees(box->GetTransform().Rotation());
    ASSERT_GT(std::abs(knocked), 0.5f);  // the hit did turn it
    world.Steps(150, kStep);
    const Quaternion settled = box->GetTransform().Rotation();
    const Vector3 at = box->GetTransform().Position();
    world.Steps(50, kStep);
    EXPECT_NEAR(PlanePose::YawDegrees(box->GetTransform().Rotation()), PlanePose::YawDegrees(settled), 1e-4f);
    EXPECT_EQ(box->GetTransform().Position(), at);
}

TEST(PhysicsFriction, NegativeFrictionIsRefusedWhenTheBodyJoins) {
    TestWorld world;
    SceneObject* o = world.Make("broken");
    o->SetActive(false);
    Rigidbody* body = o->AddComponent<Rigidbody>();
    body->groundFriction = -0.5f;
    o->SetActive(true);
    EXPECT_FALSE(body->IsSimulated());
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("groundFriction must be 0 or more"), std::string::npos);
}

// Written at run time, a friction takes effect at the next step; a bad one keeps the last good.
TEST(PhysicsFriction, ChangedAtRunTime) {
    TestWorld world;
    Ball ball = MakeBall(world, "ball", {0, 0, 0}, 0.0f);
    ball.body->SetVelocity({5, 0, 0});
    world.Steps(5, kStep);
    EXPECT_FLOAT_EQ(ball.body->Velocity().x, 5.0f);
    ball.body->groundFriction = 2.0f;
    world.Step(kStep);
    EXPECT_NEAR(ball.body->Velocity().x, 5.0f - 2.0f * PhysicsWorld::kGravity * kStepF, 1e-4f);
    ball.body->groundFriction = std::nanf("");
    world.Step(kStep);
    EXPECT_NEAR(ball.body->Velocity().x, 5.0f - 4.0f * PhysicsWorld::kGravity * kStepF, 1e-4f);
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
}  // namespace Engine::Testing
