// Ground: a static box whose top is at or below the plane the bodies move on is a floor under
// them, not a slab on the plane; walls standing on it still block, queries see it only from
// below.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FloorCase {
    const char* name;
    Vector3 position;  // of the floor object
    Vector3 size;      // of its box
    Vector3 scale;
    float yaw;
    bool capsule;   // the body's shape: capsule, else sphere
    bool isGround;  // false: the box reaches above the plane and pushes the body out
};

class PhysicsGroundFloor : public ::testing::TestWithParam<FloorCase> {};

// The body stands at (2, 0, 3) on a 20 x 20 floor, well inside it: a slab would push it out
// through the nearest edge, 7 units away.
TEST_P(PhysicsGroundFloor, BodyOnAFloorStaysWhereItIs) {
    const FloorCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* floor = MakeWall(world, "floor", c.position, c.size);
    floor->GetTransform().SetLocalScale(c.scale);
    floor->GetTransform().SetLocalEulerAngles({0, c.yaw, 0});
    SceneObject* fighter = MakeAt(world, "fighter", {2, 0, 3});
    if (c.capsule)
        fighter->AddComponent<CapsuleCollider>()->radius = 0.5f;
    else
        AddSphere(fighter, 0.5f);
    AddBody(fighter);
    fighter->AddComponent<ContactLog>(lines, "fighter");
    world.Steps(100, kStep);

    const Vector3 p = fighter->GetTransform().Position();
    if (c.isGround) {
        EXPECT_NEAR(p.x, 2.0f, 1e-5f);
        EXPECT_NEAR(p.z, 3.0f, 1e-5f);
        EXPECT_THAT(lines, IsEmpty());
    } else {
        EXPECT_GT(Vector3::Distance(p, {2, 0, 3}), 1.0f) << "a box above the plane is a slab";
        EXPECT_THAT(lines, ElementsAre("fighter collision floor"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Floors, PhysicsGroundFloor,
    ::testing::Values(FloorCase{"slab_top_at_zero", {0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1}, 0, true, true},
                      FloorCase{"sphere_body", {0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1}, 0, false, true},
                      FloorCase{"deep_below", {0, -3, 0}, {20, 1, 20}, {1, 1, 1}, 0, true, true},
                      FloorCase{"scaled_unit_box", {0, -0.5f, 0}, {1, 1, 1}, {20, 1, 20}, 0, true, true},
                      FloorCase{"turned", {0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1}, 30, true, true},
                      // Rounding of a tilted or scaled floor is tolerated; a real step up is not.
                      FloorCase{"top_a_hair_above", {0, -0.4999f, 0}, {20, 1, 20}, {1, 1, 1}, 0, true, true},
                      FloorCase{"top_above_plane", {0, -0.45f, 0}, {20, 1, 20}, {1, 1, 1}, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A floor with a wall standing on it at x = 5 (near face at 4.9) and a second floor beyond.
struct WalledFloor {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* floor;
    SceneObject* wall;

    WalledFloor() {
        floor = MakeWall(world, "floor", {0, -0.5f, 0}, {20, 1, 20});
        MakeWall(world, "farFloor", {20, -0.5f, 0}, {20, 1, 20});
        wall = MakeWall(world, "wall", {5, 1, 0}, {0.2f, 2, 4});
    }
};

TEST(PhysicsGround, BodyCrossesTheFloorAndStopsAtTheWallOnIt) {
    WalledFloor scene;
    SceneObject* fighter = MakeAt(scene.world, "fighter", {0, 0, 0});
    AddSphere(fighter, 0.5f);
    Rigidbody* body = AddBody(fighter);
    fighter->AddComponent<ContactLog>(scene.lines, "fighter");
    body->SetVelocity({2, 0, 0});
    scene.world.Steps(25, kStep);  // 1 unit: nothing in the way yet
    EXPECT_NEAR(fighter->GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(fighter->GetTransform().Position().z, 0.0f, 1e-5f);

    scene.world.Steps(200, kStep);
    const float x = fighter->GetTransform().Position().x;
    EXPECT_NEAR(x, 5.0f - 0.1f - 0.5f, 0.02f);
    EXPECT_THAT(scene.lines, ElementsAre("fighter collision wall"));
}

TEST(PhysicsGround, ProjectileOverTheFloorMeetsOnlyTheWall) {
    WalledFloor scene;
    SceneObject* shot = MakeAt(scene.world, "shot", {0, 1, 0});
    AddSphere(shot, 0.1f, true);
    shot->AddComponent<Mover>()->velocity = {30, 0, 0};
    shot->AddComponent<ContactLog>(scene.lines, "shot");
    scene.world.Steps(20, kStep);
    EXPECT_THAT(scene.lines, ElementsAre("shot trigger wall"));
}

TEST(PhysicsGround, RaisedFloorBecomesASlabAtTheNextStep) {
    TestWorld world;
    SceneObject* floor = MakeWall(world, "floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* fighter = MakeAt(world, "fighter", {2, 0, 3});
    AddSphere(fighter, 0.5f);
    AddBody(fighter);
    world.Steps(10, kStep);
    EXPECT_NEAR(fighter->GetTransform().Position().z, 3.0f, 1e-5f);

    floor->GetTransform().SetPosition({0, 0, 0});  // top at 0.5: it stands on the plane now
    world.Steps(100, kStep);
    EXPECT_GT(Vector3::Distance(fighter->GetTransform().Position(), {2, 0, 3}), 1.0f);

    floor->GetTransform().SetPosition({0, -0.5f, 0});  // and back under it
    const Vector3 pushedTo = fighter->GetTransform().Position();
    world.Steps(10, kStep);
    EXPECT_NEAR(Vector3::Distance(fighter->GetTransform().Position(), pushedTo), 0.0f, 0.05f);
}

struct GroundQueryCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    const char* expected;  // object name, or "" for no hit
    float distance;
};

class PhysicsGroundRay : public ::testing::TestWithParam<GroundQueryCase> {};

// Rays along the plane pass over the floors to the wall; from under the ground they meet the
// floor's edge. A ray starting inside a floor never hits it (its shape holds the origin).
TEST_P(PhysicsGroundRay, SeesTheFloorOnlyFromBelowItsTop) {
    const GroundQueryCase& c = GetParam();
    WalledFloor scene;
    scene.world.Step(kStep);
    RaycastHit hit;
    const bool found = Physics(scene.world).Raycast(c.origin, c.direction, 100.0f, hit);
    ASSERT_EQ(found, std::string(c.expected) != "");
    if (!found) return;
    EXPECT_EQ(hit.collider->GetObjectName(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsGroundRay,
    ::testing::Values(GroundQueryCase{"along_the_plane_from_outside", {-15, 0, 0}, {1, 0, 0}, "wall", 19.9f},
                      GroundQueryCase{"along_the_plane_past_the_wall", {0, 0, 5}, {1, 0, 0}, "", 0},
                      GroundQueryCase{"from_below_outside", {-15, -0.5f, 0}, {1, 0, 0}, "floor", 5},
                      GroundQueryCase{"from_below_top", {-15, -0.01f, 0}, {1, 0, 0}, "floor", 5},
                      GroundQueryCase{"from_below_beyond_everything", {35, -0.5f, 0}, {1, 0, 0}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsGround, OverlapFindsTheFloorOnlyFromBelowItsTop) {
    WalledFloor scene;
    scene.world.Step(kStep);
    PhysicsWorld& physics = Physics(scene.world);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* c : found) out.push_back(c->GetObjectName());
        return out;
    };
    EXPECT_THAT(names(physics.OverlapCircle({4.5f, 0, 0}, 1)), ElementsAre("wall"));
    EXPECT_THAT(names(physics.OverlapCircle({4.5f, -0.5f, 0}, 1)), ElementsAre("floor", "wall"));
    EXPECT_THAT(names(physics.OverlapCircle({10, -0.5f, 0}, 1)), ElementsAre("floor", "farFloor"));
}

}  // namespace
}  // namespace Engine::Testing
