// Contacts: which pairs report what, to whom, once per touch, and safely when hooks destroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixtures.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Static and MovedByTransform both mean a collider without a Rigidbody. They differ only in that
// MakeSide gives the second a Mover when it is the side that travels.
enum class Kind { Static, Dynamic, Kinematic, MovedByTransform };

// Combines how an object is simulated with whether its sphere is a trigger. Which hook fires, if
// any, depends on both of these on both sides.
struct Side {
    Kind kind;
    bool trigger;
};

struct PairCase {
    const char* name;
    Side a;                // starts at x = 0 and goes toward b (by velocity, MovePosition or its transform)
    Side b;                // waits at x = 2
    const char* expected;  // "trigger", "collision" or "none"
};

// Advances 0.05 units per tick, which at 0.02 s per tick is 2.5 units/s. That matches the velocity
// MakeSide gives dynamic and transform-moved sides, so one step count suits every kind. The body
// must be assigned before the first tick, as it is used unchecked.
class KinematicStepper : public Behaviour {
public:
    Rigidbody* body = nullptr;

protected:
    void FixedUpdate() override { body->MovePosition(body->Position() + Vector3(0.05f, 0, 0)); }
};

// Builds one sphere of radius 0.5 whose log label equals its object name, so a line such as "a
// trigger b" names hearer and other in the same terms. Both sides write into the shared lines
// vector, which lets a test check the whole pair at once.
SceneObject* MakeSide(TestWorld& world, const std::string& name, Vector3 at, Side side, bool movesTowardB,
                      std::vector<std::string>& lines) {
    SceneObject* o = MakeAt(world, name, at);
    AddSphere(o, 0.5f, side.trigger);
    o->AddComponent<ContactLog>(lines, name);
    if (side.kind == Kind::Dynamic) {
        Rigidbody* body = AddBody(o);
        if (movesTowardB) body->SetVelocity({2.5f, 0, 0});
    } else if (side.kind == Kind::Kinematic) {
        Rigidbody* body = AddBody(o, true);
        if (movesTowardB) o->AddComponent<KinematicStepper>()->body = body;
    } else if (side.kind == Kind::MovedByTransform && movesTowardB) {
        o->AddComponent<Mover>()->velocity = {2.5f, 0, 0};
    }
    return o;
}

class PhysicsContactPairs : public ::testing::TestWithParam<PairCase> {};

// The spheres start 2 apart with radii adding up to 1, so a 1 unit gap closes at 0.05 per tick in
// about 20 ticks. The remaining 20 ticks keep the pair touching or overlapping, so a contact
// reported anew each tick would show up as extra lines.
TEST_P(PhysicsContactPairs, ReportTheRightHookOnBothSidesOnce) {
    const PairCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    MakeSide(world, "a", {0, 0, 0}, c.a, true, lines);
    MakeSide(world, "b", {2, 0, 0}, c.b, false, lines);
    world.Steps(40, kStep);  // meets after about 0.4 s, then overlaps or rests against each other
    // The row holds only the hook's word and the test builds both lines from it. Matching is
    // unordered because which side hears first is not part of this check, while an additional or
    // missing line still fails.
    std::string kind = c.expected;
    if (kind == "none")
        EXPECT_THAT(lines, IsEmpty());
    else
        EXPECT_THAT(lines, UnorderedElementsAre("a " + kind + " b", "b " + kind + " a"));
}

constexpr Side kStaticSolid{Kind::Static, false};
constexpr Side kStaticTrigger{Kind::Static, true};
constexpr Side kDynamicSolid{Kind::Dynamic, false};
constexpr Side kDynamicTrigger{Kind::Dynamic, true};
constexpr Side kKinematicSolid{Kind::Kinematic, false};
constexpr Side kKinematicTrigger{Kind::Kinematic, true};
// Has the same parts as kStaticTrigger, a trigger without a body, but as side a it also gets a
// Mover.
constexpr Side kProjectile{Kind::MovedByTransform, true};

