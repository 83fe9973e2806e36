#include "toolkit/fsm/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "support/TestWorld.h"
#include "toolkit/fsm/StateBase.h"

namespace Vantu::Toolkit::FSM {
namespace {

// A concrete state type, as the round and the AI define theirs.
struct TestState : StateBase<TestState> {
    explicit TestState(std::string n) : name(std::move(n)) {}
    std::string name;
};

// The machine only takes state types that derive from StateBase of themselves.
template <class S>
concept MachineFor = requires {
    typename FiniteStateMachine<S>;
};
struct Stranger : StateBase<TestState> {};
static_assert(MachineFor<TestState>);
static_assert(!MachineFor<int>);
static_assert(!MachineFor<Stranger>);

class FiniteStateMachineTest : public ::testing::Test {
protected:
    // Each callback writes "enter X", "update X" or "leave X" to the journal.
    void Record(TestState& s) {
        s.startAction = [this, &s] { journal.push_back("enter " + s.name); };
        s.updateAction = [this, &s] { journal.push_back("update " + s.name); };
        s.leaveAction = [this, &s] { journal.push_back("leave " + s.name); };
    }
    void SetUp() override {
        for (TestState* s : {&a, &b, &c, &d, &x}) Record(*s);
    }
    /// The journal since the last call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    Engine::Testing::TestWorld world;  // first: the machine reads this runtime's game time
    std::vector<std::string> journal;
    TestState a{"A"}, b{"B"}, c{"C"}, d{"D"}, x{"X"};
    FiniteStateMachine<TestState> fsm;
};

using Journal = std::vector<std::string>;

TEST_F(FiniteStateMachineTest, UpdateBeforeAnyStateDoesNothing) {
    world.Step(0.25);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FiniteStateMachineTest, FreshStatesHaveNoCallbacksAndNoTransition) {
    TestState bare{"bare"};
    EXPECT_EQ(bare.MaxDuration(), 0.0f);
    EXPECT_EQ(bare.NextState(), nullptr);
    EXPECT_FALSE(bare.startAction || bare.updateAction || bare.leaveAction);
    TestState other{"other"};
    fsm.SetState(&bare);
    fsm.Update();
    fsm.SetState(&other);  // leaving and entering states without callbacks is harmless
    EXPECT_EQ(fsm.CurrentState(), &other);
}

TEST_F(FiniteStateMachineTest, SwitchLeavesTheOldStateBeforeRestartingTheClock) {
    // What each callback sees pins the order: leave, clock, current state, enter.
    a.leaveAction = [&] {
        journal.push_back("leave A, current " + fsm.CurrentState()->name + ", lasted " +
                          std::to_string(fsm.GetCurrentStateDuration()));
    };
    b.startAction = [&] {
        journal.push_back("enter B, current " + fsm.CurrentState()->name + ", lasted " +
                          std::to_string(fsm.GetCurrentStateDuration()));
    };
    fsm.SetState(&a);
    EXPECT_EQ(Take(), Journal{"enter A"});
    world.Steps(2, 0.25);
    fsm.SetState(&b);
    EXPECT_EQ(Take(),
              (Journal{"leave A, current A, lasted 0.500000", "enter B, current B, lasted 0.000000"}));
    EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(FiniteStateMachineTest, SettingNoStateNeitherLeavesNorRestarts) {
    fsm.SetState(&a);
    world.Step(0.25);
    Take();
    fsm.SetState(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.25f);
}

TEST_F(FiniteStateMachineTest, SettingTheCurrentStateAgainLeavesAndReentersIt) {
    fsm.SetState(&a);
    world.Steps(3, 0.25);
    EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.75f);
    Take();
    fsm.SetState(&a);
    EXPECT_EQ(Take(), (Journal{"leave A", "enter A"}));
    EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
}

TEST_F(FiniteStateMachineTest, UpdateRunsOnlyTheCurrentStatesCallback) {
    fsm.SetState(&a);
    fsm.Update();
    fsm.SetState(&b);
    fsm.Update();
    fsm.Update();
    EXPECT_EQ(Take(), (Journal{"enter A", "update A", "leave A", "enter B", "update B", "update B"}));
}

TEST_F(FiniteStateMachineTest, TimedTransitionFiresOnTheFirstUpdateAtOrPastTheLimit) {
    struct Case {
        float maxDuration;
        double delta;
        int updates;  // Update calls, one per frame, up to and including the one that switches
    };
    const Case cases[] = {
        {0.5f, 0.125, 4}, {0.5f, 0.25, 2}, {0.6f, 0.25, 3}, {1.0f, 0.25, 4}, {0.0f, 0.25, 1}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << cs.maxDuration << ", delta " << cs.delta);
        Engine::Testing::TestWorld local;  // a fresh clock per case
        TestState from{"from"}, to{"to"};
        int updatesOfFrom = 0;
        from.updateAction = [&] { ++updatesOfFrom; };
        int entriesOfTo = 0;
        to.startAction = [&] { ++entriesOfTo; };
        from.SetAutoTransition(&to, cs.maxDuration);
        FiniteStateMachine<TestState> machine;
        local.Step(cs.delta);
        machine.SetState(&from);
        int updates = 0;
        while (machine.CurrentState() == &from && updates < 100) {
            local.Step(cs.delta);
            machine.Update();
            ++updates;
        }
        EXPECT_EQ(updates, cs.updates);
        EXPECT_EQ(updatesOfFrom, cs.updates) << "the update callback runs before the transition";
        EXPECT_EQ(entriesOfTo, 1);
        EXPECT_EQ(machine.GetCurrentStateDuration(), 0.0f);
    }
}

TEST_F(FiniteStateMachineTest, ZeroLimitLeavesOnTheFirstUpdateAfterOneUpdateCallback) {
    a.SetAutoTransition(&b, 0.0f);
    fsm.SetState(&a);
    fsm.Update();
    EXPECT_EQ(Take(), (Journal{"enter A", "update A", "leave A", "enter B"}));
    EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(FiniteStateMachineTest, OneUpdateTakesAtMostOneTimedTransition) {
    a.SetAutoTransition(&b, 0.0f);
    b.SetAutoTransition(&c, 0.0f);
    fsm.SetState(&a);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
    fsm.Update();
    EXPECT_EQ(Take(),
              (Journal{"enter A", "update A", "leave A", "enter B", "update B", "leave B", "enter C"}));
}

TEST_F(FiniteStateMachineTest, UpdateCallbackSwitchingToADueStateSwitchesAgainInTheSameUpdate) {
    c.SetAutoTransition(&d, 0.0f);
    a.updateAction = [&] {
        journal.push_back("update A");
        fsm.SetState(&c);
    };
    fsm.SetState(&a);
    world.Step(0.25);
    fsm.Update();
    EXPECT_EQ(Take(), (Journal{"enter A", "update A", "leave A", "enter C", "leave C", "enter D"}));
    EXPECT_EQ(fsm.CurrentState(), &d);
}

TEST_F(FiniteStateMachineTest, TransitionIsCheckedOnTheStateCurrentAfterTheUpdateCallback) {
    // A's own transition is due, but its callback moved on to B, which has none.
    a.SetAutoTransition(&d, 0.0f);
    a.updateAction = [&] { fsm.SetState(&b); };
    // C's transition is not due yet: the switch into C does not trigger it either.
    b.SetAutoTransition(&d, 5.0f);
    b.updateAction = [&] { fsm.SetState(&c); };
    c.SetAutoTransition(&d, 1.0f);
    fsm.SetState(&a);
    world.Steps(8, 0.25);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &c);
    EXPECT_EQ(Take(), (Journal{"enter A", "leave A", "enter B", "leave B", "enter C"}));
}

TEST_F(FiniteStateMachineTest, TimedTransitionToItselfRestartsTheState) {
    a.SetAutoTransition(&a, 0.5f);
    fsm.SetState(&a);
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(0.25);
        fsm.Update();
    }
    EXPECT_EQ(Take(), (Journal{"enter A", "update A", "update A", "leave A", "enter A", "update A",
                               "update A", "leave A", "enter A"}));
}

