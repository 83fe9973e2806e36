// Animator: parameters, transitions (triggers, conditions, any state, exit time), timed events,
// update modes and configuration faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Only name and type are filled in, so the parameter starts at the defaults of its type. A test
// that needs another start value sets it on the returned object, as the Play and misuse tests do
// with defaultFloat.
AnimatorControllerParameter Param(std::string name, Type type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// The name is what transitions and defaultState refer to. With loop left false, the state plays to
// its length once and then holds there. The tests that count passes rely on that.
AnimatorState State(std::string name, float length, bool loop = false,
                    std::vector<AnimationEvent> events = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.events = std::move(events);
    return s;
}

// An empty `from` makes an any-state transition, and an empty condition list holds at every
// update. The exit time is not set here, so a test that wants one sets hasExitTime and exitTime on
// the result before copying it into the controller.
AnimatorTransition Move(std::string from, std::string to, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

// The time must not lie past the length of the state that gets the event, or Validate rejects the
// controller (see the event_past_end case). The argument kind and its values keep their defaults
// unless the caller sets them.
AnimationEvent Event(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    return e;
}

// Records the events it receives, labelled by receiver.
class EventRecorder : public Component, public AnimationEventTarget {
public:
    // The journal is held by reference and is usually a local of the test, so it dies before the
    // fixture's world does. That works because only OnAnimationEvent touches it, and no update
    // runs after the test body ends.
    EventRecorder(std::vector<std::string>& journal, std::string label, bool handles = true)
        : journal_(journal), label_(std::move(label)), handles_(handles) {}

    // Optional hook that runs after the event has been recorded. It lets a test throw, deactivate
    // or destroy from inside a delivery and still see that the delivery took place.
    std::function<void(const AnimationEvent&)> onEvent;
    // Full copies of the events, for tests that check the arguments. The journal keeps only label
    // and function name.
    std::vector<AnimationEvent> received;

    // The result tells the animator whether this component handled the event. On false the
    // component is offered to the installed dispatcher, and if nobody takes the event the animator
    // logs a warning. Recording comes first, so a hook that throws still leaves its entry.
    bool OnAnimationEvent(const AnimationEvent& e) override {
        journal_.push_back(label_ + ":" + e.functionName);
        received.push_back(e);
        bool handles = handles_;  // onEvent may destroy this component
        if (onEvent) onEvent(e);
        return handles;
    }

private:
    // Several recorders can share one journal, so a single list shows the order of deliveries
    // across components.
    std::vector<std::string>& journal_;
    std::string label_;
    // The fixed answer of this recorder. False plays a component that gets the event but does not
    // know the function.
    bool handles_;
};

// Restores the global dispatcher whatever a test installed.
class DispatcherGuard {
public:
    // SetEventDispatcher installs the new dispatcher and hands back the one it replaces, which is
    // kept for the destructor. An empty dispatcher means that none is installed. When the lambda
    // captures locals by reference, declare those locals before the guard, so that the dispatcher
    // is taken out before they are destroyed.
    explicit DispatcherGuard(Animator::EventDispatcher d)
        : previous_(Animator::SetEventDispatcher(std::move(d))) {}
    ~DispatcherGuard() { Animator::SetEventDispatcher(std::move(previous_)); }

private:
    Animator::EventDispatcher previous_;
};

// Shared setup: a test fills `controller`, makes an animator on it and steps the world. The
// controller is declared before the world because members are destroyed in reverse order, and the
// animators in the world hold a plain pointer to it.
class AnimatorTest : public ::testing::Test {
protected:
    // Fill in the controller before calling this, because the animator can be asked for its state
    // and parameters as soon as the pointer is assigned. Each call makes a new scene object and
    // points `object` at it; objects from earlier calls stay in the world and keep being updated.
    Animator* MakeAnimator(AnimatorController& c, const std::string& name = "hero") {
        object = world.Make(name);
        Animator* a = object->AddComponent<Animator>();
        a->controller = &c;
        return a;
    }

    AnimatorController controller{"Body"};
    TestWorld world;
    // The object made last, to which tests add recorders. It is not owned here, and it dangles
    // once a test destroys the object.
    SceneObject* object = nullptr;
};

// --- Triggers and conditions --------------------------------------------------------------------

TEST_F(AnimatorTest, TriggerSetTwiceBeforeAnUpdateFiresOneTransitionAndIsConsumed) {
    controller.parameters = {Param("Go", Type::Trigger)};
    controller.states = {State("A", 1), State("B", 1)};
    // Both directions use the same trigger: a trigger that survived its first use would bounce back.
    controller.transitions = {Move("A", "B", {{"Go", Mode::If, 0}}), Move("B", "A", {{"Go", Mode::If, 0}})};
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("Go");
    // A trigger is a flag and not a count, so the second call adds nothing. If calls were counted,
    // the next update would use the one left over and go back to A.
    a->SetTrigger("Go");
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "B");
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "B");
    // The overload that takes a hash must reach the same parameter as the name does.
    a->SetTrigger(Animator::StringToHash("Go"));
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "A");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    controller.parameters = {Param("Go", Type::Trigger), Param("Ready", Type::Bool)};
    controller.states = {State("Wait", 1), State("Armed", 1), State("Fired", 1)};
    // Only the second transition reads Go. The first one tests Ready alone, so taking it must
    // leave the trigger set.
    controller.transitions = {Move("Wait", "Armed", {{"Ready", Mode::If, 0}}),
                              Move("Armed", "Fired", {{"Go", Mode::If, 0}})};
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("Go");
    // Go stays set through three updates in which nothing uses it; a trigger does not expire at
    // the end of a frame.
    world.Steps(3);
    EXPECT_EQ(a->CurrentStateName(), "Wait");
    a->SetBool("Ready", true);
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "Armed");
    // Go was already set when Armed was entered, but one update takes only one transition, so the
    // move to Fired needs this second step.
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "Fired");
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    controller.parameters = {Param("Go", Type::Trigger)};
    controller.states = {State("A", 1), State("B", 1)};
    controller.transitions = {Move("A", "B", {{"Go", Mode::If, 0}})};
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("Go");
    // The reset comes before any update, so no transition has seen the trigger yet.
    a->ResetTrigger("Go");
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "A");
}

