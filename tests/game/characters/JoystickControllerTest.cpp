// The floating joystick's arithmetic: the radius is a fraction of the screen height, the move
// grows with the drag up to it, and the centre trails a finger that goes beyond it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "game/characters/JoystickController.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector2;

// One drag: ResetMove puts the stick at centre, then a single GetMove reads finger. With R =
// screenHeight x ratio, move is the drag divided by R and cut to length 1, and centreAfter is
// never more than R from the finger.
struct JoystickCase {
    const char* name;
    int screenHeight;
    float ratio;
    Vector2 centre;
    Vector2 finger;
    Vector2 move;
    Vector2 centreAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JoystickCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const JoystickCase& c, std::ostream* os) { *os << c.name; }

class JoystickMoveTest : public ::testing::TestWithParam<JoystickCase> {};

// The diagonal case traced: the drag (300, 400) is 500 long against R = 100, so the move is (0.6,
// 0.8) and the centre travels the extra 400 pixels along it, from (100, 100) to (340, 420).
TEST_P(JoystickMoveTest, MoveAndCentre) {
    const JoystickCase& c = GetParam();
    Engine::Testing::TestWorld world;
    // The width stays at 600 while the height varies, so a radius taken from the width would fail
    // the cases.
    world.runtime().GetService<Engine::InputSystem>().SetScreenSize(600, c.screenHeight);
    auto* joystick = world.Make("Joystick")->AddComponent<JoystickController>();
    joystick->maxScreenRatio = c.ratio;
    joystick->ResetMove({c.centre.x, c.centre.y, 0});
    const Vector2 move = joystick->GetMove({c.finger.x, c.finger.y, 0});
    EXPECT_NEAR(move.x, c.move.x, 1e-5f);
    EXPECT_NEAR(move.y, c.move.y, 1e-5f);
    EXPECT_EQ(joystick->lastMove, move);
    // The slack admits float rounding when an overlong drag is cut to length 1.
    EXPECT_LE(move.Magnitude(), 1.0f + 1e-6f);
    EXPECT_NEAR(joystick->refMouse.x, c.centreAfter.x, 1e-3f);
    EXPECT_NEAR(joystick->refMouse.y, c.centreAfter.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickMoveTest,
    ::testing::Values(
        // R = 0.1 x 1000 = 100.
        JoystickCase{"HalfTheRadius", 1000, 0.1f, {0, 0}, {50, 0}, {0.5f, 0}, {0, 0}},
        JoystickCase{"ExactlyTheRadiusLeavesTheCentre", 1000, 0.1f, {0, 0}, {100, 0}, {1, 0}, {0, 0}},
        JoystickCase{"BeyondTheRadiusPullsTheCentre", 1000, 0.1f, {0, 0}, {0, -300}, {0, -1}, {0, -200}},
        // The same drag on a taller screen: R = 200, so the centre is pulled less.
        JoystickCase{"TallerScreenWiderRadius", 2000, 0.1f, {0, 0}, {0, -300}, {0, -1}, {0, -100}},
        JoystickCase{"DiagonalBeyondTheRadius", 1000, 0.1f, {100, 100}, {400, 500}, {0.6f, 0.8f}, {340, 420}},
        JoystickCase{"SmallDrag", 1000, 0.1f, {10, 10}, {13, 14}, {0.03f, 0.04f}, {10, 10}},
        JoystickCase{"FingerOnTheCentre", 1920, 0.15f, {500, 500}, {500, 500}, {0, 0}, {500, 500}}),
    [](const ::testing::TestParamInfo<JoystickCase>& info) { return std::string(info.param.name); });

TEST(JoystickControllerTest, ResetMoveCentresAndClearsTheLastMove) {
    Engine::Testing::TestWorld world;
    world.runtime().GetService<Engine::InputSystem>().SetScreenSize(600, 1000);
    auto* joystick = world.Make("Joystick")->AddComponent<JoystickController>();
    joystick->maxScreenRatio = 0.1f;
    // The stick needs some earlier move here; if lastMove were still zero, the final check would
    // pass without proving that ResetMove clears it.
    joystick->GetMove({80, 0, 0});
    ASSERT_NE(joystick->lastMove, Vector2::Zero());
    joystick->ResetMove({12, 34, 56});
    EXPECT_EQ(joystick->refMouse, Vector2(12, 34));
    EXPECT_EQ(joystick->lastMove, Vector2::Zero());
}

TEST(JoystickControllerTest, ChainedMovesFollowTheTrailingCentre) {
    Engine::Testing::TestWorld world;
    world.runtime().GetService<Engine::InputSystem>().SetScreenSize(600, 1000);
    auto* joystick = world.Make("Joystick")->AddComponent<JoystickController>();
    joystick->maxScreenRatio = 0.1f;
    joystick->ResetMove({0, 0, 0});
    joystick->GetMove({250, 0, 0});  // centre pulled to 150
    // The finger is 50 pixels left of the trailing centre, so 100 - 150 = -50 over R = 100 gives
    // -0.5. Measured from the first centre at 0 it would still read full right.
    const Vector2 back = joystick->GetMove({100, 0, 0});
    EXPECT_NEAR(back.x, -0.5f, 1e-5f) << "the reversal answers from the trailing centre";
    EXPECT_NEAR(joystick->refMouse.x, 150.0f, 1e-3f);
}

// A zero ratio makes the radius zero whatever the screen height, and the drag cannot be divided by
// it. The message has to carry the scene object's name, so the faulty stick can be found.
TEST(JoystickControllerTest, NoRadiusIsAConfigurationFault) {
    Engine::Testing::TestWorld world;
    auto* joystick = world.Make("Stick")->AddComponent<JoystickController>();
    joystick->maxScreenRatio = 0.0f;
    try {
        joystick->GetMove({10, 0, 0});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("JoystickController 'Stick': maxScreenRatio"), std::string::npos)
            << e.what();
    }
}

}  // namespace
