// The follow camera: the spring step against steps worked out by hand, and the rig following,
// jumping on Setup and gliding on a target change.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/characters/CamController.h"
#include "game/characters/CombatFixture.h"
#include "platform/animation/AnimatorController.h"

namespace {

using Engine::Vector3;

// Checks the follow camera in two layers. The table feeds single steps to
// CamController::SmoothDamp and compares both the returned position and the velocity it writes
// back. The rig tests then run the same spring through world frames: RigScene builds a rig at the
// origin and two characters, a test picks a target directly or through Setup or ChangeTarget, and
// the rig's position is read after stepping. The velocity is carried from step to step in
// posVelocity, which is why it is checked along with the position.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One step in and out: current, target and velocity go in, output and velocityAfter must come
// back. The initialisers in the table are positional, so the field order matters.
struct SpringStep {
    const char* name;
    Vector3 current, target, velocity;
    float smoothTime, deltaTime;
    Vector3 output, velocityAfter;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const SpringStep& c, std::ostream* os) { *os << c.name; }

// Worked example, the first row: s = 0.2, omega = 10, x = 0.2,
// decay = 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.818947; change = -10; temp = (0 - 100) x 0.02 = -2;
// velocity = (0 + 20) x decay = 16.378943; output = 10 + (-10 - 2) x decay = 0.172634.
class SpringStepTest : public ::testing::TestWithParam<SpringStep> {};

TEST_P(SpringStepTest, MatchesTheHandWorkedStep) {
    const SpringStep& c = GetParam();
    // A copy, because SmoothDamp updates the velocity through its argument and the case is const.
    Vector3 velocity = c.velocity;
    const Vector3 output =
        CamController::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime);
    ExpectNear(output, c.output, 2e-4f, "output");
    ExpectNear(velocity, c.velocityAfter, 2e-3f, "velocity");
}

// OvershootStopsOnTheTarget traced with the formula above: omega = 10, x = 1, decay = 1 / 2.715 =
// 0.3683, change = -1, temp = (100 - 10) x 0.1 = 9, so the plain output would be 1 + (-1 + 9) x
// 0.3683 = 3.95. That is past the target at 1, so the step must end on 1 with zero velocity.
// NoTimeNoMove has decay 1 and temp 0, which gives back 10 - 7 = 3 and the velocity of 7.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpringStepTest,
    ::testing::Values(
        SpringStep{
            "FromRest", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0.2f, 0.02f, {0.172634f, 0, 0}, {16.378943f, 0, 0}},
        SpringStep{"CarriedVelocity",
                   {0, 0, 0},
                   {10, 0, 0},
                   {5, 0, 0},
                   0.2f,
                   0.1f,
                   {2.817680f, 0, 0},
                   {36.832413f, 0, 0}},
        SpringStep{"TowardNegative",
                   {10, 0, 0},
                   {0, 0, 0},
                   {-20, 0, 0},
                   0.5f,
                   1.0f / 60.0f,
                   {9.667534f, 0, 0},
                   {-19.958780f, 0, 0}},
        SpringStep{"AllAxes",
                   {1, 2, 3},
                   {4, -2, 0},
                   {0.5f, 0, -1},
                   0.3f,
                   0.05f,
                   {1.151294f, 1.822163f, 2.830790f},
                   {5.016589f, -6.370272f, -5.255474f}},
        SpringStep{
            "LongFrame", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0.2f, 1.0f, {9.625850f, 0, 0}, {3.401361f, 0, 0}},
        // Smoothing times below 0.0001 count as 0.0001: nearly there in one step, not a division by 0.
        SpringStep{"ZeroSmoothTime",
                   {0, 0, 0},
                   {10, 0, 0},
                   {0, 0, 0},
                   0.0f,
                   0.02f,
                   {9.999735f, 0, 0},
                   {5.291985f, 0, 0}},
        SpringStep{
            "OvershootStopsOnTheTarget", {0, 0, 0}, {1, 0, 0}, {100, 0, 0}, 0.2f, 0.1f, {1, 0, 0}, {0, 0, 0}},
        SpringStep{"NoTimeNoMove", {3, 0, 0}, {10, 0, 0}, {7, 0, 0}, 0.2f, 0.0f, {3, 0, 0}, {7, 0, 0}}),
    [](const ::testing::TestParamInfo<SpringStep>& info) { return std::string(info.param.name); });

/// A camera rig with its animator, and two characters to follow.
struct RigScene : CombatTesting::CombatScene {
    Engine::AnimatorController rigController{"Rig"};
    CamController* cam = nullptr;
    Engine::Animator* anim = nullptr;
    Character* first = nullptr;
    Character* second = nullptr;