// One condition on one parameter. `threshold` belongs to the condition and `value` is what the
// test writes before the update; the If and IfNot rows leave the threshold at 0.
struct ConditionCase {
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    float value;  // written with the setter of the type (bools: value != 0)
    bool fires;
};

// Adds the parameter interface to the fixture. TestWithParam would bring in a second
// ::testing::Test base, so WithParamInterface is used here and in the other parameterised classes
// built on AnimatorTest.
class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, DecideWhetherTheTransitionFires) {
    const ConditionCase& c = GetParam();
    controller.parameters = {Param("p", c.type)};
    controller.states = {State("From", 1), State("To", 1)};
    controller.transitions = {Move("From", "To", {{"p", c.mode, c.threshold}})};
    Animator* a = MakeAnimator(controller);
    switch (c.type) {
        case Type::Float:
            a->SetFloat("p", c.value);
            break;
        case Type::Int:
            a->SetInteger("p", static_cast<int>(c.value));
            break;
        case Type::Bool:
            a->SetBool("p", c.value != 0.0f);
            break;
        // None of the rows uses a trigger; the label keeps the switch complete over the parameter
        // types.
        case Type::Trigger:
            break;
    }
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), c.fires ? "To" : "From");
    // Rules out a false pass for the rows that expect no transition: a setter of the wrong type
    // would log a warning and leave the value alone, which could also look like a condition that
    // does not hold.
    EXPECT_TRUE(world.log().Texts(LogLevel::Warning).empty());
}

// The comparisons are strict, so equality is the edge to watch: 0.5 against Greater 0.5 stays in
// From, and 2 against Less 2 does too.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditions,
    ::testing::Values(ConditionCase{"bool_if_true", Type::Bool, Mode::If, 0, 1, true},
                      ConditionCase{"bool_if_false", Type::Bool, Mode::If, 0, 0, false},
                      ConditionCase{"bool_ifnot_false", Type::Bool, Mode::IfNot, 0, 0, true},
                      ConditionCase{"bool_ifnot_true", Type::Bool, Mode::IfNot, 0, 1, false},
                      ConditionCase{"float_greater_above", Type::Float, Mode::Greater, 0.5f, 0.6f, true},
                      ConditionCase{"float_greater_equal_is_not_greater", Type::Float, Mode::Greater, 0.5f,
                                    0.5f, false},
                      ConditionCase{"float_less_below", Type::Float, Mode::Less, 0.1f, -2.0f, true},
                      ConditionCase{"float_less_above", Type::Float, Mode::Less, 0.1f, 0.2f, false},
                      ConditionCase{"int_equals", Type::Int, Mode::Equals, 3, 3, true},
                      ConditionCase{"int_equals_other", Type::Int, Mode::Equals, 3, 4, false},
                      ConditionCase{"int_notequal_same", Type::Int, Mode::NotEqual, 3, 3, false},
                      ConditionCase{"int_greater", Type::Int, Mode::Greater, 2, 3, true},
                      ConditionCase{"int_less", Type::Int, Mode::Less, 2, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, AllConditionsMustHoldAndTheFirstMatchingTransitionWins) {
    controller.parameters = {Param("speed", Type::Float), Param("grounded", Type::Bool)};
    controller.states = {State("Idle", 1), State("Run", 1), State("Sprint", 1)};
    // Run asks for more than Sprint and stands first. In the other order Sprint would win whenever
    // speed is above 0.1, and Run could not be reached from Idle.
    controller.transitions = {
        Move("Idle", "Run", {{"speed", Mode::Greater, 0.1f}, {"grounded", Mode::If, 0}}),
        Move("Idle", "Sprint", {{"speed", Mode::Greater, 0.1f}})};
    Animator* a = MakeAnimator(controller);
    a->SetFloat("speed", 1.0f);
    a->SetBool("grounded", true);
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "Run");  // both match; the first in the list wins

    // The second animator shares the controller but has its own parameter values, so the
    // `grounded` set on the first one does not show here.
    Animator* b = MakeAnimator(controller, "other");
    b->SetFloat("speed", 1.0f);  // grounded is false: only the second transition holds
    world.Step();
    EXPECT_EQ(b->CurrentStateName(), "Sprint");
}

TEST_F(AnimatorTest, AtMostOneTransitionPerUpdate) {
    controller.states = {State("A", 1), State("B", 1), State("C", 1)};
    // Both transitions have no condition, so nothing but the limit of one per update keeps the
    // first step from running through to C.
    controller.transitions = {Move("A", "B", {}), Move("B", "C", {})};
    Animator* a = MakeAnimator(controller);
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "B");
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "C");
}

