// Screen auto-rotation follows the phone's system switch on each focus gain: on the Android
// substitute the switch allows or forbids all four orientations (forbidden, the screen stays as
// it is), and off Android nothing is asked and the screen is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/android/DeviceKind.h"
#include "platform/input/Screen.h"
#include "support/TestWorld.h"
#include "toolkit/device/ScreenAutorotation.h"

namespace Vantu::Toolkit {
namespace {

using Engine::AndroidDevice;
using Engine::DeviceKind;
using Engine::Screen;
using Engine::ScreenOrientation;
using Engine::Testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr ScreenOrientation kUp = ScreenOrientation::Portrait;
constexpr ScreenOrientation kLeft = ScreenOrientation::LandscapeLeft;
constexpr ScreenOrientation kRight = ScreenOrientation::LandscapeRight;
constexpr ScreenOrientation kAuto = ScreenOrientation::AutoRotation;

// The three calls that one reading of the system switch makes, in this order and as the phone
// substitute writes them down. The tests compare the whole text, so a change in how the component
// reaches the setting shows up here.
const char* const kActivityRead = "org.skirmish.engine.EnginePlayer.currentActivity";
const char* const kResolverRead = "android.app.Activity#getContentResolver()";
// The object number is part of the compared text, and a second reading in the same test is
// expected to give the same one.
const char* const kSettingRead =
    "android.provider.Settings$System.getInt(android.content.ContentResolver@3, \"accelerometer_rotation\")";

/// "+" for each allowed orientation, "-" for each forbidden one, in the order portrait, upside
/// down, landscape left, landscape right.
std::string Allowed() {
    // Builds one mark for each orientation, so a wrong result shows at a glance which of the four
    // is off. The order of the list below decides the position of each mark.
    std::string marks;
    for (ScreenOrientation o : {kUp, ScreenOrientation::PortraitUpsideDown, kLeft, kRight})
        marks += Screen::IsAutorotateAllowed(o) ? '+' : '-';
    return marks;
}

// Comparing names and not enum values lets a failed check print a readable orientation.
std::string Name(ScreenOrientation orientation) {
    return std::string(Engine::ScreenOrientationName(orientation));
}

/// A scene with the component, on a phone of the given kind held in landscape.
struct RotationScene {
    // The phone is held in landscape from the start while the screen begins in portrait, so a test
    // can tell a screen that turned from one that did not.
    explicit RotationScene(DeviceKind kind) : deviceKind(kind) {
        rotation = world.Make("Rotation")->AddComponent<ScreenAutorotation>();
        Screen::SetHeldOrientation(kLeft);
        world.Step();
    }
    // One instance serves the whole process, so what a test sets on it would carry over to the
    // next. Each test therefore calls Reset with its own setting before it relies on the phone.
    static AndroidDevice& phone() { return AndroidDevice::Instance(); }
    /// The app gains or loses the focus, then a frame runs (the screen turns at its input step).
    void Focus(bool hasFocus) {
        world.runtime().NotifyFocus(hasFocus);
        world.Step();
    }

