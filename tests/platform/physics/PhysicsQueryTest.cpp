// Queries on the plane: rays and circle overlaps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A row along +x: a trigger zone at 2, a box at 4, a dynamic ball at 7; a box turned 45 degrees
// at (0, 0, 5).
struct QueryScene {
    // Destroyed with the scene; the tests use the object pointers only while it lives and never
    // delete the objects.
    TestWorld world;
    SceneObject* zone;
    SceneObject* box;
    SceneObject* ball;
    SceneObject* diamond;

    QueryScene() {
        zone = MakeAt(world, "zone", {2, 0, 0});
        // The last argument makes this box a trigger. It spans x 1.5 to 2.5, so it stands in front
        // of the box for a ray from the origin.
        AddBox(zone, {1, 1, 1}, true);
        box = MakeWall(world, "box", {4, 0, 0}, {1, 1, 1});
        ball = MakeAt(world, "ball", {7, 0, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball);
        diamond = MakeWall(world, "diamond", {0, 0, 5}, {1, 1, 1});
        // Turned about y, the unit box reaches sqrt(0.5), about 0.7071, from its centre along x
        // and z. Its pose is final before the one step below.
        diamond->GetTransform().SetLocalEulerAngles({0, 45, 0});
        world.Step(kStep);
    }
};

// One ray and the hit it should give. The direction need not have unit length, and distance and
// normal are not read when expected is empty.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool includeTriggers;
    const char* expected;  // object name, or "" for no hit
    float distance;
    Vector3 normal;
};

class PhysicsRaycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRaycast, FindsTheNearestCollider) {
    const RayCase& c = GetParam();
    QueryScene scene;
    RaycastHit hit;
    bool found = Physics(scene.world).Raycast(c.origin, c.direction, c.maxDistance, hit, c.includeTriggers);
    // An ASSERT, because after a wrong answer hit.collider could not be relied on below.
    ASSERT_EQ(found, std::string(c.expected) != "");
    if (!found) return;
    EXPECT_EQ(hit.collider->GetObjectName(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
    // Queries work on the xz plane, so the hit point keeps the height of the origin exactly,
    // whatever y the direction has.
    EXPECT_EQ(hit.point.y, c.origin.y);
    // The y part is dropped before normalising, since distance is measured on the plane: {10, 3,
    // 0} becomes {1, 0, 0}, and 3.5 along it from the origin gives x = 3.5.
    Vector3 along = Vector3(c.direction.x, 0, c.direction.z).Normalized() * hit.distance;
    EXPECT_NEAR(hit.point.x, c.origin.x + along.x, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.origin.z + along.z, 1e-3f);
    EXPECT_EQ(hit.rigidbody, hit.collider->AttachedRigidbody());
}

// An infinite reach is a valid argument, unlike a negative or NaN one.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The box at 4 has its near face at 3.5, so a reach of 3.4 misses it. The ball spans 6.5 to 7.5: a
// ray from 10 going back meets it after 2.5, and so does one starting at 4, because the collider
// around the origin is not reported. A vertical ray has no direction on the plane and hits
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsRaycast,
    ::testing::Values(
        RayCase{"skips_trigger", {0, 1, 0}, {1, 0, 0}, 20, false, "box", 3.5f, {-1, 0, 0}},
        RayCase{"includes_trigger", {0, 1, 0}, {1, 0, 0}, 20, true, "zone", 1.5f, {-1, 0, 0}},
        RayCase{"too_short", {0, 0, 0}, {1, 0, 0}, 3.4f, false, "", 0, {}},
        RayCase{"unnormalised_direction", {0, 0, 0}, {10, 3, 0}, 20, false, "box", 3.5f, {-1, 0, 0}},
        RayCase{"infinite_reach", {10, 0, 0}, {-1, 0, 0}, kInf, false, "ball", 2.5f, {1, 0, 0}},
        RayCase{"starts_inside_box", {4, 0, 0}, {1, 0, 0}, 20, false, "ball", 2.5f, {-1, 0, 0}},
        // The turned box shows a corner to a ray along z: at 5 - sqrt(0.5).
        RayCase{"turned_box_corner",
                {0, 0, 0},
                {0, 0, 1},
                20,
                false,
                "diamond",
                4.2929f,
                {-0.7071f, 0, -0.7071f}},
        RayCase{"vertical_direction", {0, 0, 0}, {0, 1, 0}, 20, false, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN has its own check because it compares false with every number, so a test for less than zero
// alone would let it through.
TEST(PhysicsRaycast, BadDistanceIsRefused) {
    QueryScene scene;
    RaycastHit hit;
    EXPECT_THROW((void)Physics(scene.world).Raycast({}, {1, 0, 0}, -1, hit), std::invalid_argument);
    EXPECT_THROW(
        (void)Physics(scene.world).Raycast({}, {1, 0, 0}, std::numeric_limits<float>::quiet_NaN(), hit),
        std::invalid_argument);
}

// One circle on the plane and the names of the colliders it should touch.
struct OverlapCase {
    const char* name;
    Vector3 center;
    float radius;
    bool includeTriggers;
    std::vector<std::string> expected;  // in the order the colliders joined
};

class PhysicsOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsOverlap, FindsTheCollidersTheCircleTouches) {
    const OverlapCase& c = GetParam();
    QueryScene scene;
    std::vector<std::string> names;
    for (Collider* collider : Physics(scene.world).OverlapCircle(c.center, c.radius, c.includeTriggers))
        names.push_back(collider->GetObjectName());
    // Comparing whole vectors checks the order and the count as well as the names, so a collider
    // reported twice would fail.
    EXPECT_EQ(names, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Circles, PhysicsOverlap,
    ::testing::Values(OverlapCase{"wide_without_triggers", {4, 0, 0}, 3.0f, false, {"box", "ball"}},
                      OverlapCase{"wide_with_triggers", {4, 0, 0}, 3.0f, true, {"zone", "box", "ball"}},
                      OverlapCase{"gap_between", {5.5f, 0, 0}, 0.9f, true, {}},
                      // Inside the turned box's bounding square but off the shape itself.
                      OverlapCase{"turned_box_missed", {0.6f, 0, 5.6f}, 0.05f, false, {}},
                      OverlapCase{"turned_box_hit", {0.6f, 0, 5.0f}, 0.05f, false, {"diamond"}},
                      OverlapCase{"point_inside", {7.2f, 0, 0.1f}, 0.0f, false, {"ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsOverlap, QueriesFollowBodiesAndRefuseBadRadius) {
    QueryScene scene;
    scene.ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    scene.world.Steps(10, kStep);  // the ball is now at z = 2
    PhysicsWorld& physics = Physics(scene.world);
    // The ball's near edge is now at z = 1.5, out of reach of a 0.4 circle at its old place. A
    // query still using the starting position would find it here.
    EXPECT_THAT(physics.OverlapCircle({7, 0, 0}, 0.4f), IsEmpty());
    std::vector<Collider*> found = physics.OverlapCircle({7, 0, 2}, 0.4f);
    EXPECT_THAT(found, ElementsAre(scene.ball->GetComponent<SphereCollider>()));
    EXPECT_THROW(physics.OverlapCircle({}, -0.1f), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::Testing