// `reenters` is the expected outcome for the given canTransitionToSelf.
struct AnyStateCase {
    const char* name;
    bool canTransitionToSelf;
    bool reenters;
};

class AnimatorAnyState : public AnimatorTest, public ::testing::WithParamInterface<AnyStateCase> {};

// Tells a re-entry from staying by the state time, since the name is Hit either way. Entering a
// state puts its time at 0 and a plain 0.25 s step adds 0.25. From 0.25, the second trigger
// therefore gives 0 after a re-entry and 0.5 without one.
TEST_P(AnimatorAnyState, LeavesEveryStateAndReentersItsTargetOnlyWhenAllowed) {
    controller.parameters = {Param("Hit", Type::Trigger), Param("run", Type::Bool)};
    controller.states = {State("Idle", 1), State("Run", 1), State("Hit", 1)};
    AnimatorTransition any = Move("", "Hit", {{"Hit", Mode::If, 0}});
    any.canTransitionToSelf = GetParam().canTransitionToSelf;
    controller.transitions = {any, Move("Idle", "Run", {{"run", Mode::If, 0}})};
    Animator* a = MakeAnimator(controller);
    a->SetBool("run", true);
    // Hit is not set yet, so the any-state transition fails although it stands first in the list,
    // and the Idle transition is taken.
    world.Step(0.25);
    ASSERT_EQ(a->CurrentStateName(), "Run");

    a->SetTrigger("Hit");
    world.Step(0.25);
    ASSERT_EQ(a->CurrentStateName(), "Hit");  // from a state that has no transition of its own
    // Moves the state off time 0. Without this step the later check for a restart at 0 would not
    // start from a different value.
    world.Step(0.25);
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.25f);

    a->SetTrigger("Hit");
    world.Step(0.25);
    EXPECT_EQ(a->CurrentStateName(), "Hit");
    if (GetParam().reenters) {
        EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.0f);
        EXPECT_FALSE(a->GetBool("Hit"));  // consumed by the transition
    } else {
        EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.5f);
        EXPECT_TRUE(a->GetBool("Hit"));  // no transition used it
    }
}

INSTANTIATE_TEST_SUITE_P(Self, AnimatorAnyState,
                         ::testing::Values(AnyStateCase{"not_to_self", false, false},
                                           AnyStateCase{"to_self", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The default state is already the target of the any-state transition. If that blocked transition
// used up the trigger, the IfNot condition of the next transition would hold in the same update
// and the animator would leave for Idle.
TEST_F(AnimatorTest, AnyStateTransitionThatDoesNotFireLeavesItsTriggerSet) {
    controller.parameters = {Param("Hit", Type::Trigger)};
    controller.states = {State("Hit", 1), State("Idle", 1)};
    controller.defaultState = "Hit";
    controller.transitions = {Move("", "Hit", {{"Hit", Mode::If, 0}}),
                              Move("Hit", "Idle", {{"Hit", Mode::IfNot, 0}})};
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("Hit");
    world.Step();
    // Still in Hit: the any-state transition may not re-enter it, and the kept trigger blocks the exit.
    EXPECT_EQ(a->CurrentStateName(), "Hit");
    a->ResetTrigger("Hit");
    world.Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalisedTimeAndForTheConditions) {
    controller.parameters = {Param("done", Type::Bool)};
    controller.states = {State("Attack", 2.0f), State("Idle", 1), State("Recover", 1)};
    AnimatorTransition toIdle = Move("Attack", "Idle", {});
    toIdle.hasExitTime = true;
    toIdle.exitTime = 0.75f;
    AnimatorTransition toRecover = Move("Idle", "Recover", {{"done", Mode::If, 0}});
    toRecover.hasExitTime = true;
    toRecover.exitTime = 0.5f;
    controller.transitions = {toIdle, toRecover};
    Animator* a = MakeAnimator(controller);

    world.Steps(4, 0.25);  // 1 s of 2: normalised 0.5
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.5f);
    world.Step(0.25);  // 0.625
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    world.Step(0.25);  // 0.75
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    world.Steps(3, 0.25);  // 0.75 of Idle, past its exit time, but "done" is false
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetBool("done", true);
    // Idle reaches 1.0 here, well past its exit time of 0.5. The exit time is a lower bound and
    // not a single moment, so a condition that becomes true later can still fire the transition.
    world.Step(0.25);
    EXPECT_EQ(a->CurrentStateName(), "Recover");
}

// The exit time is compared with all passes played so far, while CurrentStateNormalizedTime gives
// only the fraction within a pass. After 9 steps these are 2.25 and 0.25; the tenth step reaches
// 2.5. Compared with the fraction, an exit time of 2.5 could not be reached.
TEST_F(AnimatorTest, ExitTimeOfALoopingStateCountsWholePasses) {
    controller.states = {State("Spin", 1.0f, true), State("Stop", 1)};
    AnimatorTransition t = Move("Spin", "Stop", {});
    t.hasExitTime = true;
    t.exitTime = 2.5f;
    controller.transitions = {t};
    Animator* a = MakeAnimator(controller);
    world.Steps(9, 0.25);  // 2.25 passes; the normalised time reads the fraction
    EXPECT_EQ(a->CurrentStateName(), "Spin");
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.25f);
    world.Step(0.25);
    EXPECT_EQ(a->CurrentStateName(), "Stop");
}

// --- Events ---------------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsReachEveryReceivingComponentOfTheObjectOnly) {
    std::vector<std::string> journal;
    controller.states = {State("Hide", 1.0f, false, {Event(0.5f, "DisableNow")})};
    Animator* a = MakeAnimator(controller, "menu");
    object->AddComponent<EventRecorder>(journal, "first");
    object->AddComponent<EventRecorder>(journal, "second");
    SceneObject* child = world.Make("child", object);
    child->AddComponent<EventRecorder>(journal, "child");
    world.Make("elsewhere")->AddComponent<EventRecorder>(journal, "elsewhere");
    (void)a;

    // Eight steps make 2 s on a state of 1 s, so the mark at 0.5 is passed once and the second
    // half of the run is spent holding at the end.
    world.Steps(8, 0.25);  // the state plays through and holds: the event fires once
    EXPECT_THAT(journal, ElementsAre("first:DisableNow", "second:DisableNow"));
}