    // Members are built in the order they are declared, so the device kind is already in force
    // when the constructor body adds the component and runs the first frame.
    TestWorld world;
    Engine::ScopedDeviceKind deviceKind;
    ScreenAutorotation* rotation = nullptr;
};

struct SwitchCase {
    const char* name;
    // The raw number from the system settings, not a bool, so that values other than 0 and 1 can
    // be tried.
    int setting;
    const char* allowed;
    // What the screen shows after the focus gain, with the phone held in landscape left.
    ScreenOrientation shown;
    bool on;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ScreenAutorotationSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Gains the focus once and checks the allowed orientations, the requested one, the one shown and
// the calls made to get there.
TEST_P(ScreenAutorotationSwitch, AFocusGainFollowsTheSystemSwitch) {
    const SwitchCase& c = GetParam();
    RotationScene s(DeviceKind::Android);
    s.phone().Reset({.accelerometerRotation = c.setting});
    ASSERT_EQ(Screen::CurrentOrientation(), kUp) << "portrait until told otherwise, however it is held";

    s.Focus(true);
    EXPECT_EQ(Allowed(), c.allowed);
    // Auto-rotation is requested whether the switch is on or off. What keeps the screen still when
    // it is off is that no orientation is allowed, so it has nothing to turn to.
    EXPECT_EQ(Name(Screen::Orientation()), Name(kAuto));
    EXPECT_EQ(Name(Screen::CurrentOrientation()), Name(c.shown));
    EXPECT_THAT(s.phone().CallTexts(), ElementsAre(kActivityRead, kResolverRead, kSettingRead));

    s.phone().ClearCalls();
    EXPECT_EQ(s.rotation->DeviceAutoRotationIsOn(), c.on);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

// Only 1 counts as on; a setting of 2 forbids all four orientations just as 0 does.
INSTANTIATE_TEST_SUITE_P(Settings, ScreenAutorotationSwitch,
                         ::testing::Values(SwitchCase{"OnTurnsToTheWayItIsHeld", 1, "++++", kLeft, true},
                                           SwitchCase{"OffStaysInTheOrientationItHas", 0, "----", kUp, false},
                                           SwitchCase{"AnyOtherValueIsOff", 2, "----", kUp, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes one component through off, on and off again, to show that the switch is read at certain
// moments and not watched.
TEST(ScreenAutorotationTest, TurningTheSwitchOnAndComingBackAllowsAllFour) {
    RotationScene s(DeviceKind::Android);
    s.phone().Reset({.accelerometerRotation = 0});
    s.Focus(true);
    s.Focus(false);
    // With all four orientations forbidden, the new way of holding the phone is remembered but not
    // followed. It takes effect only further down, once they are allowed again.
    Screen::SetHeldOrientation(kRight);
    s.world.Step();
    EXPECT_EQ(Allowed(), "----");
    EXPECT_EQ(Name(Screen::CurrentOrientation()), Name(kUp)) << "turning the phone turns nothing";

    s.phone().ClearCalls();
    // Changing the setting has no effect by itself: the marks stay "----" until the next focus
    // gain reads it.
    s.phone().Settings().accelerometerRotation = 1;  // in the system settings, away from the game
    s.Focus(false);
    EXPECT_THAT(s.phone().CallTexts(), IsEmpty()) << "losing the focus asks nothing";
    EXPECT_EQ(Allowed(), "----");
    s.Focus(true);
    EXPECT_EQ(Allowed(), "++++");
    EXPECT_EQ(Name(Screen::CurrentOrientation()), Name(kRight));
    EXPECT_THAT(s.phone().CallTexts(), ElementsAre(kActivityRead, kResolverRead, kSettingRead));

    // Despite its name, ToggleAutoRotation flips nothing: it reads the switch and applies it, as a
    // focus gain does. Turned off now, the screen keeps landscape right, the orientation it has at
    // that moment, and does not go back to portrait.
    s.phone().Settings().accelerometerRotation = 0;
    s.rotation->ToggleAutoRotation();  // bound to a control, without a focus change
    s.world.Step();
    EXPECT_EQ(Allowed(), "----");
    EXPECT_EQ(Name(Screen::CurrentOrientation()), Name(kRight));
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST(ScreenAutorotationTest, AnAndroidErrorReachesTheFocusHookAndChangesNothing) {
    RotationScene s(DeviceKind::Android);
    // No value at all, as on a phone where the setting does not exist, so the read itself fails.
    s.phone().Reset({.accelerometerRotation = std::nullopt});
    // A direct caller gets the exception. Raised inside the focus hook below, the same failure
    // ends up in the world's error list instead, and the frame goes on. The read comes before any
    // change to the screen, so both attempts leave it in portrait with all four orientations
    // allowed.
    EXPECT_THROW(s.rotation->ToggleAutoRotation(), Engine::AndroidJavaException);
    s.Focus(true);
    EXPECT_THAT(s.world.Errors(),
                ElementsAre(HasSubstr("android.provider.Settings$SettingNotFoundException")));
    EXPECT_EQ(Allowed(), "++++");
    EXPECT_EQ(Name(Screen::Orientation()), Name(kUp));
}

class ScreenAutorotationOffAndroid : public ::testing::TestWithParam<DeviceKind> {};

// The setting is 0 on purpose: had it been read, all four orientations would now be forbidden. The
// "++++" below, together with the empty call list, shows that neither the focus gains nor the
// direct call reached the phone.
TEST_P(ScreenAutorotationOffAndroid, AsksNothingAndLeavesTheScreenAlone) {
    RotationScene s(GetParam());
    s.phone().Reset({.accelerometerRotation = 0});
    s.Focus(false);
    s.Focus(true);
    s.Focus(true);
    s.rotation->ToggleAutoRotation();
    s.world.Step();
    // Off Android the answer is a plain no, given without a call or an error.
    EXPECT_FALSE(s.rotation->DeviceAutoRotationIsOn());
    EXPECT_THAT(s.world.Errors(), IsEmpty()) << "the bridge answers only on Android";
    EXPECT_THAT(s.phone().CallTexts(), IsEmpty());
    EXPECT_EQ(Allowed(), "++++");
    EXPECT_EQ(Name(Screen::Orientation()), Name(kUp));
    EXPECT_EQ(Name(Screen::CurrentOrientation()), Name(kUp));
}

// The device names serve as test names, which keeps the two runs apart in the output.
INSTANTIATE_TEST_SUITE_P(Devices, ScreenAutorotationOffAndroid,
                         ::testing::Values(DeviceKind::Desktop, DeviceKind::Ios),
                         [](const auto& info) { return std::string(Engine::DeviceKindName(info.param)); });

}  // namespace
}  // namespace Vantu::Toolkit
