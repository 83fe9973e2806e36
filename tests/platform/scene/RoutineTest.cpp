// Stepped routines: where they resume, what stops them, and failures inside them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/Time.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A behaviour whose routines write "label@frame" marks into a journal.
class Runner : public Behaviour {
public:
    explicit Runner(Journal& j) : journal(j) {}
    Journal& journal;

    // The frame number is read when the line runs, so a mark shows in which frame the routine was
    // resumed, not when it was started.
    void Mark(const std::string& what) { journal.Add(what + "@" + std::to_string(Time::FrameCount())); }

    Routine Frames() {
        Mark("begin");
        co_await NextFrame();
        Mark("next");
        co_await NextFrame();
        Mark("after");
    }
    Routine GameDelay(double seconds) {
        Mark("wait");
        co_await WaitForSeconds(seconds);
        Mark("game");
    }
    Routine RealDelay(double seconds) {
        Mark("wait");
        co_await WaitForSecondsRealtime(seconds);
        Mark("real");
    }
    // Waits twice to show that a wait begun at the end of one frame is met by the end of the next
    // frame, not by the one in progress.
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        Mark("end");
        co_await WaitForEndOfFrame();
        Mark("end");
    }
    // Has no way out of its own, so it ends only when something stops it. The mark follows the
    // wait, so starting it records nothing.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    }
    // The wait comes first so that the exception is raised while the run is stepping, not inside
    // the StartRoutine call of the test.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    // Stopping a routine can't cut into code that is running: the body goes on after SetActive
    // until it reaches its next co_await, and only there does it end.
    Routine DeactivateSelf() {
        co_await NextFrame();
        GetSceneObject().SetActive(false);
        Mark("still running until the next wait");
        co_await NextFrame();
        Mark("never");
    }

protected:
    // Gives the journal a fixed point in each frame against which routine marks can be ordered.
    void LateUpdate() override { Mark("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: the runner holds a reference to
    // this journal, which must stay valid while the world is torn down.
    Journal journal;
    TestWorld world;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = world.Make("runner")->AddComponent<Runner>(journal);
        // The zero-length step lets the runner start without advancing game time, so delays in the
        // tests count from 0. Clearing afterwards drops the marks of frame 1.
        world.Step(0.0);  // frame 1: started
        journal.Clear();
    }
    std::vector<std::string> Marks(const std::string& prefix) const { return journal.With(prefix); }
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrameAfterTheTicks) {
    runner->StartRoutine(runner->Frames());
    // No step has been made yet: StartRoutine itself runs the body up to its first co_await.
    EXPECT_THAT(journal.lines, ElementsAre("begin@1"));
    world.Steps(3, 0.02);
    // Resumed after Update and before LateUpdate of frames 2 and 3.
    EXPECT_THAT(journal.lines, ElementsAre("begin@1", "next@2", "late@2", "after@3", "late@3", "late@4"));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, GameTimeWaitsResumeWhenGameTimeIsReached) {
    runner->StartRoutine(runner->GameDelay(0.1));
    // The fixture has used up frame 1, so four steps end in frame 5 with 4 × 0.02 = 0.08, still
    // short of 0.1. The fifth step reaches the delay, and the routine resumes in that very frame.
    world.Steps(4, 0.02);  // game time 0.08 at frame 5
    EXPECT_THAT(Marks("game"), IsEmpty());
    world.Step(0.02);  // 0.10
    EXPECT_THAT(Marks("game"), ElementsAre("game@6"));
}

TEST_F(RoutineTest, NearlyFrozenTimeScaleHoldsGameWaitsButNotRealWaits) {
    world.runtime().SetTimeScale(0.0001);
    runner->StartRoutine(runner->GameDelay(0.5));
    runner->StartRoutine(runner->RealDelay(0.5));
    // At this scale the whole second adds only 0.0001 to game time. The real wait needs 30 steps
    // of 1/60, which after frame 1 makes frame 31.
    world.Steps(60, 1.0 / 60.0);  // one real second
    EXPECT_THAT(Marks("real"), ElementsAre("real@31"));
    EXPECT_THAT(Marks("game"), IsEmpty());
    world.runtime().SetTimeScale(1.0);
    // About 0.4999 of game time is still missing, which takes 30 steps at full speed. Counting on
    // from frame 61 gives frame 91, and the last step is a spare.
    world.Steps(31, 1.0 / 60.0);
    EXPECT_THAT(Marks("game"), ElementsAre("game@91"));
}

