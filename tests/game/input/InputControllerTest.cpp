// The touch input: scripted touches reach the current inputs listener through the input step,
// the round controller and the UI check — first touch only, phases, downValid.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "InputFixture.h"

namespace {

using Engine::InputSystem;
using InputTesting::InputScene;
using InputTesting::RecordingListener;

enum class Route { Listener, Nobody };

/// What is fed before one frame, who listens during it, and what must come of it.
struct Frame {
    std::function<void(InputSystem&)> feed;
    Route route;
    // Written in the recorder's text form, such as Down(200,300); empty means that the listener
    // must hear nothing.
    std::string calls;  // calls the listener got during the frame
    bool downValid;     // after the frame
};
struct Script {
    const char* name;
    std::vector<Frame> frames;
};
// gtest finds this overload by argument-dependent lookup and prints the script's name instead of
// its raw bytes.
void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

// Feeds nothing: a finger already down rests where it is.
void Idle(InputSystem&) {}

class InputControllerScriptTest : public ::testing::TestWithParam<Script> {};

// Each frame is fed, routed and stepped in that order, then checked before the next is fed. One
// scene and one recorder serve the whole script, so touch state carries over from frame to frame.
TEST_P(InputControllerScriptTest, ListenerGetsTheFirstTouch) {
    InputScene scene;
    RecordingListener recorder;
    scene.listener = &recorder;
    int index = 0;
    for (const Frame& frame : GetParam().frames) {
        frame.feed(scene.feed);
        scene.Route(frame.route == Route::Listener);
        scene.world.Step();
        // Take hands over the calls and empties the record, so a frame is judged by its own calls
        // alone.
        EXPECT_EQ(recorder.Take(), frame.calls) << "frame " << index;
        EXPECT_EQ(scene.input->downValid, frame.downValid) << "frame " << index;
        ++index;
    }
    EXPECT_TRUE(scene.world.Errors().empty());
}

constexpr Route L = Route::Listener;
constexpr Route N = Route::Nobody;

// While the first touch is held, a Move comes every frame, with the last position if the finger
// rests. downValid turns true when a touch begins off blocking UI and false at its Up, with or
// without a listener.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputControllerScriptTest,
    ::testing::Values(Script{"DownMovesRestingAndUp",
                             {{[](InputSystem& in) {
                                   in.TouchDown({200, 300});
                               },
                               L, "Down(200,300)", true},
                              {[](InputSystem& in) {
                                   in.TouchMove({250, 320});
                               },
                               L, "Move(250,320)", true},
                              {Idle, L, "Move(250,320)", true},
                              {Idle, L, "Move(250,320)", true},
                              {[](InputSystem& in) { in.TouchUp(); }, L, "Up", false},
                              {Idle, L, "", false}}},
                      Script{"SecondFingerIsIgnored",
                             {{[](InputSystem& in) {
                                   // The second argument is the finger. Finger 0 owns the touch
                                   // from here on: whatever finger 1 does, the listener gets
                                   // Move(200,200) from the resting finger 0.
                                   in.TouchDown({200, 200}, 0);
                               },
                               L, "Down(200,200)", true},
                              {[](InputSystem& in) {
                                   in.TouchDown({400, 400}, 1);
                               },
                               L, "Move(200,200)", true},
                              {[](InputSystem& in) {
                                   in.TouchMove({450, 450}, 1);
                               },
                               L, "Move(200,200)", true},
                              {[](InputSystem& in) { in.TouchUp(1); }, L, "Move(200,200)", true},
                              {[](InputSystem& in) { in.TouchUp(0); }, L, "Up", false}}},
                      Script{"FingerLeftBehindAfterTheFirstLiftsIsNotAdopted",
                             {{[](InputSystem& in) {
                                   // When finger 0 lifts, finger 1 is still down but does not take
                                   // over: its later move and lift give no calls, and downValid
                                   // stays false.
                                   in.TouchDown({200, 200}, 0);
                               },
                               L, "Down(200,200)", true},
                              {[](InputSystem& in) {
                                   in.TouchDown({400, 400}, 1);
                               },
                               L, "Move(200,200)", true},
                              {[](InputSystem& in) { in.TouchUp(0); }, L, "Up", false},
                              {Idle, L, "", false},
                              {[](InputSystem& in) {
                                   in.TouchMove({420, 420}, 1);
                               },
                               L, "", false},
                              {[](InputSystem& in) { in.TouchUp(1); }, L, "", false}}},
                      Script{"CancelledTouchSendsNoUpAndStaysOpen",
                             {{[](InputSystem& in) {
                                   // A cancelled touch ends without an Up. downValid stays true,
                                   // yet the idle frame sends nothing because no touch is left to
                                   // report; the next touch starts with an ordinary Down.
                                   in.TouchDown({200, 200});
                               },
                               L, "Down(200,200)", true},
                              {[](InputSystem& in) { in.TouchCancel(); }, L, "", true},
                              {Idle, L, "", true},
                              {[](InputSystem& in) {
                                   in.TouchDown({300, 300});
                               },
                               L, "Down(300,300)", true},
                              {Idle, L, "Move(300,300)", true}}},
                      Script{"TouchBegunWithoutListenerSteersTheLaterOne",
                             {{[](InputSystem& in) {
                                   // downValid becomes true although nobody listens, so the
                                   // listener that arrives a frame later gets Move and Up for a
                                   // touch whose Down it never heard.
                                   in.TouchDown({200, 200});
                               },
                               N, "", true},
                              {[](InputSystem& in) {
                                   in.TouchMove({210, 200});
                               },
                               L, "Move(210,200)", true},
                              {[](InputSystem& in) { in.TouchUp(); }, L, "Up", false}}},
                      Script{"UpAfterTheFightLeftReachesNobody",
                             {{[](InputSystem& in) {
                                   // Here the listener goes while the finger is down. The Up
                                   // reaches no one but still turns downValid false, so nothing is
                                   // left over when the listener returns.
                                   in.TouchDown({200, 200});
                               },
                               L, "Down(200,200)", true},
                              {[](InputSystem& in) {
                                   in.TouchMove({260, 200});
                               },
                               N, "", true},
                              {[](InputSystem& in) { in.TouchUp(); }, N, "", false},
                              {Idle, L, "", false}}},
                      Script{"TouchBeginningOnBlockingUISendsNothing",
                             {{[](InputSystem& in) {
                                   // (50,500) lies on blocking UI in this scene, so the touch
                                   // never becomes valid, and sliding off to (300,500) does not
                                   // change that.
                                   in.TouchDown({50, 500});
                               },
                               L, "", false},
                              {[](InputSystem& in) {
                                   in.TouchMove({300, 500});
                               },
                               L, "", false},
                              {[](InputSystem& in) { in.TouchUp(); }, L, "", false}}},
                      Script{"BlockedTouchAfterACancelledOneStillMovesAndLifts",
                             {{[](InputSystem& in) {
                                   // Cancelling leaves downValid true. The next touch begins on
                                   // blocking UI, so its Down is held back, but the flag from the
                                   // touch before still stands and lets its Move and Up through.
                                   in.TouchDown({200, 200});
                               },
                               L, "Down(200,200)", true},
                              {[](InputSystem& in) { in.TouchCancel(); }, L, "", true},
                              {[](InputSystem& in) {
                                   in.TouchDown({50, 500});
                               },
                               L, "", true},
                              {[](InputSystem& in) {
                                   in.TouchMove({300, 500});
                               },
                               L, "Move(300,500)", true},
                              {[](InputSystem& in) { in.TouchUp(); }, L, "Up", false}}},
                      Script{"BlockingIsJudgedWhereTheTouchBegins",
                             {{[](InputSystem& in) {
                                   // The UI matters only at the beginning: a valid touch keeps
                                   // sending when it slides to (40,200), and its Up arrives as
                                   // well.
                                   in.TouchDown({200, 200});
                               },
                               L, "Down(200,200)", true},
                              {[](InputSystem& in) {
                                   in.TouchMove({40, 200});
                               },
                               L, "Move(40,200)", true},
                              {[](InputSystem& in) { in.TouchUp(); }, L, "Up", false}}},
                      Script{"QuickTapIsADownThenAnUp",
                             {{[](InputSystem& in) {
                                   // Down and up fall into one frame. The listener still gets
                                   // both, one per frame: Down now, with downValid true, and Up in
                                   // the next frame with no Move between.
                                   in.TouchDown({222, 333});
                                   in.TouchUp();
                               },
                               L, "Down(222,333)", true},
                              {Idle, L, "Up", false}}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

// Two frames give two questions, one each: without a touch the position asked about is (0, 0). The
// count is asserted first because the lines after it index asked.
TEST(InputControllerTest, AsksTheUIAboutTheTouchPositionAndTheOriginWithoutOne) {
    InputScene scene;
    RecordingListener recorder;
    scene.listener = &recorder;
    scene.world.Step();
    scene.feed.TouchDown({321, 654});
    scene.world.Step();
    ASSERT_EQ(scene.ui->asked.size(), 2u);
    EXPECT_EQ(scene.ui->asked[0], Engine::Vector2(0, 0));
    EXPECT_EQ(scene.ui->asked[1], Engine::Vector2(321, 654));
}

// The missing core matters only once a touch has to be handed on: the empty frame passes, the
// touch gives one error. The failure does not leave Step; the world records it, with the object's
// name in the text. downValid stays false, so the failed touch does not count as begun.
TEST(InputControllerTest, WithoutCoreABeginningTouchFailsTheFrameTickWithAMessage) {
    InputScene scene;
    scene.input->core = nullptr;
    scene.world.Step();
    EXPECT_TRUE(scene.world.Errors().empty()) << "no touch, nothing to hand on";
    scene.feed.TouchDown({200, 200});
    scene.world.Step();
    const auto errors = scene.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("InputController 'Input': no core is set"), std::string::npos) << errors[0];
    EXPECT_FALSE(scene.input->downValid);
}

}  // namespace
