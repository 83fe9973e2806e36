// The touch input: scripted touches reach the current inputs listener through the input step,
// the round controller and the UI check — first touch only, phases, downValid.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "support/TouchScript.h"

namespace {

using Engine::Testing::Cancel;
using Engine::Testing::Down;
using Engine::Testing::Feed;
using Engine::Testing::Move;
using Engine::Testing::Up;
using InputTesting::InputScene;
using InputTesting::RecordingListener;

// Whether the recorder is connected during a frame; the test turns it into the boolean given to
// the scene's routing.
enum class Route { Listener, Nobody };

/// What is fed before one frame (nothing: the fingers rest), who listens during it, and what
/// must come of it.
struct Frame {
    // All of these are applied before the same single step, so a press and a release listed
    // together arrive within one frame, as in the quick tap script.
    std::vector<Feed> feed;
    Route route;
    // Compared as a whole, so a surplus call fails the frame just as a missing one does.
    std::string calls;  // calls the listener got during the frame
    // Checked apart from the calls because the two can differ: a touch that begins with nobody
    // listening makes no call yet sets the flag, and a cancelled touch makes no call and leaves it
    // set.
    bool downValid;     // after the frame
};
struct Script {
    const char* name;
    std::vector<Frame> frames;
};
// Lets GoogleTest show the script's name in its messages rather than the bytes of the struct.
void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class InputControllerScriptTest : public ::testing::TestWithParam<Script> {};

// Plays one script, frame by frame, in one scene, so each frame starts from the state the former
// one left. For example, finger 0 goes down at (200,200) and rests; when finger 1 goes down at
// (400,400) the listener gets Move(200,200), and lifting finger 1 gives the same move again. Only
// lifting finger 0 gives Up and clears the flag.
TEST_P(InputControllerScriptTest, ListenerGetsTheFirstTouch) {
    InputScene scene;
    RecordingListener recorder;
    scene.listener = &recorder;
    int index = 0;
    for (const Frame& frame : GetParam().frames) {
        // The touches and the routing must both be in place before the step, because the input is
        // read and handed on during it.
        for (const Feed& feed : frame.feed) feed.Apply(scene.feed);
        scene.Route(frame.route == Route::Listener);
        scene.world.Step();
        // The recorder is read after every step, also when nobody listens, so a call made in the
        // wrong frame is reported at that frame's index.
        EXPECT_EQ(recorder.Take(), frame.calls) << "frame " << index;
        EXPECT_EQ(scene.input->downValid, frame.downValid) << "frame " << index;
        ++index;
    }
    // Looked at once, after the last frame: no step of the script may have logged an error.
    EXPECT_TRUE(scene.world.Errors().empty());
}

// Short names keep each frame of the tables below on one line.
constexpr Route L = Route::Listener;
constexpr Route N = Route::Nobody;

// The blocking strip is x < 100 (InputFixture.h).
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputControllerScriptTest,
    ::testing::Values(
        Script{"DownMovesRestingAndUp",
               {{{Down(200, 300)}, L, "Down(200,300)", true},
                {{Move(250, 320)}, L, "Move(250,320)", true},
                {{}, L, "Move(250,320)", true},
                {{}, L, "Move(250,320)", true},
                {{Up()}, L, "Up", false},
                {{}, L, "", false}}},
        Script{"SecondFingerIsIgnored",
               {{{Down(200, 200, 0)}, L, "Down(200,200)", true},
                {{Down(400, 400, 1)}, L, "Move(200,200)", true},
                {{Move(450, 450, 1)}, L, "Move(200,200)", true},
                {{Up(1)}, L, "Move(200,200)", true},
                {{Up(0)}, L, "Up", false}}},
        Script{"FingerLeftBehindAfterTheFirstLiftsIsNotAdopted",
               {{{Down(200, 200, 0)}, L, "Down(200,200)", true},
                {{Down(400, 400, 1)}, L, "Move(200,200)", true},
                {{Up(0)}, L, "Up", false},
                {{}, L, "", false},
                {{Move(420, 420, 1)}, L, "", false},
                {{Up(1)}, L, "", false}}},
        Script{"CancelledTouchSendsNoUpAndStaysOpen",
               {{{Down(200, 200)}, L, "Down(200,200)", true},
                {{Cancel()}, L, "", true},
                {{}, L, "", true},
                {{Down(300, 300)}, L, "Down(300,300)", true},
                {{}, L, "Move(300,300)", true}}},
        Script{"TouchBegunWithoutListenerSteersTheLaterOne",
               {{{Down(200, 200)}, N, "", true},
                {{Move(210, 200)}, L, "Move(210,200)", true},
                {{Up()}, L, "Up", false}}},
        Script{"UpAfterTheFightLeftReachesNobody",
               {{{Down(200, 200)}, L, "Down(200,200)", true},
                {{Move(260, 200)}, N, "", true},
                {{Up()}, N, "", false},
                {{}, L, "", false}}},
        Script{"TouchBeginningOnBlockingUISendsNothing",
               {{{Down(50, 500)}, L, "", false}, {{Move(300, 500)}, L, "", false}, {{Up()}, L, "", false}}},
        Script{"BlockedTouchAfterACancelledOneStillMovesAndLifts",
               {{{Down(200, 200)}, L, "Down(200,200)", true},
                {{Cancel()}, L, "", true},
                {{Down(50, 500)}, L, "", true},
                {{Move(300, 500)}, L, "Move(300,500)", true},
                {{Up()}, L, "Up", false}}},
        Script{"BlockingIsJudgedWhereTheTouchBegins",
               {{{Down(200, 200)}, L, "Down(200,200)", true},
                {{Move(40, 200)}, L, "Move(40,200)", true},
                {{Up()}, L, "Up", false}}},
        Script{"QuickTapIsADownThenAnUp",
               {{{Down(222, 333), Up()}, L, "Down(222,333)", true}, {{}, L, "Up", false}}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

// The UI is asked once in each of the two steps, with or without a touch. The first step has no
// touch and asks about (0,0); the second asks about the new touch at (321,654).
TEST(InputControllerTest, AsksTheUIAboutTheTouchPositionAndTheOriginWithoutOne) {
    InputScene scene;
    RecordingListener recorder;
    scene.listener = &recorder;
    scene.world.Step();
    scene.feed.TouchDown({321, 654});
    scene.world.Step();
    // Ends the test on a wrong count, before the two entries are indexed.
    ASSERT_EQ(scene.ui->asked.size(), 2u);
    EXPECT_EQ(scene.ui->asked[0], Engine::Vector2(0, 0));
    EXPECT_EQ(scene.ui->asked[1], Engine::Vector2(321, 654));
}

// The core is needed only once a touch begins: the idle step passes without it, and the step with
// a touch at (200,200) logs exactly one error.
TEST(InputControllerTest, WithoutCoreABeginningTouchFailsTheFrameTickWithAMessage) {
    InputScene scene;
    scene.input->core = nullptr;
    scene.world.Step();
    EXPECT_TRUE(scene.world.Errors().empty()) << "no touch, nothing to hand on";
    scene.feed.TouchDown({200, 200});
    scene.world.Step();
    const auto errors = scene.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // A substring search, so the message may carry more text around the part that names the
    // component, its object and the unset field.
    EXPECT_NE(errors[0].find("InputController on 'Input': core is not set"), std::string::npos) << errors[0];
    // The failed touch must not count as an open one, or later moves would be treated as belonging
    // to it.
    EXPECT_FALSE(scene.input->downValid);
}

}  // namespace
