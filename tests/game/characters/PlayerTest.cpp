// The player's character steered by scripted touches through the whole path: input step, touch
// input, round controller, Player, joystick and the body's velocity request.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "InputFixture.h"
#include "game/characters/Player.h"
#include "platform/render/Camera.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using InputTesting::InputScene;

// Radius 0.1 x 1000 = 100 pixels; full speed 4 x 1.5 = 6 units per second.
constexpr float kRatio = 0.1f;
constexpr float kBonus = 1.5f;

// Compares by component, so a failure names the axis that is off; what tells apart the several
// checks made within one test.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

/// The arena with the player's character made the way the round controller makes it.
struct PlayerScene : InputScene {
    Character* character = nullptr;
    Player* player = nullptr;
    JoystickController* joystick = nullptr;

    // Only wires the scene. The Player does its start work on the first world step, so a test can
    // still change or break the wiring between construction and that step.
    PlayerScene() {
        feed.SetScreenSize(500, 1000);
        def.player.speedBonusRatio = kBonus;
        character = Spawn(0, {0, 0, 0}, "Hero");
        player = character->GetSceneObject().AddComponent<Player>();
        joystick = character->GetSceneObject().AddComponent<JoystickController>();
        joystick->maxScreenRatio = kRatio;
        player->character = character;
        player->joystickController = joystick;
        // The listening state's function reads this field when it is called, so setting it after
        // the base constructor has already routed the round to that state is enough.
        listener = player;
    }

    // The velocity asked of the body, not the distance it covered, so the drag tests compare exact
    // speeds without depending on the physics.
    Vector3 Requested() const { return character->bodyCharacterController->RequestVelocity(); }
};

TEST(PlayerTest, StartMakesTheCharacterTheHumanPlayersAndLeadsWithItsOwnProjectile) {
    PlayerScene scene;
    AimAuto& aim = *scene.character->aimAuto;
    // Off before the first step, so the check after it proves that the Player's start switched it
    // on.
    ASSERT_FALSE(aim.extrapolate);
    scene.world.Step();
    EXPECT_TRUE(aim.extrapolate);
    EXPECT_FLOAT_EQ(aim.ownBulletSpeed, 50.0f);
    // The muzzle of the character's own weapon copy, not the template's.
    ProjectileLauncher& launcher = *scene.character->CurrentWeapon()->projectileLauncher;
    // Asserted, not expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(launcher.directions.empty());
    EXPECT_EQ(aim.ownBulletsStartPos.Get(), launcher.directions.front().Get());
    EXPECT_NE(aim.ownBulletsStartPos.Get(),
              scene.weaponTemplate->projectileLauncher->directions.front().Get());
    EXPECT_TRUE(scene.character->isHumanPlayer);
    EXPECT_TRUE(scene.world.Errors().empty());
}

// One way to spoil the wiring: breakIt runs after the scene is built and before its first step,
// and message is the text that follows the object's name in the log.
struct Breakage {
    const char* name;
    std::function<void(PlayerScene&)> breakIt;
    const char* message;
};
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

class PlayerStartFaultTest : public ::testing::TestWithParam<Breakage> {};