TEST_F(FiniteStateMachineTest, AutoTransitionCanBeReplacedOrTurnedOff) {
    a.SetAutoTransition(&b, 2.0f);
    EXPECT_EQ(a.NextState(), &b);
    EXPECT_EQ(a.MaxDuration(), 2.0f);
    a.SetAutoTransition(nullptr, 0.0f);
    EXPECT_EQ(a.NextState(), nullptr);
    fsm.SetState(&a);
    world.Steps(10, 0.25);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
}

TEST_F(FiniteStateMachineTest, SwitchFromAnEntryCallbackNestsInsideTheRunningSwitch) {
    a.startAction = [&] {
        journal.push_back("enter A");
        fsm.SetState(&b);
    };
    fsm.SetState(&x);
    Take();
    fsm.SetState(&a);
    EXPECT_EQ(Take(), (Journal{"leave X", "enter A", "leave A", "enter B"}));
    EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(FiniteStateMachineTest, SwitchFromALeaveCallbackNestsInsideTheRunningSwitch) {
    // The inner switch still finds X current, so X is left twice; C is entered, then the outer
    // switch carries on and makes A current without leaving C.
    bool redirected = false;
    x.leaveAction = [&] {
        journal.push_back("leave X");
        if (!redirected) {
            redirected = true;
            fsm.SetState(&c);
        }
    };
    fsm.SetState(&x);
    world.Step(0.25);
    Take();
    fsm.SetState(&a);
    EXPECT_EQ(Take(), (Journal{"leave X", "leave X", "enter C", "enter A"}));
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
}

// The owner is a component that drives the machine from its frame tick; durations are game time.
class StateOwner : public Engine::Behaviour {
public:
    TestState waiting{"waiting"}, done{"done"};
    FiniteStateMachine<TestState> machine;
    int frames = 0;
    int switchFrame = -1;

protected:
    void Start() override {
        waiting.SetAutoTransition(&done, 1.0f);
        machine.SetState(&waiting);
    }
    void Update() override {
        ++frames;
        machine.Update();
        if (switchFrame < 0 && machine.CurrentState() == &done) switchFrame = frames;
    }
};

TEST(FiniteStateMachineTimeTest, DurationsFollowTheScaledGameClock) {
    struct Case {
        double timeScale;
        int switchFrame;  // -1: never
    };
    // Frames of 0.25 s real time; the state is entered in frame 1 and lasts 1 s of game time.
    const Case cases[] = {{1.0, 5}, {2.0, 3}, {0.5, 9}, {0.0, -1}};
    for (const Case& c : cases) {
        Engine::Testing::TestWorld world;
        world.runtime().SetTimeScale(c.timeScale);
        auto* owner = world.Make("owner")->AddComponent<StateOwner>();
        world.Steps(40, 0.25);
        EXPECT_EQ(owner->switchFrame, c.switchFrame) << "time scale " << c.timeScale;
        EXPECT_TRUE(world.Errors().empty());
    }
}

}  // namespace
}  // namespace Vantu::Toolkit::FSM