// Wherever a pair reports, a trigger on either side makes it "trigger", and two solids make it
// "collision" if at least one is dynamic. The last lambda turns each row's name into the test's
// suffix, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsContactPairs,
    ::testing::Values(PairCase{"dynamic_hits_static", kDynamicSolid, kStaticSolid, "collision"},
                      PairCase{"dynamic_hits_dynamic", kDynamicSolid, kDynamicSolid, "collision"},
                      PairCase{"kinematic_hits_dynamic", kKinematicSolid, kDynamicSolid, "collision"},
                      PairCase{"dynamic_enters_static_trigger", kDynamicSolid, kStaticTrigger, "trigger"},
                      PairCase{"dynamic_trigger_meets_static", kDynamicTrigger, kStaticSolid, "trigger"},
                      PairCase{"dynamic_trigger_meets_dynamic", kDynamicTrigger, kDynamicSolid, "trigger"},
                      PairCase{"kinematic_trigger_meets_dynamic", kKinematicTrigger, kDynamicSolid,
                               "trigger"},
                      PairCase{"kinematic_enters_static_trigger", kKinematicSolid, kStaticTrigger, "trigger"},
                      PairCase{"projectile_hits_static", kProjectile, kStaticSolid, "trigger"},
                      PairCase{"projectile_hits_dynamic", kProjectile, kDynamicSolid, "trigger"},
                      PairCase{"projectile_hits_kinematic", kProjectile, kKinematicSolid, "trigger"},
                      PairCase{"projectile_meets_body_trigger", kProjectile, kDynamicTrigger, "trigger"},
                      // Two static triggers never pair, moving or not; neither do kinematic and static.
                      PairCase{"projectile_through_static_trigger", kProjectile, kStaticTrigger, "none"},
                      PairCase{"kinematic_hits_static", kKinematicSolid, kStaticSolid, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

// Centres 0.5 apart with radii adding up to 1 means the shapes overlap from the start. Neither has
// a body or moves, so ten steps must pass without a report.
TEST(PhysicsContactPairs, ResidentOverlapOfStaticShapesReportsNothing) {
    TestWorld world;
    std::vector<std::string> lines;
    MakeSide(world, "a", {0, 0, 0}, kStaticTrigger, false, lines);
    MakeSide(world, "b", {0.5f, 0, 0}, kStaticSolid, false, lines);
    world.Steps(10, kStep);
    EXPECT_THAT(lines, IsEmpty());
}

// A body whose collider sits on a child: the child, the body's object and the wall all hear it.
TEST(PhysicsContactDelivery, ReachesBothObjectsAndTheBodyObject) {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* player = world.Make("player");
    auto* playerLog = player->AddComponent<ContactLog>(lines, "player");
    Rigidbody* body = AddBody(player);
    // The hitbox carries the shape and the player carries the body, so a delivery that looked only
    // at the collider's own object would miss the player's log.
    SceneObject* hitbox = MakeAt(world, "hitbox", {0, 0, 0}, player);
    AddSphere(hitbox, 0.5f);
    auto* hitboxLog = hitbox->AddComponent<ContactLog>(lines, "hitbox");
    SceneObject* wall = MakeWall(world, "wall", {3, 0, 0}, {0.2f, 1, 4});
    auto* wallLog = wall->AddComponent<ContactLog>(lines, "wall");
    body->SetVelocity({5, 0, 0});
    // At 0.1 units per tick the sphere's front goes from 0.5 to the wall's near face at 2.9 in
    // about 24 ticks, so 30 steps include the hit.
    world.Steps(30, kStep);

    // Order matters here: the collider's own object hears first, then the object holding the body,
    // then the other side. The wall's line names hitbox, not player, because a collision refers to
    // the collider that touched.
    EXPECT_THAT(lines,
                ElementsAre("hitbox collision wall", "player collision wall", "wall collision hitbox"));
    ASSERT_EQ(hitboxLog->collisions.size(), 1u);
    ASSERT_EQ(wallLog->collisions.size(), 1u);
    // The player's copy describes the hit from its own side, just as the hitbox's would. The
    // .at(0) throws if the player heard nothing, so this log needs no size check before it.
    const Collision& mine = playerLog->collisions.at(0);
    EXPECT_FALSE(mine.rigidbody);              // the wall is static
    EXPECT_NEAR(mine.normal.x, -1.0f, 1e-4f);  // from the wall toward the player
    // The near face lies at 3 - 0.2 / 2 = 2.9.
    EXPECT_NEAR(mine.point.x, 2.9f, 0.02f);
    // Relative velocity is the hearer's minus the other's: 5 - 0 for the player here, and 0 - 5 =
    // -5 for the wall below.
    EXPECT_NEAR(mine.relativeVelocity.x, 5.0f, 1e-3f);
    const Collision& theirs = wallLog->collisions.at(0);
    // The wall is told of the body on the parent object and, separately, of the collider on the
    // child.
    EXPECT_EQ(theirs.rigidbody.Get(), body);
    EXPECT_EQ(theirs.collider.Get(), hitbox->GetComponent<SphereCollider>());
    EXPECT_NEAR(theirs.normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(theirs.relativeVelocity.x, -5.0f, 1e-3f);
}

struct BeginOnceCase {
    const char* name;
    bool onBody;  // the trigger rides a kinematic body (Box2D's contacts) or moves by transform (sweeps)
};

// A trigger that enters a box, stays inside for a while, leaves and comes back.
class PhysicsBeginOnce : public ::testing::TestWithParam<BeginOnceCase> {};

// Jumps between x = -3, clear of the box, and x = 0, inside it, by whichever path the case
// selects. Without a body it writes the transform, so the same schedule exercises the sweeps.
class Shuttle : public Behaviour {
public:
    Rigidbody* body = nullptr;
    int tick = 0;

protected:
    void FixedUpdate() override {
        // Counting up first makes the first tick number 1, so integer division gives 0 for ticks 1
        // to 19 (out), 1 for 20 to 39 (in), 2 for 40 to 59 (out) and 3 from 60 (in). The step
        // counts in the test rely on these boundaries.
        ++tick;
        // Out, in for 20 ticks, out for 20 ticks, in again.
        float x = (tick / 20) % 2 == 1 ? 0.0f : -3.0f;
        if (body)
            body->MovePosition({x, 0, 0});
        else
            GetTransform().SetPosition({x, 0, 0});
    }
};

// Only the sensor has a log, so each entry adds exactly one line. The sensor's 0.25 radius fits
// wholly within the unit box, so staying inside for 20 ticks must add nothing, and neither must
// leaving.
TEST_P(PhysicsBeginOnce, ReportsAgainOnlyAfterSeparating) {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* box = MakeWall(world, "box", {0, 0, 0}, {1, 1, 1});
    AddBody(box);  // a dynamic target, so that a kinematic trigger pairs with it
    SceneObject* sensor = MakeAt(world, "sensor", {-3, 0, 0});
    AddSphere(sensor, 0.25f, true);
    sensor->AddComponent<ContactLog>(lines, "sensor");
    auto* shuttle = sensor->AddComponent<Shuttle>();
    if (GetParam().onBody) shuttle->body = AddBody(sensor, true);

    world.Steps(39, kStep);  // in from tick 20 to 39
    EXPECT_THAT(lines, ElementsAre("sensor trigger box"));
    world.Steps(20, kStep);  // out from tick 40 to 59
    EXPECT_EQ(lines.size(), 1u);
    // Steps 39 + 20 = 59 have run, so the first of these ten is tick 60 and the other nine check
    // that the second entry is also reported once.
    world.Steps(10, kStep);  // in again at tick 60
    EXPECT_THAT(lines, ElementsAre("sensor trigger box", "sensor trigger box"));
}

INSTANTIATE_TEST_SUITE_P(Paths, PhysicsBeginOnce,
                         ::testing::Values(BeginOnceCase{"on_kinematic_body", true},
                                           BeginOnceCase{"moved_by_transform", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsDisable, DisabledColliderLeavesContactsAndQueries) {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* wall = MakeWall(world, "wall", {3, 0, 0}, {0.2f, 1, 4});
    auto* box = wall->GetComponent<BoxCollider>();
    SceneObject* ball = world.Make("ball");
    AddSphere(ball, 0.5f);
    ball->AddComponent<ContactLog>(lines, "ball");
    Rigidbody* body = AddBody(ball);
    PhysicsWorld& physics = Physics(world);
    // Taken once both colliders exist, so the checks below compare against a full count. They run
    // without a step in between, so switching a collider off or on must show at once.
    const int before = physics.ColliderCount();

    box->SetEnabled(false);
    EXPECT_EQ(physics.ColliderCount(), before - 1);
    RaycastHit hit;
    // The ray starts at the centre of the ball's own sphere, and a shape that holds the origin is
    // not hit. A miss therefore shows that the wall has left the queries.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_THAT(physics.OverlapCircle({3, 0, 0}, 0.5f), IsEmpty());
    body->SetVelocity({5, 0, 0});
    // 40 ticks at 0.1 units carry the ball to x = 4, past the wall at 3. Any blocking would leave
    // it near 2.4.
    world.Steps(40, kStep);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_NEAR(ball->GetTransform().Position().x, 4.0f, 1e-3f);  // went straight through

    box->SetEnabled(true);
    EXPECT_EQ(physics.ColliderCount(), before);
    // The ball now stands at x = 4, so the ray reaches the wall's face at 2.9 before the ball's at
    // 3.5.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, box);
}

struct HookHavocCase {
    const char* name;
    // What the projectile's own hook does when it is reported.
    enum Action { DestroyOther, DestroySelf, DeactivateOther, DisableOtherCollider } action;
    // Compared in full and in order, so it fixes both who hears and who is skipped after the hook
    // has acted.
    std::vector<std::string> expected;
};

class PhysicsHookHavoc : public ::testing::TestWithParam<HookHavocCase> {};

// The projectile passes two targets in one tick; its hook wrecks things before the rest is
// delivered. Nothing may reach a destroyed or inactive object, nor use a destroyed collider.
TEST_P(PhysicsHookHavoc, DeliveryToleratesHooksThatDestroyOrDisable) {
    const HookHavocCase& c = GetParam();
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* near = MakeAt(world, "near", {1, 0, 0});
    AddSphere(near, 0.3f);
    AddBody(near);
    near->AddComponent<ContactLog>(lines, "near");
    // Near spans x = 0.7 to 1.3 and far 1.5 to 2.1. Both lie within the shot's first move from 0
    // to 2.5, so far's contact is still waiting when the hook for near runs.
    SceneObject* far = MakeAt(world, "far", {1.8f, 0, 0});
    AddSphere(far, 0.3f);
    AddBody(far);
    far->AddComponent<ContactLog>(lines, "far");
    SceneObject* shot = MakeAt(world, "shot", {0, 0, 0});
    AddSphere(shot, 0.05f, true);
    shot->AddComponent<Mover>()->velocity = {125, 0, 0};  // 2.5 per tick: both targets at once
    auto* shotLog = shot->AddComponent<ContactLog>(lines, "shot");
    // ContactLog writes its line before calling this, so "shot trigger near" appears whatever the
    // action does. The name check limits the havoc to the first target, and the later report for
    // far passes through untouched.
    shotLog->onTrigger = [&, action = c.action](Collider& other) {
        if (other.GetObjectName() != "near") return;
        switch (action) {
            case HookHavocCase::DestroyOther:
                DestroyImmediate(near);
                break;
            case HookHavocCase::DestroySelf:
                // This destroys the object whose log is running this lambda, so nothing after it
                // may use shot or shotLog. Both near's side of this pair and the whole contact
                // with far must then be dropped.
                DestroyImmediate(shot);
                break;
            case HookHavocCase::DeactivateOther:
                near->SetActive(false);
                break;
            // Despite the name, this disables far's collider, the target not yet reported. Near
            // still hears its side, and far's pending contact must be dropped.
            case HookHavocCase::DisableOtherCollider:
                far->GetComponent<SphereCollider>()->SetEnabled(false);
                break;
        }
    };
    // All contacts fall in the first step. The second would expose a dropped contact being
    // delivered late.
    world.Steps(2, kStep);
    EXPECT_EQ(lines, c.expected);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PhysicsHookHavoc,
    ::testing::Values(HookHavocCase{"destroy_other",
                                    HookHavocCase::DestroyOther,
                                    {"shot trigger near", "shot trigger far", "far trigger shot"}},
                      HookHavocCase{"destroy_self", HookHavocCase::DestroySelf, {"shot trigger near"}},
                      HookHavocCase{"deactivate_other",
                                    HookHavocCase::DeactivateOther,
                                    {"shot trigger near", "shot trigger far", "far trigger shot"}},
                      HookHavocCase{"disable_later_target",
                                    HookHavocCase::DisableOtherCollider,
                                    {"shot trigger near", "near trigger shot"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shot moves 1.2 units per tick, so its first move ends inside the target, which spans 0.7 to
// 1.3. The exception must not cut off the target's hook, and the single logged error shows that
// the contact is not delivered again on later ticks.
TEST(PhysicsHookHavoc, ThrowingHookIsLoggedAndTheOtherSideStillHears) {
    TestWorld world;
    std::vector<std::string> lines;
    SceneObject* target = MakeAt(world, "target", {1, 0, 0});
    AddSphere(target, 0.3f);
    AddBody(target);
    target->AddComponent<ContactLog>(lines, "target");
    SceneObject* shot = world.Make("shot");
    AddSphere(shot, 0.05f, true);
    shot->AddComponent<Mover>()->velocity = {60, 0, 0};
    shot->AddComponent<ContactLog>(lines, "shot")->onTrigger = [](Collider&) {
        throw std::runtime_error("broken hook");
    };
    world.Steps(3, kStep);
    EXPECT_THAT(lines, ElementsAre("shot trigger target", "target trigger shot"));
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("broken hook"), std::string::npos);
}

}  // namespace
}  // namespace Engine::Testing
