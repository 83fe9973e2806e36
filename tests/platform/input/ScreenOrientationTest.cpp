// The screen's orientation: a fixed mode, automatic rotation following the phone among the
// allowed orientations, a screen that stays put when none is allowed, the run's own screen and
// the facade without a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Screen.h"
#include "support/TestWorld.h"

namespace {

using Engine::Screen;
using Engine::ScreenOrientation;
using Engine::Testing::TestWorld;
using ::testing::ElementsAreArray;

// Drives the static Screen facade through a TestWorld and checks which orientation it shows once a
// frame has run. The parameterised cases replay a list of steps: Apply makes one request, the
// world steps once, and the orientation then shown is recorded and compared with the expected
// list. The plain tests cover what those sequences cannot: several requests inside one frame, the
// defaults with no run and in a fresh run, and values that are refused. State belongs to the run,
// so a test that changes a setting needs a living TestWorld first.
constexpr ScreenOrientation kUp = ScreenOrientation::Portrait;
constexpr ScreenOrientation kDown = ScreenOrientation::PortraitUpsideDown;
constexpr ScreenOrientation kLeft = ScreenOrientation::LandscapeLeft;
constexpr ScreenOrientation kRight = ScreenOrientation::LandscapeRight;
constexpr ScreenOrientation kAuto = ScreenOrientation::AutoRotation;
// The orientations a screen can really show. kAuto is left out because the calls that allow or
// query a single orientation throw for it.
const ScreenOrientation kFour[] = {kUp, kDown, kLeft, kRight};

// One request to the screen. ForbidAll and AllowAll ignore the orientation, so the tables write
// them with the kind alone.
struct Step {
    enum Kind { Mode, Allow, Forbid, Hold, ForbidAll, AllowAll } kind;
    ScreenOrientation orientation = kUp;
};

void Apply(const Step& step) {
    switch (step.kind) {
        case Step::Mode:
            Screen::SetOrientation(step.orientation);
            break;
        case Step::Allow:
        // Both kinds end in the same call, and the comparison supplies the flag: true for Allow,
        // false for Forbid.
        case Step::Forbid:
            Screen::SetAutorotateAllowed(step.orientation, step.kind == Step::Allow);
            break;
        case Step::Hold:
            Screen::SetHeldOrientation(step.orientation);
            break;
        case Step::ForbidAll:
        case Step::AllowAll:
            // Four separate requests with no frame between them, so the next frame sees only the
            // finished set and not the stages on the way.
            for (ScreenOrientation o : kFour) Screen::SetAutorotateAllowed(o, step.kind == Step::AllowAll);
            break;
    }
}

struct RotationCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<ScreenOrientation> shown;  // after each step and the frame that follows it
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

// Comparing names rather than enum values makes a mismatch readable in the failure text.
std::vector<std::string> Names(const std::vector<ScreenOrientation>& orientations) {
    std::vector<std::string> names;
    for (ScreenOrientation o : orientations) names.emplace_back(Engine::ScreenOrientationName(o));
    return names;
}

class ScreenRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(ScreenRotation, ShowsTheOrientationAPhoneWould) {
    const RotationCase& c = GetParam();
    // A world per case, so the modes and permissions set by one sequence cannot reach the next.
    TestWorld world;
    std::vector<ScreenOrientation> shown;
    for (const Step& step : c.steps) {
        Apply(step);
        // A request only takes effect when a frame runs, so the reading below has to come after
        // this step.
        world.Step();
        shown.push_back(Screen::CurrentOrientation());
    }
    // The matcher compares length as well as content, so a case must list exactly one expected
    // orientation per step.
    EXPECT_THAT(Names(shown), ElementsAreArray(Names(c.shown)));
}

// The held orientation is remembered while it is forbidden. In the third case the phone is held
// right while right is forbidden and the screen stays down; allowing right then turns it without a
// new hold. In the fourth, right is shown and then forbidden, so the screen goes to up, and
// forbidding up as well moves it on to down.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ScreenRotation,
    ::testing::Values(
        RotationCase{"AFixedModeIgnoresThePhone",
                     {{Step::Hold, kLeft}, {Step::Mode, kRight}, {Step::Hold, kDown}, {Step::Mode, kUp}},
                     {kUp, kRight, kRight, kUp}},
        RotationCase{"AutoRotationFollowsThePhone",
                     {{Step::Hold, kLeft}, {Step::Mode, kAuto}, {Step::Hold, kDown}, {Step::Hold, kRight}},
                     {kUp, kLeft, kDown, kRight}},
        RotationCase{"AForbiddenOrientationKeepsTheOneShown",
                     {{Step::Forbid, kLeft},
                      {Step::Forbid, kRight},
                      {Step::Mode, kAuto},
                      {Step::Hold, kLeft},
                      {Step::Hold, kDown},
                      {Step::Hold, kRight},
                      {Step::Allow, kRight}},
                     {kUp, kUp, kUp, kUp, kDown, kDown, kRight}},
        RotationCase{"ForbiddingTheOneShownTurnsToTheFirstAllowed",
                     {{Step::Mode, kAuto}, {Step::Hold, kRight}, {Step::Forbid, kRight}, {Step::Forbid, kUp}},
                     {kUp, kRight, kUp, kDown}},
        RotationCase{"NothingAllowedStaysInTheOrientationItHas",
                     {{Step::Mode, kAuto},
                      {Step::Hold, kLeft},
                      {Step::ForbidAll},
                      {Step::Hold, kUp},
                      {Step::Hold, kRight},
                      {Step::AllowAll}},
                     {kUp, kLeft, kLeft, kLeft, kLeft, kRight}},
        RotationCase{"ForbiddingAllBeforeAutoRotationKeepsTheFixedOne",
                     {{Step::Mode, kDown}, {Step::ForbidAll}, {Step::Hold, kLeft}, {Step::Mode, kAuto}},
                     {kDown, kDown, kDown, kDown}},
        RotationCase{"LeavingAutoRotationShowsTheFixedOne",
                     {{Step::Mode, kAuto}, {Step::Hold, kLeft}, {Step::Mode, kUp}, {Step::Hold, kRight}},
                     {kUp, kLeft, kUp, kUp}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenOrientationTest, TurnsAtTheNextFrameAfterEveryRequestOfTheOneBefore) {
    TestWorld world;
    Screen::SetOrientation(kAuto);
    Screen::SetHeldOrientation(kLeft);
    EXPECT_EQ(Screen::CurrentOrientation(), kUp) << "not while the requests are made";
    world.Step();
    EXPECT_EQ(Screen::CurrentOrientation(), kLeft);

    // Forbidden one by one, the screen never passes through the last one still allowed.
    for (ScreenOrientation o : kFour) Screen::SetAutorotateAllowed(o, false);
    // Left is shown and right is held, but both are forbidden by now, so the frame has nowhere to
    // turn and left must remain.
    Screen::SetHeldOrientation(kRight);
    world.Step();
    EXPECT_EQ(Screen::CurrentOrientation(), kLeft);
}

TEST(ScreenOrientationTest, StartsPortraitWithEveryOrientationAllowedInEachRun) {
    // Used twice, with no run at all and in a run that follows a changed one, so both must give
    // the same defaults.
    auto expectDefaults = [] {
        EXPECT_EQ(Screen::Orientation(), kUp);
        EXPECT_EQ(Screen::CurrentOrientation(), kUp);
        EXPECT_EQ(Screen::HeldOrientation(), kUp);
        for (ScreenOrientation o : kFour) EXPECT_TRUE(Screen::IsAutorotateAllowed(o));
    };
    {
        SCOPED_TRACE("without a run");
        expectDefaults();
        // Without a run the getters answer with defaults, but a setter has nowhere to store its
        // value and throws.
        EXPECT_THROW(Screen::SetOrientation(kAuto), std::logic_error);
        EXPECT_THROW(Screen::SetAutorotateAllowed(kUp, false), std::logic_error);
        EXPECT_THROW(Screen::SetHeldOrientation(kLeft), std::logic_error);
    }
    {
        // This run changes the mode, the held orientation and one permission, then ends with the
        // block, so anything that outlived it would show up in the second run.
        TestWorld first;
        Screen::SetOrientation(kAuto);
        Screen::SetHeldOrientation(kLeft);
        Screen::SetAutorotateAllowed(kDown, false);
        EXPECT_EQ(Screen::Orientation(), kAuto);
        EXPECT_EQ(Screen::HeldOrientation(), kLeft);
        EXPECT_FALSE(Screen::IsAutorotateAllowed(kDown));
    }
    SCOPED_TRACE("a new run");
    TestWorld second;
    expectDefaults();
}

TEST(ScreenOrientationTest, AutoRotationIsAModeNotAnOrientationShownOrHeld) {
    TestWorld world;
    EXPECT_THROW(Screen::SetHeldOrientation(kAuto), std::invalid_argument);
    EXPECT_THROW(Screen::SetAutorotateAllowed(kAuto, true), std::invalid_argument);
    EXPECT_THROW((void)Screen::IsAutorotateAllowed(kAuto), std::invalid_argument);
    // A number outside the enumerators is refused like a misplaced kAuto, although kAuto itself is
    // a valid argument to this setter.
    EXPECT_THROW(Screen::SetOrientation(static_cast<ScreenOrientation>(9)), std::invalid_argument);
    // The refused calls must leave the earlier state untouched.
    EXPECT_EQ(Screen::HeldOrientation(), kUp);
    EXPECT_EQ(Screen::Orientation(), kUp);
}

}  // namespace
