// Triggers moved by their transform (projectiles) are tested along the segment of each tick, so
// they cannot jump over thin walls or characters between two ticks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A projectile: a small trigger moved by transform that stops (disables its collider and
/// itself) at its first report, as the game's projectiles do.
struct Shot {
    SceneObject* object;
    SphereCollider* collider;
    Mover* mover;
    std::vector<float> hitAtX;  // where it was when each report came
};

void MakeShot(TestWorld& world, Shot& shot, Vector3 at, Vector3 velocity, std::vector<std::string>& lines,
              bool stopsOnHit = true) {
    shot.object = MakeAt(world, "shot", at);
    shot.collider = AddSphere(shot.object, 0.05f, true);
    shot.mover = shot.object->AddComponent<Mover>();
    shot.mover->velocity = velocity;
    auto* log = shot.object->AddComponent<ContactLog>(lines, "shot");
    log->onTrigger = [&shot, stopsOnHit](Collider&) {
        shot.hitAtX.push_back(shot.object->GetTransform().Position().x);
        if (!stopsOnHit) return;
        shot.collider->SetEnabled(false);
        shot.mover->SetEnabled(false);
    };
}

struct WallCase {
    const char* name;
    float wallX;  // centre of a 0.2 wall; the shot is at multiples of 1.2 after each tick
};

class PhysicsProjectileWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(PhysicsProjectileWall, SixtyUnitsPerSecondStopsAtAThinWall) {
    const WallCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* wall = MakeWall(world, "wall", {c.wallX, 0.5f, 0}, {0.2f, 2, 4});
    wall->AddComponent<ContactLog>(lines, "wall");
    Shot shot;
    MakeShot(world, shot, {0, 1.0f, 0}, {60, 0, 0}, lines);
    world.Steps(10, kStep);

    EXPECT_THAT(lines, ElementsAre("shot trigger wall", "wall trigger shot"));
    // Reported in the tick that crossed the wall, not later.
    ASSERT_EQ(shot.hitAtX.size(), 1u);
    EXPECT_GE(shot.hitAtX[0], c.wallX - 0.15f);
    EXPECT_LT(shot.hitAtX[0] - 1.2f, c.wallX - 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Phases, PhysicsProjectileWall,
                         ::testing::Values(WallCase{"between_ticks", 3.0f},        // ticks at 2.4 and 3.6
                                           WallCase{"just_after_a_tick", 2.65f},   // 2.4 .. 3.6
                                           WallCase{"just_before_a_tick", 4.55f},  // 3.6 .. 4.8
                                           WallCase{"on_a_tick", 6.0f}),           // lands inside
                         [](const auto& info) { return std::string(info.param.name); });

struct CharacterCase {
    const char* name;
    bool colliderOnChild;
    bool capsule;
};

class PhysicsProjectileCharacter : public ::testing::TestWithParam<CharacterCase> {};

// A character of radius 0.3 at x = 4.2: the shot's tick positions 3.6 and 4.8 both miss it.
TEST_P(PhysicsProjectileCharacter, ReportsACharacterItWouldSkipBetweenTicks) {
    const CharacterCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* character = MakeAt(world, "character", {4.2f, 0, 0});
    character->AddComponent<ContactLog>(lines, "character");
    AddBody(character);
    SceneObject* shape = c.colliderOnChild ? MakeAt(world, "body", {4.2f, 0, 0}, character) : character;
    if (c.capsule) {
        auto* capsule = shape->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
    } else {
        AddSphere(shape, 0.3f);
    }
    if (c.colliderOnChild) shape->AddComponent<ContactLog>(lines, "body");
    SceneObject* wall = MakeWall(world, "wall", {8, 0, 0}, {0.2f, 1, 4});  // behind it
    wall->AddComponent<ContactLog>(lines, "wall");
    Shot shot;
    MakeShot(world, shot, {0, 0, 0}, {60, 0, 0}, lines);
    world.Steps(10, kStep);

    if (c.colliderOnChild)
        EXPECT_THAT(lines, ElementsAre("shot trigger body", "body trigger shot", "character trigger shot"));
    else
        EXPECT_THAT(lines, ElementsAre("shot trigger character", "character trigger shot"));
    EXPECT_NEAR(character->GetTransform().Position().x, 4.2f, 1e-5f);  // a trigger pushes nothing
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsProjectileCharacter,
                         ::testing::Values(CharacterCase{"sphere", false, false},
                                           CharacterCase{"capsule", false, true},
                                           CharacterCase{"capsule_on_child", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PierceCase {
    const char* name;
    bool stopsOnHit;
    std::vector<std::string> expected;
};

class PhysicsProjectileOrder : public ::testing::TestWithParam<PierceCase> {};

// Two targets and a wall inside one tick's segment: nearest first; a shot that stops at the first
// report never reports what lies behind it.
TEST_P(PhysicsProjectileOrder, NearestFirstAndNothingBehindAStop) {
    const PierceCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    // Made far-to-near, so that joining order cannot pass for distance order.
    SceneObject* wall = MakeWall(world, "wall", {2.0f, 0, 0}, {0.2f, 1, 4});
    (void)wall;
    SceneObject* far = MakeAt(world, "far", {1.5f, 0, 0});
    AddSphere(far, 0.2f);
    AddBody(far);
    SceneObject* near = MakeAt(world, "near", {0.8f, 0, 0});
    AddSphere(near, 0.2f);
    AddBody(near);
    Shot shot;
    MakeShot(world, shot, {0, 0, 0}, {125, 0, 0}, lines, c.stopsOnHit);  // 2.5 per tick
    world.Steps(3, kStep);
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsProjectileOrder,
    ::testing::Values(PierceCase{"stops", true, {"shot trigger near"}},
                      PierceCase{
                          "pierces", false, {"shot trigger near", "shot trigger far", "shot trigger wall"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsProjectileSweep, LeavesOutItsOwnObjectTree) {
    TestWorld world;
    std::vector<std::string> lines;
    Shot shot;
    MakeShot(world, shot, {0, 0, 0}, {60, 0, 0}, lines);
    // A solid part carried by the projectile (a static box on a child, around it) travels with it.
    SceneObject* part = MakeAt(world, "part", {0, 0, 0}, shot.object);
    AddBox(part, {0.3f, 0.3f, 0.3f});
    SceneObject* target = MakeWall(world, "target", {3, 0, 0}, {0.2f, 1, 1});
    (void)target;
    world.Steps(5, kStep);
    EXPECT_THAT(lines, ElementsAre("shot trigger target"));
}

TEST(PhysicsProjectileSweep, ReenabledShotStartsFromWhereItWasEnabled) {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* wall = MakeWall(world, "wall", {3, 0, 0}, {0.2f, 1, 4});
    (void)wall;
    Shot shot;
    MakeShot(world, shot, {5, 0, 0}, {60, 0, 0}, lines);
    world.Steps(2, kStep);  // flies away from the wall
    // Back to the pool and out again on the other side: the jump itself is no flight path.
    shot.object->SetActive(false);
    shot.object->GetTransform().SetPosition({0, 0, 0});
    shot.object->SetActive(true);
    shot.mover->velocity = {0, 0, 60};
    world.Steps(2, kStep);
    EXPECT_THAT(lines, IsEmpty());
}

}  // namespace
}  // namespace Engine::Testing