    RigScene() {
        for (const char* t : {"Reset", "Go"})
            rigController.parameters.push_back({t, Engine::AnimatorControllerParameterType::Trigger});
        // One state and no transitions, so nothing uses up a trigger once it is set and GetBool
        // can still read it afterwards.
        rigController.states = {{"Idle", 1.0f, true, {}, {}}};
        Engine::SceneObject* rig = world.Make("CameraRig");
        anim = rig->AddComponent<Engine::Animator>();
        anim->controller = &rigController;
        cam = rig->AddComponent<CamController>();
        cam->anim = anim;
        // Ten units along x from the rig's start at the origin: the distance of the first table
        // row, which the frame loop test relies on.
        first = Spawn(0, {10, 0, 0}, "First");
        second = Spawn(0, {0, 0, 20}, "Second");
    }
    Vector3 Rig() const { return cam->GetTransform().Position(); }
};

TEST(CamControllerTest, SetupJumpsOntoTheTargetKeepsTheVelocityAndResets) {
    RigScene scene;
    scene.cam->GetTransform().SetPosition({-5, 3, -5});
    scene.cam->posVelocity = {1, 2, 3};
    scene.cam->Setup(scene.first);
    // No frame has run since Setup, so the exact match shows that Setup itself moves the rig, not
    // the spring.
    EXPECT_EQ(scene.Rig(), Vector3(10, 0, 0));
    EXPECT_EQ(scene.cam->posVelocity, Vector3(1, 2, 3));
    EXPECT_EQ(scene.cam->followTarget.Get(), scene.first);
    EXPECT_TRUE(scene.anim->GetBool("Reset"));
    EXPECT_FALSE(scene.anim->GetBool("Go"));
    scene.cam->Go();
    EXPECT_TRUE(scene.anim->GetBool("Go"));
}

TEST(CamControllerTest, LateTickStepsTheSpringWithTheFrameDelta) {
    RigScene scene;
    // The target is assigned directly, because Setup would put the rig on it and leave nothing to
    // glide.
    scene.cam->followTarget = scene.first;
    scene.world.Step(0.02);
    // The first row of the spring table, now through the frame loop.
    ExpectNear(scene.Rig(), {0.172634f, 0, 0}, 2e-4f, "after one frame");
    ExpectNear(scene.cam->posVelocity, {16.378943f, 0, 0}, 2e-3f, "velocity");
    // 200 frames are 4 s, twenty times the 0.2 s smoothing time.
    scene.world.Steps(200, 0.02);
    ExpectNear(scene.Rig(), {10, 0, 0}, 1e-3f, "settled on the target");
}

TEST(CamControllerTest, TargetChangeGlidesFromTheCarriedVelocity) {
    RigScene scene;
    scene.cam->Setup(scene.first);
    scene.cam->posVelocity = {4, 0, -2};
    scene.cam->ChangeTarget(scene.second);
    scene.world.Step(0.02);
    // A separate copy of the starting velocity: the world step has already changed posVelocity,
    // and SmoothDamp changes this one.
    Vector3 velocity = {4, 0, -2};
    const Vector3 expected = CamController::SmoothDamp({10, 0, 0}, {0, 0, 20}, velocity, 0.2f, 0.02f);
    ExpectNear(scene.Rig(), expected, 1e-5f, "one glide step");
    // The two targets are about 22.4 units apart, so one short step must leave most of that
    // distance.
    EXPECT_GT(Vector3::Distance(scene.Rig(), {0, 0, 20}), 15.0f) << "no jump";
    scene.world.Steps(200, 0.02);
    ExpectNear(scene.Rig(), {0, 0, 20}, 1e-3f, "arrived");
}

TEST(CamControllerTest, WithoutTargetOrTimeTheRigStays) {
    RigScene scene;
    scene.cam->GetTransform().SetPosition({1, 2, 3});
    // A leftover velocity alone must not move the rig while it has nothing to follow.
    scene.cam->posVelocity = {5, 5, 5};
    scene.world.Steps(5, 0.02);
    EXPECT_EQ(scene.Rig(), Vector3(1, 2, 3)) << "no target";

    scene.cam->followTarget = scene.first;
    scene.world.runtime().SetTimeScale(0.0);
    scene.world.Steps(5, 0.02);
    EXPECT_EQ(scene.Rig(), Vector3(1, 2, 3)) << "time scale 0";

    // followTarget is not cleared by the test; the reference to a destroyed character has to count
    // as no target.
    Engine::DestroyImmediate(&scene.first->GetSceneObject());
    // Time runs again, so only the missing target can be what holds the rig in place.
    scene.world.runtime().SetTimeScale(1.0);
    scene.world.Steps(5, 0.02);
    EXPECT_EQ(scene.Rig(), Vector3(1, 2, 3)) << "the followed character was destroyed";
    EXPECT_TRUE(scene.world.Errors().empty());
}

TEST(CamControllerTest, RigWithoutAnimatorStillSetsUp) {
    RigScene scene;
    scene.cam->anim = nullptr;
    scene.cam->Setup(scene.second);
    scene.cam->Go();
    EXPECT_EQ(scene.Rig(), Vector3(0, 0, 20));
    // The Animator component still sits on the rig. With the field cleared, Setup must not reach
    // it some other way.
    EXPECT_FALSE(scene.anim->GetBool("Reset"));
}

}  // namespace
