// Bodies on the plane: velocity, impulses, mass, walls, kinematic moves, transform pushes,
// rotation and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

// Checks how rigid bodies move and meet by building a small TestWorld, stepping it a fixed number
// of times with kStep and comparing the transforms with figures worked out by hand. Those figures
// take kStep as 0.02 s, so a changed step length breaks many of them. The parameter structs hold
// the inputs and expected results that vary, while helpers from the fixtures header make the
// objects. Bodies are given their velocity or target before the steps run, and results are read
// back from the transform, the body or both. The last part runs a whole arena twice and compares
// hashes of the final positions.
constexpr float kSlop = 0.02f;  // how far Box2D lets shapes sink into each other

// A case lists only inputs; the test derives the end point itself, so a new row needs no expected
// value.
struct VelocityCase {
    const char* name;
    Vector3 velocity;
    Vector3 start;
};

class PhysicsVelocity : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(PhysicsVelocity, MovesByVelocityTimesTimeAndKeepsHeight) {
    const VelocityCase& c = GetParam();
    TestWorld world;
    SceneObject* o = MakeAt(world, "ball", c.start);
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    body->SetVelocity(c.velocity);
    world.Steps(25, kStep);  // 0.5 s

    // Height comes from the start alone: diagonal_with_height goes from (-3, 1.25, 0) by (0.75, 0,
    // 1.25) to (-2.25, 1.25, 1.25), and its vertical speed of 9 adds nothing.
    Vector3 expected = c.start + Vector3(c.velocity.x, 0.0f, c.velocity.z) * 0.5f;
    Vector3 p = o->GetTransform().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, c.start.y);  // the world never touches heights
    // Body and transform must agree after a step, since callers read either one.
    EXPECT_NEAR(body->Position().x, p.x, 1e-5f);
    EXPECT_NEAR(body->Position().z, p.z, 1e-5f);
    EXPECT_EQ(body->Velocity().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsVelocity,
                         ::testing::Values(VelocityCase{"along_x", {3, 0, 0}, {0, 0, 0}},
                                           VelocityCase{"back_along_z_raised", {0, 0, -2}, {1, 0.7f, 4}},
                                           // The vertical part of a velocity is dropped.
                                           VelocityCase{
                                               "diagonal_with_height", {1.5f, 9, 2.5f}, {-3, 1.25f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The container is offset and turned by 90 degrees, so a world position written straight into the
// local one would land elsewhere. In world space the ball should just move 4 * 0.2 = 0.8 along z.
TEST(PhysicsVelocity, ChildBodyWritesBackThroughItsParent) {
    TestWorld world;
    SceneObject* container = MakeAt(world, "container", {10, 2, 0});
    container->GetTransform().SetLocalEulerAngles({0, 90, 0});
    SceneObject* o = MakeAt(world, "ball", {10, 2.5f, 0}, container);
    AddSphere(o, 0.5f);
    AddBody(o)->SetVelocity({0, 0, 4});
    world.Steps(10, kStep);  // 0.2 s
    Vector3 p = o->GetTransform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.8f, 1e-3f);
    EXPECT_NEAR(p.y, 2.5f, 1e-4f);
}

struct MassCase {
    float mass;
};

class PhysicsMass : public ::testing::TestWithParam<MassCase> {};

TEST_P(PhysicsMass, VelocityChangeIgnoresMass) {
    TestWorld world;
    SceneObject* o = world.Make("ball");
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    // The field is written after the body was added, so a step runs with this mass before the
    // velocity changes are made.
    body->mass = GetParam().mass;
    world.Step(kStep);
    // The two changes add up and show at once, with no step between them and the reads: x is 2 + 2
    // = 4, z stays -1, and the vertical 5 is dropped. The result is the same for each mass in the
    // list.
    body->AddVelocityChange({2, 5, -1});
    body->AddVelocityChange({2, 0, 0});
    EXPECT_FLOAT_EQ(body->Velocity().x, 4.0f);
    EXPECT_FLOAT_EQ(body->Velocity().z, -1.0f);
    EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);
}

// Two equal circles, no bounce: the struck body leaves with m1 v / (m1 + m2) along the line.
TEST_P(PhysicsMass, HeadOnHitSharesMomentumByMassSetting) {
    const float m2 = GetParam().mass;
    TestWorld world;
    SceneObject* a = MakeAt(world, "a", {0, 0, 0});
    AddSphere(a, 0.5f);
    Rigidbody* ba = AddBody(a);
    SceneObject* b = MakeAt(world, "b", {3, 0, 0});
    AddSphere(b, 0.5f);
    Rigidbody* bb = AddBody(b);
    bb->mass = m2;
    ba->SetVelocity({4, 0, 0});
    // The centres start 3 apart and the circles touch at 1, so the gap of 2 closes in 0.5 s, or 25
    // steps. The other 25 leave time for the hit to settle before the velocities are read.
    world.Steps(50, kStep);
    // Body a keeps its default mass, which the formula takes as 1. With m2 = 9 both should end
    // near 4 / 10 = 0.4, and with m2 = 1 near 2.
    float shared = 4.0f / (1.0f + m2);
    EXPECT_NEAR(bb->Velocity().x, shared, 0.05f);
    EXPECT_NEAR(ba->Velocity().x, shared, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Masses, PhysicsMass,
                         ::testing::Values(MassCase{0.5f}, MassCase{1.0f}, MassCase{9.0f}));

TEST(PhysicsMass, InvalidSettingsAreRefusedWhenTheBodyJoins) {
    TestWorld world;
    SceneObject* o = world.Make("broken");
    // The object is inactive while the component is added, so the bad mass is already set when the
    // body tries to join on activation. Adding it to an active object would let it join before the
    // mass is written.
    o->SetActive(false);
    Rigidbody* body = o->AddComponent<Rigidbody>();
    body->mass = 0.0f;
    o->SetActive(true);
    EXPECT_FALSE(body->IsSimulated());
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("mass must be greater than 0"), std::string::npos);
}

// Size and scale multiply, so the scaled_box row gets the same 0.2 by 4 wall from a unit box as
// thin_box gets from its size.
struct WallCase {
    const char* name;
    Vector3 wallSize;
    float wallYaw;
    Vector3 wallScale;
    float speed;
    CollisionDetectionMode mode;
};

class PhysicsWall : public ::testing::TestWithParam<WallCase> {};

// The wall's near face is 0.1 before x = 5 in every case: thin in x by size, by a turn of a box
// thin in z, or by scale.
TEST_P(PhysicsWall, DynamicBodyStopsAtStaticBox) {
    const WallCase& c = GetParam();
    TestWorld world;
    SceneObject* wall = MakeWall(world, "wall", {5, 0, 0}, c.wallSize);
    wall->GetTransform().SetLocalEulerAngles({0, c.wallYaw, 0});
    wall->GetTransform().SetLocalScale(c.wallScale);
    SceneObject* o = world.Make("ball");
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    // Discrete mode is enough here even at 200 units per second, because the wall is static.
    // PhysicsBullet covers the case where the obstacle is a body and the mode matters.
    body->collisionDetectionMode = c.mode;
    body->SetVelocity({c.speed, 0, 0});
    // One second at the slowest speed, 5, would carry the ball to x = 5, past its resting place at
    // 5 - 0.1 - 0.5 = 4.4. The lower bound below therefore also fails if the ball never arrives.
    world.Steps(50, kStep);
    float x = o->GetTransform().Position().x;
    EXPECT_LE(x, 5.0f - 0.1f - 0.5f + kSlop);
    EXPECT_GE(x, 5.0f - 0.1f - 0.5f - kSlop);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, PhysicsWall,
    ::testing::Values(
        WallCase{"thin_box", {0.2f, 1, 4}, 0, {1, 1, 1}, 5, CollisionDetectionMode::Discrete},
        WallCase{"turned_box", {4, 1, 0.2f}, 90, {1, 1, 1}, 5, CollisionDetectionMode::Discrete},
        WallCase{"scaled_box", {1, 1, 1}, 0, {0.2f, 1, 4}, 5, CollisionDetectionMode::Discrete},
        // 4 units per step against a 0.2 wall.
        WallCase{"very_fast", {0.2f, 1, 4}, 0, {1, 1, 1}, 200, CollisionDetectionMode::Discrete},
        WallCase{
            "very_fast_bullet", {0.2f, 1, 4}, 0, {1, 1, 1}, 200, CollisionDetectionMode::ContinuousDynamic}),
    [](const auto& info) { return std::string(info.param.name); });

// The stops flag means that the bullet is still on the near side of the plate after the last step.
struct BulletCase {
    const char* name;
    CollisionDetectionMode mode;
    bool stops;
};

class PhysicsBullet : public ::testing::TestWithParam<BulletCase> {};

// 3 units per step against a 0.1 plate that is itself a body: only bullets are swept against it.
TEST_P(PhysicsBullet, OnlyBulletModesStopAtAThinMovingBody) {
    const BulletCase& c = GetParam();
    TestWorld world;
    SceneObject* plate = MakeAt(world, "plate", {5, 0, 0});
    AddBox(plate, {0.1f, 1, 4});
    // The large mass keeps the plate almost still when hit, so comparing the two x positions tells
    // stopped from passed.
    AddBody(plate)->mass = 1000.0f;
    SceneObject* o = world.Make("bullet");
    AddSphere(o, 0.05f);
    Rigidbody* body = AddBody(o);
    body->SetCollisionDetectionMode(c.mode);
    // Unswept, the bullet is at x = 3 and then 6 after the first two steps. It touches the plate
    // only between 4.9 and 5.1, so neither position overlaps and a plain end-of-step test misses
    // it.
    body->SetVelocity({150, 0, 0});
    world.Steps(5, kStep);
    EXPECT_EQ(o->GetTransform().Position().x < plate->GetTransform().Position().x, c.stops);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsBullet,
    ::testing::Values(BulletCase{"discrete", CollisionDetectionMode::Discrete, false},
                      BulletCase{"continuous", CollisionDetectionMode::Continuous, false},
                      BulletCase{"speculative", CollisionDetectionMode::ContinuousSpeculative, true},
                      BulletCase{"continuous_dynamic", CollisionDetectionMode::ContinuousDynamic, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic box driven by MovePosition each tick.
class KinematicDriver : public Behaviour {
public:
    // Must be set before the first step, as FixedUpdate uses it without a null check.
    Rigidbody* body = nullptr;
    Vector3 step;

protected:
    // The target is counted from where the body is now, so the moves add up tick by tick: 30 ticks
    // of 0.1 end at x = 3.
    void FixedUpdate() override { body->MovePosition(body->Position() + step); }
};

// The pusher's expected end is perTick * ticks: 3.0 when walking and 4.5 when dashing.
struct PushCase {
    const char* name;
    float perTick;
    int ticks;
};

class PhysicsKinematicPush : public ::testing::TestWithParam<PushCase> {};

// The kinematic box travels during the step rather than jumping, so even a fast one pushes a
// small ball ahead of it instead of landing on it.
TEST_P(PhysicsKinematicPush, MovePositionPushesDynamicBodiesAndLandsOnTarget) {
    const PushCase& c = GetParam();
    TestWorld world;
    SceneObject* pusher = MakeAt(world, "pusher", {0, 0.3f, 0});
    AddBox(pusher, {1, 1, 1});
    Rigidbody* pusherBody = AddBody(pusher, true);
    auto* driver = pusher->AddComponent<KinematicDriver>();
    driver->body = pusherBody;
    driver->step = {c.perTick, 0, 0};
    // The box's front is at 0.5 and the ball's near side at 1.35. A dash of 0.9 brings the front
    // to 1.4, so contact comes within the first tick.
    SceneObject* ball = MakeAt(world, "ball", {1.6f, 0, 0});
    AddSphere(ball, 0.25f);
    AddBody(ball);

    world.Steps(c.ticks, kStep);
    Vector3 p = pusher->GetTransform().Position();
    EXPECT_NEAR(p.x, c.perTick * c.ticks, 1e-4f);  // not held back by what it pushes
    EXPECT_NEAR(p.y, 0.3f, 1e-6f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
    Vector3 b = ball->GetTransform().Position();
    // 0.75 is the box's half width of 0.5 plus the ball's radius of 0.25. After the walk to 3.0
    // the ball must be at 3.73 or beyond, which fails if the box has run over it.
    EXPECT_GE(b.x, p.x + 0.75f - kSlop);
    EXPECT_NEAR(b.z, 0.0f, 1e-3f);
    EXPECT_EQ(pusherBody->Velocity().x, 0.0f);  // kinematic bodies keep no velocity between steps
}

INSTANTIATE_TEST_SUITE_P(Speeds, PhysicsKinematicPush,
                         ::testing::Values(PushCase{"walking", 0.1f, 30}, PushCase{"dashing", 0.9f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsKinematic, IgnoresVelocityUntilMadeDynamic) {
    TestWorld world;
    SceneObject* o = world.Make("body");
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o, true);
    body->SetVelocity({5, 0, 0});
    world.Steps(10, kStep);
    EXPECT_EQ(o->GetTransform().Position().x, 0.0f);
    body->SetKinematic(false);
    // The velocity is set again after the switch, so the test does not depend on what became of
    // the one given while kinematic. Ten steps at 5 units per second then cover 1.0.
    body->SetVelocity({5, 0, 0});
    world.Steps(10, kStep);
    EXPECT_NEAR(o->GetTransform().Position().x, 1.0f, 1e-3f);
    body->SetKinematic(true);
    EXPECT_EQ(body->Velocity().x, 0.0f);
}

// The character's height fix: a dynamic body put back to y = 0 keeps its plane motion.
TEST(PhysicsKinematic, DynamicMovePositionPlacesAtOnceAndKeepsVelocity) {
    TestWorld world;
    SceneObject* o = MakeAt(world, "body", {1, 0.4f, 2});
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    body->SetVelocity({1, 0, 0});
    // No step has run yet, so the checks right below show that a dynamic body is placed during the
    // call, unlike a kinematic one, which travels in the next step.
    body->MovePosition({1, 0, 2});
    EXPECT_EQ(o->GetTransform().Position().y, 0.0f);
    EXPECT_EQ(body->Position().y, 0.0f);
    world.Steps(5, kStep);
    // Five steps at the kept speed of 1 add 0.1 to the x of 1 that the move asked for.
    EXPECT_NEAR(o->GetTransform().Position().x, 1.1f, 1e-4f);
    EXPECT_EQ(o->GetTransform().Position().y, 0.0f);
}

// Both distances end at the wall's near face, 0.1 before its centre: 3 - 0.1 = 2.9 at the new
// place and 10 - 0.1 = 9.9 at the old one.
struct SyncCase {
    const char* name;
    bool autoSync;
    float distanceBeforeStep;  // where a ray sees the wall right after its transform moved
};

class PhysicsTransformPush : public ::testing::TestWithParam<SyncCase> {};

TEST_P(PhysicsTransformPush, MovedStaticColliderIsInPlaceForTheNextStep) {
    const SyncCase& c = GetParam();
    TestWorld world;
    Physics(world).SetAutoSyncTransforms(c.autoSync);
    SceneObject* wall = MakeWall(world, "wall", {10, 0, 0}, {0.2f, 1, 4});
    SceneObject* o = world.Make("ball");
    AddSphere(o, 0.5f);
    AddBody(o)->SetVelocity({5, 0, 0});
    world.Step(kStep);

    wall->GetTransform().SetPosition({3, 0, 0});
    RaycastHit hit;
    // The ray starts inside the ball, which is still around the origin, so the expected distance
    // also relies on the ray passing over a shape it starts in.
    ASSERT_TRUE(Physics(world).Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_NEAR(hit.distance, c.distanceBeforeStep, 1e-3f);

    // With auto sync off, the step itself has to pick up the moved wall. A ball that met nothing
    // would reach about 5.1, well past the limit of 2.42.
    world.Steps(50, kStep);
    EXPECT_LE(o->GetTransform().Position().x, 3.0f - 0.1f - 0.5f + kSlop);
}

INSTANTIATE_TEST_SUITE_P(Switch, PhysicsTransformPush,
                         ::testing::Values(SyncCase{"auto_sync", true, 2.9f},
                                           // Off: a query before the step still sees the old place.
                                           SyncCase{"no_auto_sync", false, 9.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTransformPush, DynamicBodyPlacedByItsTransformIsTeleported) {
    TestWorld world;
    SceneObject* o = world.Make("body");
    AddSphere(o, 0.5f);
    Rigidbody* body = AddBody(o);
    body->SetVelocity({1, 0, 0});
    world.Step(kStep);
    // Replaces whatever the first step did to the position. The next step starts from here with
    // the velocity kept, so x becomes -4 + 1 * 0.02 = -3.98.
    o->GetTransform().SetPosition({-4, 0, 6});
    world.Step(kStep);
    EXPECT_NEAR(o->GetTransform().Position().x, -3.98f, 1e-4f);
    EXPECT_NEAR(o->GetTransform().Position().z, 6.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

struct SpinCase {
    const char* name;
    bool freezeRotation;
    bool expectTurn;
};

class PhysicsRotation : public ::testing::TestWithParam<SpinCase> {};

// A ball strikes a box off its centre: only a box free to turn turns, and its transform shows it.
TEST_P(PhysicsRotation, FreezeRotationKeepsTheTransformsTurn) {
    const SpinCase& c = GetParam();
    TestWorld world;
    SceneObject* box = MakeAt(world, "box", {3, 0, 0});
    box->GetTransform().SetLocalEulerAngles({0, 30, 0});
    AddBox(box, {0.5f, 1, 3});
    Rigidbody* boxBody = AddBody(box);
    // Set before the first step, so the box is already frozen when the ball reaches it.
    boxBody->freezeRotation = c.freezeRotation;
    // The ball travels along z = 1 while the box's centre is at z = 0, which gives the hit a lever
    // arm. A ball at z = 0 would be a much weaker test of turning.
    SceneObject* ball = MakeAt(world, "ball", {0, 0, 1});
    AddSphere(ball, 0.3f);
    AddBody(ball)->SetVelocity({6, 0, 0});
    world.Steps(40, kStep);
    float yaw = PlanePose::YawDegrees(box->GetTransform().Rotation());
    if (c.expectTurn)
        EXPECT_GT(std::abs(yaw - 30.0f), 1.0f);
    else
        EXPECT_NEAR(yaw, 30.0f, 1e-3f);
    EXPECT_GT(box->GetTransform().Position().x, 3.05f);  // it was hit either way
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRotation,
                         ::testing::Values(SpinCase{"frozen", true, false}, SpinCase{"free", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An arena of walls and bouncing bodies; the hash covers every position bit.
std::uint64_t RunArena(int bodies, int steps, int* collisions) {
    TestWorld world;
    std::vector<std::string> lines;
    // The walls are 20.4 long, reaching 10.2 each way, so they overlap at the corners and leave no
    // gap for a body to escape through.
    MakeWall(world, "north", {0, 0, 10}, {20.4f, 1, 0.2f});
    MakeWall(world, "south", {0, 0, -10}, {20.4f, 1, 0.2f});
    MakeWall(world, "east", {10, 0, 0}, {0.2f, 1, 20.4f});
    MakeWall(world, "west", {-10, 0, 0}, {0.2f, 1, 20.4f});
    std::vector<SceneObject*> made;
    for (int i = 0; i < bodies; ++i) {
        // Rows of nine, 2 apart, so circles of radius 0.4 start clear of each other. Body 10
        // stands at (-6, 0, -6).
        SceneObject* o =
            MakeAt(world, "b" + std::to_string(i), {-8.0f + 2.0f * (i % 9), 0, -8.0f + 2.0f * (i / 9)});
        AddSphere(o, 0.4f);
        o->AddComponent<ContactLog>(lines, "b");
        Rigidbody* body = AddBody(o);
        // The remainders spread the directions in a repeatable way, with x from -5 to 5 and z from
        // -6 to 6. Body 3 gets 21 % 11 - 5 = 5 and 15 % 13 - 6 = -4.
        body->SetVelocity(
            {static_cast<float>((i * 7) % 11) - 5.0f, 0, static_cast<float>((i * 5) % 13) - 6.0f});
        made.push_back(o);
    }
    world.Steps(steps, kStep);
    std::uint64_t hash = 1469598103934665603ull;
    for (SceneObject* o : made) {
        Vector3 p = o->GetTransform().Position();
        // Height is left out, as the bodies move only on the plane. Copying the raw bits makes
        // even a last-digit difference count, where a tolerance would hide it. Bodies are visited
        // in creation order, which the hash depends on.
        for (float v : {p.x, p.z}) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    *collisions = static_cast<int>(lines.size());
    // The collision count is the number of lines logged by the bodies, not of distinct contacts;
    // the walls carry no log of their own.
    return hash;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSamePositions) {
    // contactsC is never checked; RunArena just needs somewhere to write its count.
    int contactsA = 0, contactsB = 0, contactsC = 0;
    std::uint64_t a = RunArena(30, 200, &contactsA);
    std::uint64_t b = RunArena(30, 200, &contactsB);
    EXPECT_EQ(a, b);
    EXPECT_EQ(contactsA, contactsB);
    EXPECT_GT(contactsA, 30);  // the run really had bodies meeting walls and each other
    // And the hash does see a difference in the inputs.
    EXPECT_NE(RunArena(29, 200, &contactsC), a);
}

}  // namespace
}  // namespace Engine::Testing