TEST_P(PlayerStartFaultTest, LogsWhatIsMissingAndLeavesTheCharacterAlone) {
    PlayerScene scene;
    GetParam().breakIt(scene);
    scene.world.Step();
    const auto errors = scene.world.Errors();
    // Exactly one error: the start reports the first missing link and goes no further. The assert
    // also guards the errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("Player on 'Hero': ") + GetParam().message), std::string::npos)
        << errors[0];
    // Both flags are still off, so the checks must come before any change to the character. The
    // scene keeps its own pointer to it, which stays valid even where the Player's was cleared.
    EXPECT_FALSE(scene.character->aimAuto->extrapolate);
    EXPECT_FALSE(scene.character->isHumanPlayer);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlayerStartFaultTest,
    ::testing::Values(
        Breakage{"NoCharacter", [](PlayerScene& s) { s.player->character = nullptr; },
                 "character is not set"},
        Breakage{"NoLauncher",
                 [](PlayerScene& s) { s.character->CurrentWeapon()->projectileLauncher = nullptr; },
                 "the character's weapon has no projectileLauncher"},
        Breakage{"NoProjectile",
                 [](PlayerScene& s) {
                     s.character->CurrentWeapon()->projectileLauncher->projectileTemplate = nullptr;
                 },
                 "the character's launcher has no projectileTemplate"},
        Breakage{"NoMuzzle",
                 [](PlayerScene& s) { s.character->CurrentWeapon()->projectileLauncher->directions.clear(); },
                 "the character's launcher has no directions"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

struct Drag {
    const char* name;
    Vector2 to;           // from (200, 300)
    Vector3 velocity;     // requested after the move
    Vector2 centreAfter;  // joystick centre after the move
};
void PrintTo(const Drag& c, std::ostream* os) { *os << c.name; }

class PlayerDragTest : public ::testing::TestWithParam<Drag> {};

TEST_P(PlayerDragTest, DragGivesTheGroundVelocity) {
    PlayerScene scene;
    scene.feed.TouchDown({200, 300});
    scene.world.Step();
    scene.feed.TouchMove(GetParam().to);
    scene.world.Step();
    ExpectNear(scene.Requested(), GetParam().velocity, "velocity");
    EXPECT_NEAR(scene.joystick->refMouse.x, GetParam().centreAfter.x, 1e-3f);
    EXPECT_NEAR(scene.joystick->refMouse.y, GetParam().centreAfter.y, 1e-3f);
    EXPECT_TRUE(scene.world.Errors().empty());
}

// The diagonal traced: (170, 260) - (200, 300) is (-30, -40) pixels, over a radius of 100 that is
// (-0.3, -0.4), and times 6 it is (-1.8, -2.4), with the screen's y becoming the world's z.
INSTANTIATE_TEST_SUITE_P(
    Drags, PlayerDragTest,
    ::testing::Values(
        Drag{"HalfRadiusRightIsHalfSpeedAlongX", {250, 300}, {3, 0, 0}, {200, 300}},
        Drag{"FullRadiusUpIsFullSpeedAlongZ", {200, 400}, {0, 0, 6}, {200, 300}},
        Drag{"BeyondTheRadiusDownIsFullSpeedAndPullsTheCentre", {200, 50}, {0, 0, -6}, {200, 150}},
        Drag{"DiagonalKeepsItsDirection", {170, 260}, {-1.8f, 0, -2.4f}, {200, 300}},
        Drag{"NoDragStops", {200, 300}, {0, 0, 0}, {200, 300}}),
    [](const ::testing::TestParamInfo<Drag>& info) { return std::string(info.param.name); });

TEST(PlayerTest, DownLeavesTheVelocityTheFirstRestStopsAndUpStops) {
    PlayerScene scene;
    scene.world.Step();
    // A velocity that no touch has asked for; if it survives the next step, the down wrote
    // nothing.
    scene.character->bodyCharacterController->SetVelocity({1, 0, 0});
    scene.feed.TouchDown({200, 300});
    scene.world.Step();
    ExpectNear(scene.Requested(), {1, 0, 0}, "the down itself does not touch the velocity");
    // No move was fed, yet a finger that stays down is reported as a move on the next step. Its
    // drag from the fresh centre is zero, so the character stops here.
    scene.world.Step();
    ExpectNear(scene.Requested(), {0, 0, 0}, "the first move after the down is (0, 0)");
    scene.feed.TouchMove({250, 300});
    scene.world.Step();
    ExpectNear(scene.Requested(), {3, 0, 0}, "moved");
    // The drag is measured from the joystick's centre and not from the last frame, so a finger
    // resting 50 pixels away keeps asking for half speed.
    scene.world.Steps(3);
    ExpectNear(scene.Requested(), {3, 0, 0}, "a resting finger keeps the velocity");
    scene.feed.TouchUp();
    scene.world.Step();
    ExpectNear(scene.Requested(), {0, 0, 0}, "up");
}

// A cancel, unlike an up, does not zero the velocity. The character goes on at 3 along z until a
// later touch delivers its first move, which is zero because that touch's down has recentred the
// joystick.
TEST(PlayerTest, CancelledTouchKeepsTheLastVelocityUntilTheNextTouchMoves) {
    PlayerScene scene;
    scene.feed.TouchDown({200, 300});
    scene.world.Step();
    scene.feed.TouchMove({200, 350});
    scene.world.Step();
    ExpectNear(scene.Requested(), {0, 0, 3}, "moved");
    scene.feed.TouchCancel();
    scene.world.Steps(3);
    ExpectNear(scene.Requested(), {0, 0, 3}, "after the cancel");
    scene.feed.TouchDown({400, 600});
    scene.world.Step();
    ExpectNear(scene.Requested(), {0, 0, 3}, "the next down");
    scene.world.Step();
    ExpectNear(scene.Requested(), {0, 0, 0}, "its first move");
}

TEST(PlayerTest, ReversalAfterAnOverlongDragAnswersAtOnce) {
    PlayerScene scene;
    scene.feed.TouchDown({200, 300});
    scene.world.Step();
    scene.feed.TouchMove({500, 300});  // 300 px right: the centre follows to 400
    scene.world.Step();
    ExpectNear(scene.Requested(), {6, 0, 0}, "full right");
    // The drag is 390 - 400 = -10 pixels, so the velocity is -10 / 100 x 6 = -0.6. Had the centre
    // stayed at 200, the finger would be 190 pixels to its right and the character would still run
    // right at full speed.
    scene.feed.TouchMove({390, 300});  // 10 px left of the moved centre
    scene.world.Step();
    ExpectNear(scene.Requested(), {-0.6f, 0, 0}, "left at once");
}

// The camera is turned by 90 degrees, so steering relative to it would show up as movement along
// z.
TEST(PlayerTest, HeldDragMovesTheCharacterAlongWorldXWhateverTheCamera) {
    PlayerScene scene;
    Engine::SceneObject* cameraObject = scene.world.Make("Camera");
    cameraObject->GetTransform().SetEulerAngles({50, 90, 0});  // the screen's right is not world +x
    cameraObject->AddComponent<Engine::Camera>()->isMain = true;
    scene.feed.TouchDown({200, 300});
    scene.world.Step(0.02);
    scene.feed.TouchMove({300, 300});
    // At 6 units per second this run covers about 3 units at most; the bound of 1 below leaves
    // room for the body to get going.
    scene.Run(0.5);
    const Vector3 at = scene.character->GetTransform().Position();
    EXPECT_GT(at.x, 1.0f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
}

TEST(PlayerTest, ReviveRespawnsTheCharacterAtFullHitPoints) {
    PlayerScene scene;
    scene.world.Step();
    // Lowered first, so that the refill by Revive can be seen.
    scene.character->damageable->SetCurrentHp(10);
    scene.player->Revive();
    EXPECT_EQ(scene.character->damageable->CurrentHp(), scene.character->damageable->InitHp());
    // Pins the number as well, since the comparison with InitHp would also pass if both values had
    // changed together.
    EXPECT_EQ(scene.character->damageable->CurrentHp(), 100);
}

}  // namespace