// One event argument as it is set up in the state. The fields a kind does not use stay at 0 or
// empty, and the test checks that they arrive that way.
struct ArgumentCase {
    const char* name;
    AnimationEventArgument kind;
    std::string text;
    float number;
    int integer;
};

class AnimatorEventArguments : public AnimatorTest, public ::testing::WithParamInterface<ArgumentCase> {};

// The event sits at time 0, so the first update sends it. Adding the recorder after the animator
// is early enough, since nothing is sent before the world steps.
TEST_P(AnimatorEventArguments, ArriveAsPlaced) {
    const ArgumentCase& c = GetParam();
    AnimationEvent e = Event(0.0f, "Call");
    e.argument = c.kind;
    e.stringParameter = c.text;
    e.floatParameter = c.number;
    e.intParameter = c.integer;
    controller.states = {State("S", 1.0f, false, {e})};
    MakeAnimator(controller);
    std::vector<std::string> journal;
    auto* r = object->AddComponent<EventRecorder>(journal, "r");
    world.Step(0.1);
    ASSERT_EQ(r->received.size(), 1u);
    const AnimationEvent& got = r->received[0];
    EXPECT_EQ(got.argument, c.kind);
    EXPECT_EQ(got.stringParameter, c.text);
    EXPECT_FLOAT_EQ(got.floatParameter, c.number);
    EXPECT_EQ(got.intParameter, c.integer);
    // A bool has no field of its own: it travels in intParameter, and BoolParameter reads it as
    // not equal to 0.
    EXPECT_EQ(got.BoolParameter(), c.integer != 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimatorEventArguments,
                         ::testing::Values(ArgumentCase{"none", AnimationEventArgument::None, "", 0, 0},
                                           ArgumentCase{"bool_true", AnimationEventArgument::Bool, "", 0, 1},
                                           ArgumentCase{"bool_false", AnimationEventArgument::Bool, "", 0, 0},
                                           ArgumentCase{"int", AnimationEventArgument::Int, "", 0, -42},
                                           ArgumentCase{"float", AnimationEventArgument::Float, "", 2.5f, 0},
                                           ArgumentCase{"string", AnimationEventArgument::String, "Show", 0,
                                                        0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row gives the event time and the number of frames. Playing time is frames * 0.25 s, so 12
// frames are 3 s, or three passes of a looping state.
struct PassCase {
    const char* name;
    bool loop;
    float eventTime;
    int frames;  // of 0.25 s, on a state of length 1
    int expectedCalls;
};

class AnimatorEventPasses : public AnimatorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(AnimatorEventPasses, FireOncePerPass) {
    const PassCase& c = GetParam();
    controller.states = {State("S", 1.0f, c.loop, {Event(c.eventTime, "Tick")})};
    MakeAnimator(controller);
    std::vector<std::string> journal;
    object->AddComponent<EventRecorder>(journal, "r");
    world.Steps(c.frames, 0.25);
    EXPECT_EQ(static_cast<int>(journal.size()), c.expectedCalls);
}

// An event is due in the update that reaches its time, including one that lands exactly on it. At
// 8 frames the time is 2.0, which ends the second pass and starts the third. An event at 1.0 has
// then fired twice (1, 2) and an event at 0 three times (0, 1, 2). A state that does not loop
// holds at its end and must not repeat an event at 1.0 there.
INSTANTIATE_TEST_SUITE_P(Passes, AnimatorEventPasses,
                         ::testing::Values(PassCase{"once_not_yet", false, 0.5f, 1, 0},  // 0.25 s
                                           PassCase{"once_on_the_mark", false, 0.5f, 2,
                                                    1},  // reaches 0.5 exactly
                                           PassCase{"once_held", false, 0.5f, 12, 1},
                                           PassCase{"once_at_start", false, 0.0f, 12, 1},
                                           PassCase{"once_at_end", false, 1.0f, 12, 1},
                                           PassCase{"loop_three_passes", true, 0.5f, 12, 3},  // 0.5, 1.5, 2.5
                                           PassCase{"loop_start_each_pass", true, 0.0f, 8, 3},  // 0, 1, 2
                                           PassCase{"loop_end_each_pass", true, 1.0f, 8, 2}),   // 1, 2
                         [](const auto& info) { return std::string(info.param.name); });

// The marks inside 0.3 s lie at 0.05, 0.15 and 0.25. An update that looked only at the last pass,
// or only at where the time ends up, would send fewer than three.
TEST_F(AnimatorTest, OneLongFrameOverSeveralLoopsSendsEveryPass) {
    controller.states = {State("S", 0.1f, true, {Event(0.05f, "Tick")})};
    MakeAnimator(controller);
    std::vector<std::string> journal;
    object->AddComponent<EventRecorder>(journal, "r");
    world.Step(0.3);  // three passes in one update
    EXPECT_EQ(journal.size(), 3u);
}

// A component that handles the event itself is not offered to the dispatcher. So the calls list
// the Transform, the Animator and the declining recorder, but not the first recorder. The
// Transform comes first because the object has it before anything is added.
TEST_F(AnimatorTest, DispatcherGetsEachComponentThatDidNotHandleTheEvent) {
    std::vector<std::string> calls;
    DispatcherGuard guard([&](Component& c, const AnimationEvent& e) {
        std::string kind = dynamic_cast<Transform*>(&c)       ? "Transform"
                           : dynamic_cast<Animator*>(&c)      ? "Animator"
                           : dynamic_cast<EventRecorder*>(&c) ? "Recorder"
                                                              : "Other";
        calls.push_back(kind + ":" + e.functionName);
        // Declines every component. There is still no warning, because one recorder handled the
        // event directly.
        return false;
    });
    controller.states = {State("S", 1.0f, false, {Event(0.0f, "Go")})};
    MakeAnimator(controller);
    std::vector<std::string> journal;
    object->AddComponent<EventRecorder>(journal, "handles", true);
    object->AddComponent<EventRecorder>(journal, "declines", false);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("handles:Go", "declines:Go"));
    EXPECT_THAT(calls, ElementsAre("Transform:Go", "Animator:Go", "Recorder:Go"));
    EXPECT_TRUE(world.log().Texts(LogLevel::Warning).empty());
}

// The object also carries a Transform and an Animator, but their presence does not count as
// receiving. The warning names both the event and the object, so that a wrong name can be found in
// the scene.
TEST_F(AnimatorTest, AnEventWithoutReceiverIsReported) {
    DispatcherGuard none({});  // the type registry installs one once it is in use
    controller.states = {State("S", 1.0f, false, {Event(0.0f, "Nobody")})};
    MakeAnimator(controller, "menu");
    world.Step();
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning,
                                     "Animator: animation event 'Nobody' on 'menu' has no receiver"));
}

// Whether an event counts as handled: a misspelt method name must show as the warning, with or
// without a dispatcher installed.
enum class Dispatcher { None, DeclinesAll, TakesRecorder, Throws };

// `dispatcher` and the two recorder flags describe who could take the event; `warns` is the
// expected result. recorderHandles has no effect without a recorder.
struct UnhandledCase {
    const char* name;
    Dispatcher dispatcher;
    bool withRecorder;
    bool recorderHandles;
    bool warns;
};

class AnimatorUnhandledEvents : public AnimatorTest, public ::testing::WithParamInterface<UnhandledCase> {};

TEST_P(AnimatorUnhandledEvents, AreReportedOnlyWhenNoComponentHandledThem) {
    const UnhandledCase& c = GetParam();
    // Left empty for Dispatcher::None, so the guard then takes out whatever dispatcher was
    // installed.
    Animator::EventDispatcher dispatcher;
    switch (c.dispatcher) {
        case Dispatcher::None:
            break;
        case Dispatcher::DeclinesAll:
            dispatcher = [](Component&, const AnimationEvent&) { return false; };
            break;
        case Dispatcher::TakesRecorder:
            dispatcher = [](Component& to, const AnimationEvent&) {
                // True means the dispatcher found a method on this component and called it. That
                // counts as handled even though the component declined the event itself.
                return dynamic_cast<EventRecorder*>(&to) != nullptr;
            };
            break;
        case Dispatcher::Throws:
            dispatcher = [](Component& to, const AnimationEvent&) -> bool {
                // Throws only for the recorder and declines the Transform and the Animator, so
                // exactly one error is expected.
                if (dynamic_cast<EventRecorder*>(&to)) throw std::runtime_error("bound method failed");
                return false;
            };
            break;
    }
    DispatcherGuard guard(dispatcher);
    controller.states = {State("S", 1.0f, false, {Event(0.0f, "DisableNoww")})};
    MakeAnimator(controller, "menu");
    std::vector<std::string> journal;
    if (c.withRecorder) object->AddComponent<EventRecorder>(journal, "r", c.recorderHandles);
    world.Step();
    const std::string warning = "Animator: animation event 'DisableNoww' on 'menu' has no receiver";
    EXPECT_EQ(world.log().Contains(LogLevel::Warning, warning), c.warns);
    // The count shows that a warning is logged once for the event and not once for each component
    // that declined: with DeclinesAll, three components decline and one line appears.
    EXPECT_EQ(world.log().Count(LogLevel::Warning), c.warns ? 1u : 0u);
    // A recorder gets the event directly whatever the dispatcher does, so it has one entry in
    // every row that has a recorder.
    EXPECT_EQ(journal.size(), c.withRecorder ? 1u : 0u);
    if (c.dispatcher == Dispatcher::Throws) {
        EXPECT_THAT(world.Errors(), ElementsAre("bound method failed"));
    } else {
        EXPECT_TRUE(world.Errors().empty());
    }
}

// The rows with TakesRecorder and Throws need a recorder that declines. One that handled the event
// would not be passed to the dispatcher, and the row would test nothing of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorUnhandledEvents,
    ::testing::Values(
        UnhandledCase{"NoDispatcherNoTarget", Dispatcher::None, false, false, true},
        UnhandledCase{"NoDispatcherTargetDeclines", Dispatcher::None, true, false, true},
        UnhandledCase{"NoDispatcherTargetHandles", Dispatcher::None, true, true, false},
        UnhandledCase{"DispatcherDeclinesEveryComponent", Dispatcher::DeclinesAll, true, false, true},
        UnhandledCase{"DispatcherDeclinesTargetHandles", Dispatcher::DeclinesAll, true, true, false},
        UnhandledCase{"DispatcherTakesOneComponent", Dispatcher::TakesRecorder, true, false, false},
        // The method was found and failed: that error is logged, not a missing receiver.
        UnhandledCase{"DispatchedMethodThrows", Dispatcher::Throws, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The exception ends the delivery to one component only. The failing recorder shows in the journal
// because it writes its entry before it runs the hook.
TEST_F(AnimatorTest, AThrowingReceiverIsLoggedAndTheOthersStillReceive) {
    controller.states = {State("S", 1.0f, false, {Event(0.0f, "Go")})};
    MakeAnimator(controller);
    std::vector<std::string> journal;
    auto* bad = object->AddComponent<EventRecorder>(journal, "bad");
    bad->onEvent = [](const AnimationEvent&) { throw std::runtime_error("receiver failed"); };
    object->AddComponent<EventRecorder>(journal, "good");
    world.Step();
    EXPECT_THAT(journal, ElementsAre("bad:Go", "good:Go"));
    EXPECT_THAT(world.Errors(), ElementsAre("receiver failed"));
}

// A deactivated object takes its animator out of the animation system at once, so the second event
// of the same update is dropped. The state loops, so if the animator were still running, the four
// further steps would cover a full pass and send more events.
TEST_F(AnimatorTest, AReceiverThatDeactivatesTheObjectStopsTheAnimator) {
    controller.states = {State("S", 1.0f, true, {Event(0.1f, "DisableNow"), Event(0.2f, "Later")})};
    Animator* a = MakeAnimator(controller);
    std::vector<std::string> journal;
    auto* r = object->AddComponent<EventRecorder>(journal, "r");
    r->onEvent = [&](const AnimationEvent& e) {
        if (e.functionName == "DisableNow") object->SetActive(false);
    };
    world.Step(0.25);  // both events lie in this update; the first one ends it
    EXPECT_THAT(journal, ElementsAre("r:DisableNow"));
    EXPECT_TRUE(world.runtime().GetService<AnimationSystem>().Animators().empty());
    world.Steps(4, 0.25);
    EXPECT_THAT(journal, ElementsAre("r:DisableNow"));
    // The time had already moved to the end of the 0.25 s update when the events were sent. It
    // then stays there while the object is inactive.
    EXPECT_FLOAT_EQ(a->CurrentStateTime(), 0.25f);
}

// The receiver, the animator and the object are all gone when the hook returns, so the animator
// may not touch any of them for the rest of the delivery. The second event at 0.2 must not be
// sent. The test keeps to the journal and the animation system afterwards, because `object` and
// `r` no longer point at anything.
TEST_F(AnimatorTest, AReceiverThatDestroysTheObjectAtOnceIsSafe) {
    controller.states = {State("S", 1.0f, false, {Event(0.1f, "Die"), Event(0.2f, "After")})};
    MakeAnimator(controller);
    std::vector<std::string> journal;
    auto* r = object->AddComponent<EventRecorder>(journal, "r");
    r->onEvent = [&](const AnimationEvent&) { DestroyImmediate(object); };
    world.Step(0.25);
    EXPECT_THAT(journal, ElementsAre("r:Die"));
    world.Step(0.25);
    EXPECT_TRUE(world.runtime().GetService<AnimationSystem>().Animators().empty());
}

// --- Update modes and registration ---------------------------------------------------------------

TEST_F(AnimatorTest, UnscaledModeAdvancesAtTimeScaleZero) {
    controller.states = {State("Intro", 1.0f), State("Shown", 1)};
    AnimatorTransition t = Move("Intro", "Shown", {});
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    controller.transitions = {t};
    Animator* scaled = MakeAnimator(controller, "scaled");
    Animator* unscaled = MakeAnimator(controller, "unscaled");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    world.runtime().SetTimeScale(0.0);
    world.Steps(3, 0.25);
    EXPECT_FLOAT_EQ(unscaled->CurrentStateNormalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(scaled->CurrentStateNormalizedTime(), 0.0f);
    world.Step(0.25);
    EXPECT_EQ(unscaled->CurrentStateName(), "Shown");
    EXPECT_EQ(scaled->CurrentStateName(), "Intro");
}

// Time that passes while the animator is disabled is not made up. Three skipped steps leave 0.25,
// and one step after enabling gives 0.5 and not 1.25.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsStateAndResumes) {
    controller.states = {State("Loop", 1.0f, true)};
    Animator* a = MakeAnimator(controller);
    world.Step(0.25);
    a->SetEnabled(false);
    world.Steps(3, 0.25);
    EXPECT_FLOAT_EQ(a->CurrentStateTime(), 0.25f);
    a->SetEnabled(true);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(a->CurrentStateTime(), 0.5f);
}

// Two steps of 0.25 s at speed 2 make 1.0 s. The state is 4 s long, so the loop does not wrap and
// the time can be read directly.
TEST_F(AnimatorTest, SpeedScalesPlayback) {
    controller.states = {State("Loop", 4.0f, true)};
    Animator* a = MakeAnimator(controller);
    a->speed = 2.0f;
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(a->CurrentStateTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsAndRebindRestoresDefaults) {
    AnimatorControllerParameter speed = Param("speed", Type::Float);
    speed.defaultFloat = 0.5f;
    controller.parameters = {speed};
    controller.states = {State("Idle", 1), State("Run", 2.0f)};
    // Run is second in the list. Without a defaultState the animator would start in the first
    // state, Idle.
    controller.defaultState = "Run";
    Animator* a = MakeAnimator(controller);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.5f);
    a->SetFloat("speed", 3.0f);
    // The second argument is a normalised time, and the jump takes effect in the call without
    // waiting for an update.
    a->Play("Idle", 0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.5f);
    // Rebind undoes both the jump and the changed value: it goes back to the default state and to
    // the default of each parameter.
    a->Rebind();
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.5f);
}

TEST_F(AnimatorTest, ChangingTheControllerRestartsOnIt) {
    controller.parameters = {Param("a", Type::Bool)};
    controller.states = {State("First", 1)};
    AnimatorController other("Other");
    other.parameters = {Param("b", Type::Int)};
    other.states = {State("Second", 1)};
    Animator* a = MakeAnimator(controller);
    a->SetBool("a", true);
    // Assigning the pointer is enough: state and parameter list follow the new controller before
    // any update has run.
    a->controller = &other;
    EXPECT_EQ(a->CurrentStateName(), "Second");
    ASSERT_EQ(a->parameters().size(), 1u);
    EXPECT_EQ(a->parameters()[0].name, "b");
    // Going back to the first controller must not bring the old values back either; `a` was true
    // when the animator left it.
    a->controller = &controller;
    EXPECT_FALSE(a->GetBool("a"));  // values start again from the defaults
}

// --- Parameters and hashes -----------------------------------------------------------------------

TEST(AnimatorHash, IsFnv1aOfTheBytesAndStable) {
    EXPECT_EQ(Animator::StringToHash(""), -2128831035);  // 0x811C9DC5, the FNV offset basis
    EXPECT_EQ(Animator::StringToHash("a"), -468965076);  // 0xE40C292C
    EXPECT_EQ(Animator::StringToHash("foobar"), -1080231576);
    EXPECT_EQ(Animator::StringToHash("speed"), 2072037248);
    EXPECT_EQ(Animator::StringToHash("Die"), 1030302321);
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("show"));
}

// The list keeps the order of the controller, and each entry carries the hash that the overloads
// taking an int accept. Writing by hash and reading by name must meet in the same value.
TEST_F(AnimatorTest, ParametersListNamesHashesAndTypesInOrder) {
    controller.parameters = {Param("speed", Type::Float), Param("Die", Type::Trigger),
                             Param("Current", Type::Bool)};
    controller.states = {State("S", 1)};
    Animator* a = MakeAnimator(controller);
    const auto& params = a->parameters();
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].name, "speed");
    EXPECT_EQ(params[0].nameHash, 2072037248);
    EXPECT_EQ(params[1].type, Type::Trigger);
    EXPECT_EQ(params[2].nameHash, Animator::StringToHash("Current"));
    a->SetFloat(params[0].nameHash, 4.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 4.0f);
    EXPECT_TRUE(a->HasParameter(Animator::StringToHash("Die")));
    EXPECT_FALSE(a->HasParameter(Animator::StringToHash("Hide")));
}

