// The pause controller: pausing on the way to the background and resuming on the way back, the
// countdown in real time, direct calls during it, the editor rule and what it needs to pause.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "toolkit/device/PauseController.h"

namespace Vantu::Toolkit {
namespace {

using Engine::RuntimeSettings;
using Engine::Testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// A pause controller in a test world, with every event it raises written down.
struct PauseScene {
    TestWorld world;
    PauseController* pause = nullptr;
    // Holds the events in the order they were raised, across all three kinds, so the tests can
    // check sequence as well as count.
    std::vector<std::string> heard;

    // The listeners capture this, so a scene must stay where it was built and not be copied or
    // moved. The closing Step gets the first frame out of the way and leaves the real-time clock
    // at 0.5 s, which the countdown test below counts on.
    explicit PauseScene(RuntimeSettings settings = {}) : world(settings) {
        pause = world.Make("Pause")->AddComponent<PauseController>();
        pause->onGamePaused.AddListener([this] { heard.emplace_back("paused"); });
        pause->onGameResuming.AddListener([this] { heard.emplace_back("resuming"); });
        pause->onGameResumed.AddListener([this] { heard.emplace_back("resumed"); });
        world.Step(0.5);
    }
    // Goes through the runtime, as the system would, and not through Pause(). The two differ: in
    // the editor, and during a countdown, this one can be ignored where a direct Pause() is not.
    void Background() { world.runtime().NotifyPause(true); }
    void Foreground() { world.runtime().NotifyPause(false); }
    /// "started paused resuming" for the flags that are set.
    std::string Flags() const {
        // Each flag adds its word and a space, and the last space is cut off at the end. With no
        // flag set the result is "-", so an expected value is never blank.
        std::string flags;
        if (pause->Started()) flags += "started ";
        if (pause->Paused()) flags += "paused ";
        if (pause->Resuming()) flags += "resuming ";
        return flags.empty() ? "-" : flags.substr(0, flags.size() - 1);
    }
};

TEST(PauseControllerTest, StartsWithEveryFlagDown) {
    PauseScene s;
    EXPECT_EQ(s.Flags(), "-");
    EXPECT_FALSE(s.pause->pauseInEditor);
    EXPECT_EQ(s.pause->resumingCountdown, 0);
    EXPECT_FALSE(s.pause->autoResume);
}

// One step of a scripted sequence. Resume and Resumed are different calls: Resume starts the way
// back and runs the countdown if there is one, while Resumed raises the final event directly, even
// when nothing was paused.
struct Action {
    enum Kind { Start, Stop, Pause, Resume, Resumed, Background, Foreground, Disable, Wait } kind;
    // A length between two frames is rounded up to the next whole frame.
    double seconds = 0.0;  // Wait: real seconds, in frames of 0.5 s
};

// The settings, the steps to play, and then the events and flags expected at the end. The two
// editor fields come last with defaults, so only the editor cases need to spell them out.
struct PauseCase {
    const char* name;
    int countdown;
    bool autoResume;
    std::vector<Action> actions;
    std::vector<std::string> heard;
    const char* flags;
    bool editor = false;
    bool pauseInEditor = false;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseSequences : public ::testing::TestWithParam<PauseCase> {};

// Sets up the controller, plays the actions in order and looks at the outcome only after the last
// one. An action that should be ignored therefore shows up as an event missing from the list.
TEST_P(PauseSequences, RaiseTheirEventsAndLeaveTheirFlags) {
    const PauseCase& c = GetParam();
    // Whether this is the editor is fixed when the world is built; the controller's own fields can
    // still be set afterwards, as long as it is before the first action.
    PauseScene s(RuntimeSettings{.isEditor = c.editor});
    s.pause->resumingCountdown = c.countdown;
    s.pause->autoResume = c.autoResume;
    s.pause->pauseInEditor = c.pauseInEditor;
    for (const Action& a : c.actions) {
        switch (a.kind) {
            case Action::Start:
                s.pause->StartGame();
                break;
            case Action::Stop:
                s.pause->StopGame();
                break;
            case Action::Pause:
                s.pause->Pause();
                break;
            case Action::Resume:
                s.pause->Resume();
                break;
            case Action::Resumed:
                s.pause->Resumed();
                break;
            case Action::Background:
                s.Background();
                break;
            case Action::Foreground:
                s.Foreground();
                break;
            case Action::Disable:
                // Switches off the component alone; its scene object stays active.
                s.pause->SetEnabled(false);
                break;
            case Action::Wait:
                for (double waited = 0.0; waited < a.seconds; waited += 0.5) s.world.Step(0.5);
                break;
        }
    }
    EXPECT_THAT(s.heard, ElementsAreArray(c.heard));
    EXPECT_EQ(s.Flags(), c.flags);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

using A = Action;
// With a countdown of 2, waiting 2 s plays four frames and lands exactly on the limit, so it still
// runs; the fifth frame ends it. Going to the background during a countdown does not restart it: 1
// s before and 1.5 s after still make 2.5 s. A direct Pause() does abandon it, and no resume
// follows. A disabled controller refuses to pause but still resumes. In the editor the single
// "paused" comes from the direct call, since both notifications are ignored, and so the pause
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseSequences,
    ::testing::Values(
        PauseCase{"PauseBeforeStartGameDoesNothing", 0, true, {{A::Pause}, {A::Background}}, {}, "-"},
        PauseCase{"BackgroundAndBackResumesAtOnce",
                  0,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}},
                  {"paused", "resumed"},
                  "started"},
        PauseCase{"WithoutAutoResumeItStaysPaused",
                  0,
                  false,
                  {{A::Start}, {A::Background}, {A::Foreground}, {A::Wait, 5}},
                  {"paused"},
                  "started paused"},
        PauseCase{"ADirectResumeEndsThePause",
                  0,
                  false,
                  {{A::Start}, {A::Background}, {A::Foreground}, {A::Resume}},
                  {"paused", "resumed"},
                  "started"},
        PauseCase{"ANegativeCountdownResumesAtOnce",
                  -2,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}},
                  {"paused", "resumed"},
                  "started"},
        PauseCase{"AtItsLengthTheCountdownStillRuns",
                  2,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}, {A::Wait, 2}},
                  {"paused", "resuming"},
                  "started paused resuming"},
        PauseCase{"TheCountdownEndsOnTheFirstTickPastIt",
                  2,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}, {A::Wait, 2.5}},
                  {"paused", "resuming", "resumed"},
                  "started"},
        PauseCase{"APauseDuringTheCountdownAbandonsIt",
                  2,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}, {A::Wait, 1}, {A::Pause}, {A::Wait, 5}},
                  {"paused", "resuming", "paused"},
                  "started paused"},
        PauseCase{
            "TheBackgroundDuringTheCountdownDoesNothing",
            2,
            true,
            {{A::Start}, {A::Background}, {A::Foreground}, {A::Wait, 1}, {A::Background}, {A::Wait, 1.5}},
            {"paused", "resuming", "resumed"},
            "started"},
        PauseCase{"BackWhileNotPausedDoesNothing", 0, true, {{A::Start}, {A::Foreground}}, {}, "started"},
        PauseCase{"TwiceToTheBackgroundPausesOnce",
                  0,
                  true,
                  {{A::Start}, {A::Background}, {A::Background}},
                  {"paused"},
                  "started paused"},
        PauseCase{"AStoppedGameDoesNotResume",
                  0,
                  true,
                  {{A::Start}, {A::Background}, {A::Stop}, {A::Foreground}},
                  {"paused"},
                  "-"},
        PauseCase{"StartGameClearsAPause",
                  3,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}, {A::Start}, {A::Wait, 5}},
                  {"paused", "resuming"},
                  "started"},
        PauseCase{"ADisabledControllerDoesNotPause",
                  0,
                  true,
                  {{A::Start}, {A::Disable}, {A::Background}, {A::Pause}},
                  {},
                  "started"},
        PauseCase{"ADisabledControllerStillResumes",
                  0,
                  true,
                  {{A::Start}, {A::Background}, {A::Disable}, {A::Foreground}},
                  {"paused", "resumed"},
                  "started"},
        PauseCase{"ResumedNeedsNoPause", 0, false, {{A::Resumed}}, {"resumed"}, "-"},
        PauseCase{"TheEditorIgnoresTheBackground",
                  0,
                  true,
                  {{A::Start}, {A::Background}, {A::Pause}, {A::Foreground}},
                  {"paused"},
                  "started paused",
                  true,
                  false},
        PauseCase{"PauseInEditorPausesThere",
                  0,
                  true,
                  {{A::Start}, {A::Background}, {A::Foreground}},
                  {"paused", "resumed"},
                  "started",
                  true,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one countdown frame by frame, checking the remaining time and the flag side by side,
// because they do not change together: the time reaches zero one frame before the flag falls.
TEST(PauseControllerTest, TheCountdownRunsFromItsLengthToZeroInRealTime) {
    PauseScene s;
    s.pause->resumingCountdown = 3;
    s.pause->autoResume = true;
    s.pause->StartGame();
    s.Background();
    s.world.runtime().SetTimeScale(0.0);  // what a listener might do: the countdown goes on
    // Moves the real-time clock from 0.5 s, where the scene's constructor left it, to 1.0 s. The
    // countdown starts there, so its start time cannot be mistaken for an unset zero.
    s.world.Step(0.5);
    s.Foreground();
    EXPECT_EQ(s.pause->resumingTime, 1.0f) << "the real-time clock when the countdown began";
    EXPECT_EQ(s.pause->ResumingRemainingTime(), 3.0f);
    std::vector<float> remaining;
    std::vector<bool> resuming;
    // Frame one puts the clock at 1.5 s, so 3 - (1.5 - 1.0) = 2.5 s remain. Frame six makes
    // exactly 3 s, with nothing remaining but the countdown still on; frame seven, at 3.5 s, ends
    // it. The last two frames show that the remaining time stays at zero and does not go negative.
    for (int frame = 0; frame < 9; ++frame) {
        s.world.Step(0.5);
        remaining.push_back(s.pause->ResumingRemainingTime());
        resuming.push_back(s.pause->Resuming());
    }
    EXPECT_THAT(remaining, ElementsAre(2.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_THAT(resuming, ElementsAre(true, true, true, true, true, true, false, false, false))
        << "resumed on the first tick after more than 3 s, not at 3 s";
    EXPECT_THAT(s.heard, ElementsAre("paused", "resuming", "resumed"));
    EXPECT_EQ(s.world.runtime().TimeScale(), 0.0) << "the controller changes no time scale";
}

// The remaining time is read from the clock, but the end of the countdown is noticed only in a
// tick, and an inactive object gets none. Here autoResume is left off: a direct Resume() does not
// need it.
TEST(PauseControllerTest, AHiddenControllerDoesNotEndItsCountdownUntilItTicksAgain) {
    PauseScene s;
    s.pause->resumingCountdown = 1;
    s.pause->StartGame();
    s.pause->Pause();
    s.pause->Resume();
    s.pause->GetSceneObject().SetActive(false);
    // Three seconds pass against a countdown of one. The time remaining has run out, yet no
    // resumed event is raised.
    s.world.Steps(6, 0.5);
    EXPECT_TRUE(s.pause->Resuming());
    EXPECT_EQ(s.pause->ResumingRemainingTime(), 0.0f);
    s.pause->GetSceneObject().SetActive(true);
    // A single tick is enough to end the overdue countdown, and the event comes once.
    s.world.Step(0.5);
    EXPECT_THAT(s.heard, ElementsAre("paused", "resuming", "resumed"));
}

}  // namespace
}  // namespace Vantu::Toolkit
