// The window's minimising and focus reach the device utilities of the scene: the pause controller
// pauses when the window goes to the background and resumes when it comes back, and screen
// auto-rotation reads the phone's switch when the window regains the focus (on a phone only).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowEventSupport.h"
#include "frontend/GameWindow.h"
#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "platform/input/Screen.h"
#include "support/TestWorld.h"
#include "toolkit/device/PauseController.h"
#include "toolkit/device/ScreenAutorotation.h"

namespace {

using FrontendTesting::PushWindowEvent;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Vantu::Toolkit::PauseController;
using Vantu::Toolkit::ScreenAutorotation;

// Each case queues window events, runs one frame and compares what two components on one scene
// object did: the pause events heard and the reads of the auto-rotate switch. The test first lets
// the new window settle and starts the game, then clears its records, so that only the case's own
// events count. Pausing follows minimise and restore, while the switch is read on a focus gain,
// and only on Android.
struct DeviceCase {
    const char* name;
    std::vector<Uint8> events;
    std::vector<std::string> heard;  // pause events
    int settingReads;                // of the auto-rotate switch
    Engine::DeviceKind device = Engine::DeviceKind::Android;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeviceCase; failures then show the case name instead of raw bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class FrontendDeviceEvents : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(FrontendDeviceEvents, ReachThePauseControllerAndAutoRotation) {
    const DeviceCase& c = GetParam();
    Engine::Testing::TestWorld world;
    Engine::SceneObject* device = world.Make("Device");
    auto* pause = device->AddComponent<PauseController>();
    // Lets a restore alone bring the resumed event, with no call from the test.
    pause->autoResume = true;
    device->AddComponent<ScreenAutorotation>();
    std::vector<std::string> heard;
    pause->onGamePaused.AddListener([&] { heard.emplace_back("paused"); });
    pause->onGameResumed.AddListener([&] { heard.emplace_back("resumed"); });
    // The system switch is off, so a read leaves a visible trace: it forbids the orientations
    // allowed below.
    Engine::AndroidDevice::Instance().Reset({.accelerometerRotation = 0});

    Frontend::GameWindow window(world.runtime(), FrontendTesting::QuietOffscreen(c.device));
    window.Step(1.0 / 60.0);  // whatever the system queued for the new window
    pause->StartGame();
    // Drops whatever the start and the first frame caused; the calls to the device are cleared for
    // the same reason.
    heard.clear();
    Engine::AndroidDevice::Instance().ClearCalls();
    // Allowed only now, after the first frame, so that a read made during start-up cannot undo it
    // before the case begins.
    for (Engine::ScreenOrientation o :
         {Engine::ScreenOrientation::Portrait, Engine::ScreenOrientation::LandscapeLeft})
        Engine::Screen::SetAutorotateAllowed(o, true);

    // The whole sequence is queued before a single step, so minimise and restore in the same frame
    // must still give paused, then resumed, in that order.
    for (Uint8 event : c.events) PushWindowEvent(event);
    window.Step(1.0 / 60.0);
    EXPECT_THAT(heard, ElementsAreArray(c.heard));
    // Reads are recognised by the setting's name in the recorded call texts; other device calls do
    // not count.
    int reads = 0;
    for (const std::string& call : Engine::AndroidDevice::Instance().CallTexts())
        if (call.find("accelerometer_rotation") != std::string::npos) ++reads;
    EXPECT_EQ(reads, c.settingReads);
    EXPECT_EQ(Engine::Screen::IsAutorotateAllowed(Engine::ScreenOrientation::LandscapeLeft), reads == 0)
        << "the switch is off: a read forbids every orientation";
    EXPECT_THAT(world.Errors(), IsEmpty());
}

// The name function turns each case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores. The last two cases share their events and differ in
// the device: one read on Android, none on the desktop, with the same pause and resume.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FrontendDeviceEvents,
    ::testing::Values(DeviceCase{"MinimisedPauses", {SDL_WINDOWEVENT_MINIMIZED}, {"paused"}, 0},
                      DeviceCase{"MinimisedAndRestoredResumes",
                                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                 {"paused", "resumed"},
                                 0},
                      DeviceCase{"FocusLostAloneDoesNotPause", {SDL_WINDOWEVENT_FOCUS_LOST}, {}, 0},
                      DeviceCase{"FocusRegainedReadsTheSwitch",
                                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                 {},
                                 1},
                      DeviceCase{"ToTheBackgroundAndBack",
                                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                  SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                 {"paused", "resumed"},
                                 1},
                      // No switch to read off Android: the focus gain asks nothing and throws nothing.
                      DeviceCase{"OnTheDesktopFocusReadsNothing",
                                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                  SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                 {"paused", "resumed"},
                                 0,
                                 Engine::DeviceKind::Desktop}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