// Built by hand because MakeAnimator would assign a controller. An animator without one can be
// stepped and asked for its state, and a setter call on it logs a warning and does not throw.
TEST_F(AnimatorTest, WithoutControllerThereAreNoParametersOrState) {
    object = world.Make("bare");
    Animator* a = object->AddComponent<Animator>();
    EXPECT_TRUE(a->parameters().empty());
    EXPECT_EQ(a->CurrentStateName(), "");
    world.Step();
    a->SetTrigger("Show");
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Animator: parameter 'Show' does not exist"));
}

// `call` makes one wrong call on a working animator, and `warning` is the complete text it must
// log.
struct MisuseCase {
    const char* name;
    std::function<void(Animator&)> call;
    const char* warning;
};

class AnimatorMisuse : public AnimatorTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(AnimatorMisuse, LogsAWarningNamingTheParameterAndChangesNothing) {
    AnimatorControllerParameter speed = Param("speed", Type::Float);
    speed.defaultFloat = 1.5f;
    controller.parameters = {speed, Param("grounded", Type::Bool)};
    controller.states = {State("S", 1)};
    Animator* a = MakeAnimator(controller);
    // The call runs before any update, so a warning in the log can only come from the setup or
    // from the call itself.
    GetParam().call(*a);
    EXPECT_THAT(world.log().Texts(LogLevel::Warning), ElementsAre(GetParam().warning));
    // Empties the log so that the last check covers the two reads alone: reading a known parameter
    // with the right getter adds no warning.
    world.log().Clear();
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_FALSE(a->GetBool("grounded"));
    EXPECT_TRUE(world.log().Texts(LogLevel::Warning).empty());
}