TEST_F(RoutineTest, ZeroDelayStillWaitsForTheNextFrame) {
    runner->StartRoutine(runner->GameDelay(0.0));
    // Even a delay of zero suspends the routine, so code after the wait never runs inside
    // StartRoutine.
    EXPECT_THAT(Marks("game"), IsEmpty());
    world.Step(0.02);
    EXPECT_THAT(Marks("game"), ElementsAre("game@2"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    // Started between frames: the next frame's end is the first one it sees.
    runner->StartRoutine(runner->EndOfFrame());
    world.Steps(2, 0.02);
    EXPECT_THAT(journal.lines, ElementsAre("late@2", "end@2", "late@3", "end@3"));
}

TEST_F(RoutineTest, EndOfFrameAwaitedDuringTheFrameResumesInThatFrame) {
    // Starts the routine from within Update, so its first wait is already in place when frame 2
    // comes to its end.
    struct Starter : Behaviour {
        Runner* r;
        void Update() override {
            if (Time::FrameCount() == 2) r->StartRoutine(r->EndOfFrame());
        }
    };
    // The pointer has no initial value and must be set before the world steps, because Update uses
    // it in frame 2.
    world.Make("starter")->AddComponent<Starter>()->r = runner;
    world.Steps(3, 0.02);  // "starter" starts and ticks in frame 2
    EXPECT_THAT(Marks("end"), ElementsAre("end@2", "end@3"));
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    RoutineHandle a = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Forever());
    EXPECT_TRUE(a);
    EXPECT_EQ(runner->RunningRoutineCount(), 2);
    world.Step(0.02);
    runner->StopRoutine(a);
    world.Step(0.02);
    // Both routines tick in frame 2 and only the one that was not stopped ticks in frame 3, hence
    // three marks.
    EXPECT_THAT(Marks("tick"), ElementsAre("tick@2", "tick@2", "tick@3"));
    runner->StopAllRoutines();
    world.Step(0.02);
    EXPECT_EQ(Marks("tick").size(), 3u);
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopItsRoutines) {
    runner->StartRoutine(runner->Forever());
    // Disabling silences the behaviour's own ticks, but routines depend on the object being
    // active, so they carry on.
    runner->SetEnabled(false);
    world.Steps(2, 0.02);
    EXPECT_THAT(Marks("tick"), ElementsAre("tick@2", "tick@3"));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    world.Step(0.02);
    runner->GetSceneObject().SetActive(false);
    world.Steps(2, 0.02);
    // Deactivation ends the routine for good rather than pausing it: the two steps after
    // reactivation add no tick.
    runner->GetSceneObject().SetActive(true);
    world.Steps(2, 0.02);
    EXPECT_THAT(Marks("tick"), ElementsAre("tick@2"));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectEndsAtItsNextWait) {
    runner->StartRoutine(runner->DeactivateSelf());
    world.Steps(3, 0.02);
    EXPECT_THAT(Marks("still"), ElementsAre("still running until the next wait@2"));
    EXPECT_THAT(Marks("never"), IsEmpty());
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    // Destroy doesn't act at once, so the routine gets one more tick. The runner must not be used
    // after the steps, which is why only the journal is checked.
    world.runtime().Destroy(&runner->GetSceneObject());
    world.Steps(3, 0.02);
    EXPECT_THAT(Marks("tick"), ElementsAre("tick@2"));  // the frame of the destroy still resumes it
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    runner->GetSceneObject().SetActive(false);
    // A refused start returns a handle that tests false, logs one error and runs none of the body,
    // not even the part before the first wait.
    RoutineHandle h = runner->StartRoutine(runner->Frames());
    EXPECT_FALSE(h);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    runner->StartRoutine(runner->Throws());
    runner->StartRoutine(runner->Forever());
    // Throws fails in frame 2, while Forever ticks in frames 2 and 3. That leaves two ticks, one
    // logged message and one running routine.
    world.Steps(2, 0.02);
    EXPECT_THAT(world.Errors(), ElementsAre("routine failed"));
    EXPECT_EQ(Marks("tick").size(), 2u);
    EXPECT_EQ(runner->RunningRoutineCount(), 1);
}

TEST_F(RoutineTest, RoutineStartedByAnotherRoutineRunsAtOnce) {
    struct Chain : Behaviour {
        Journal* j;
        Routine Inner() {
            j->Add("inner begin");
            co_await NextFrame();
            j->Add("inner next");
        }
        Routine Outer() {
            co_await NextFrame();
            j->Add("outer");
            // The nested start runs Inner up to its first wait before returning, so Outer
            // continues only after "inner begin" has been written.
            StartRoutine(Inner());
            j->Add("outer after start");
        }
    };
    auto* chain = world.Make("chain")->AddComponent<Chain>();
    chain->j = &journal;
    chain->StartRoutine(chain->Outer());
    world.Steps(2, 0.02);
    EXPECT_THAT(journal.With("inner"), ElementsAre("inner begin", "inner next"));
    EXPECT_THAT(journal.With("outer"), ElementsAre("outer", "outer after start"));
}

}  // namespace
}  // namespace Engine::Testing