// A hash that matches nothing can be reported only as a number, but a known hash with the wrong
// type is reported by the parameter's name. The getter row also checks the return value: an
// unknown parameter reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnimatorMisuse,
    ::testing::Values(MisuseCase{"unknown_name", [](Animator& a) { a.SetFloat("sped", 2.0f); },
                                 "Animator: parameter 'sped' does not exist"},
                      MisuseCase{"unknown_hash", [](Animator& a) { a.SetTrigger(12345); },
                                 "Animator: parameter with hash 12345 does not exist"},
                      MisuseCase{"bool_into_float", [](Animator& a) { a.SetBool("speed", true); },
                                 "Animator: parameter 'speed' is not of type Bool"},
                      MisuseCase{"trigger_on_bool", [](Animator& a) { a.SetTrigger("grounded"); },
                                 "Animator: parameter 'grounded' is not of type Trigger"},
                      MisuseCase{"int_by_hash_into_float",
                                 [](Animator& a) { a.SetInteger(Animator::StringToHash("speed"), 3); },
                                 "Animator: parameter 'speed' is not of type Int"},
                      MisuseCase{"getter_of_unknown",
                                 [](Animator& a) { EXPECT_EQ(a.GetInteger("count"), 0); },
                                 "Animator: parameter 'count' does not exist"},
                      MisuseCase{"unknown_state", [](Animator& a) { a.Play("Nowhere"); },
                                 "Animator: state 'Nowhere' does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Configuration faults ------------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    // Changes one valid controller so that it has a single fault. The test has already checked
    // that the controller passes without the change.
    std::function<void(AnimatorController&)> breakIt;
    // Only a part of the message. The test also asks for the controller's name, so each fault can
    // be traced to its asset.
    const char* message;
};

class AnimatorControllerFaults : public ::testing::TestWithParam<BrokenCase> {};

// Validates twice, before and after the change, so a failure can only come from the change. The
// exception is caught by hand because its text is checked as well as its type.
TEST_P(AnimatorControllerFaults, AreRejectedWithAMessageNamingTheFault) {
    AnimatorController c("Hero");
    c.parameters = {Param("speed", Type::Float), Param("Die", Type::Trigger)};
    c.states = {State("Idle", 1, true, {Event(0.5f, "Step")}), State("Dead", 1)};
    c.transitions = {Move("", "Dead", {{"Die", Mode::If, 0}})};
    ASSERT_NO_THROW(c.Validate());
    GetParam().breakIt(c);
    try {
        c.Validate();
        // Reached only when Validate accepts the broken controller. FAIL records the failure and
        // leaves the test without throwing, so the catch below does not see it.
        FAIL() << "expected a configuration fault";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("AnimatorController 'Hero'"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerFaults,
    ::testing::Values(
        BrokenCase{"no_state",
                   [](AnimatorController& c) {
                       // The transitions go as well, because they would otherwise name a state
                       // that no longer exists, and that is a different fault.
                       c.states.clear();
                       c.transitions.clear();
                   },
                   "no state"},
        BrokenCase{"duplicate_state", [](AnimatorController& c) { c.states.push_back(State("Idle", 1)); },
                   "state 'Idle' is declared twice"},
        BrokenCase{"negative_length", [](AnimatorController& c) { c.states[1].length = -1; }, "state 'Dead'"},
        BrokenCase{"event_past_end", [](AnimatorController& c) { c.states[0].events[0].time = 2; },
                   "event 'Step' outside"},
        BrokenCase{"unknown_default", [](AnimatorController& c) { c.defaultState = "Run"; },
                   "defaultState 'Run'"},
        BrokenCase{"duplicate_parameter",
                   [](AnimatorController& c) { c.parameters.push_back(Param("speed", Type::Int)); },
                   "parameter 'speed' is declared twice"},
        BrokenCase{"unknown_target", [](AnimatorController& c) { c.transitions[0].to = "Gone"; },
                   "unknown state 'Gone'"},
        BrokenCase{"unknown_source", [](AnimatorController& c) { c.transitions[0].from = "Air"; },
                   "unknown state 'Air'"},
        BrokenCase{"unknown_parameter",
                   [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Dye"; },
                   "unknown parameter 'Dye'"},
        BrokenCase{"comparison_on_trigger",
                   [](AnimatorController& c) { c.transitions[0].conditions[0].mode = Mode::Greater; },
                   "parameter 'Die' with a mode"},
        BrokenCase{"if_on_float",
                   [](AnimatorController& c) {
                       // Adds a second condition and leaves the first one valid, so the message
                       // must name `speed` and not `Die`. If tests a bool or a trigger and does
                       // not fit a float.
                       c.transitions[0].conditions.push_back({"speed", Mode::If, 0});
                   },
                   "parameter 'speed' with a mode"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fault is reported once and not again at each of the three updates. Afterwards the animator
// behaves as if it had no controller: an empty state name and no parameters, even though the state
// Idle itself is valid.
TEST_F(AnimatorTest, ABrokenControllerIsLoggedOnceAndTheAnimatorStaysIdle) {
    controller.states = {State("Idle", 1)};
    controller.transitions = {Move("Idle", "Missing", {})};
    Animator* a = MakeAnimator(controller);
    world.Steps(3);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0], HasSubstr("unknown state 'Missing'"));
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_TRUE(a->parameters().empty());
}

}  // namespace
}  // namespace Engine::Testing
