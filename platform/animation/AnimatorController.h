#pragma once
// AnimatorController: the state machine an Animator plays. It holds typed parameters, states with
// a length and timed events, and transitions guarded by conditions on the parameters. It is an
// asset: animators read it and never write it; each animator keeps its own parameter values.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"

namespace Engine {

/// Type of an animator parameter. A Trigger is a bool that the transition using it clears.
enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A parameter as declared in the controller, with its starting value.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class V>
    static void Fields(V& v) {
        v("name", &AnimatorControllerParameter::name);
        v("type", &AnimatorControllerParameter::type);
        v("defaultFloat", &AnimatorControllerParameter::defaultFloat);
        v("defaultInt", &AnimatorControllerParameter::defaultInt);
        v("defaultBool", &AnimatorControllerParameter::defaultBool);
    }
};

/// How a condition tests its parameter. If / IfNot apply to Bool and Trigger parameters; the
/// comparisons apply to Float and Int parameters (against threshold).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition; all of a transition's conditions must hold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("parameter", &AnimatorCondition::parameter);
        v("mode", &AnimatorCondition::mode);
        v("threshold", &AnimatorCondition::threshold);
    }
};

/// A move from one state (or from any state) to another.
struct AnimatorTransition {
    /// Source state name; empty means any state.
    std::string from;
    /// Destination state name.
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the state's normalised time reaches exitTime.
    bool hasExitTime = false;
    /// Normalised time (1 = one full pass of the state) from which the transition may fire.
    float exitTime = 1.0f;
    /// For any-state transitions: may fire while already in the destination (re-entering it).
    bool canTransitionToSelf = false;

    template <class V>
    static void Fields(V& v) {
        v("from", &AnimatorTransition::from);
        v("to", &AnimatorTransition::to);
        v("conditions", &AnimatorTransition::conditions);
        v("hasExitTime", &AnimatorTransition::hasExitTime);
        v("exitTime", &AnimatorTransition::exitTime);
        v("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
};

/// A state: a clip of some length, played once or looped, with timed events.
struct AnimatorState {
    std::string name;
    /// Seconds for one pass [>= 0]; a state of length 0 counts as played through at once.
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    /// Property tracks (and more events) played over the state's time; optional.
    Ref<AnimationClip> clip;

    template <class V>
    static void Fields(V& v) {
        v("name", &AnimatorState::name);
        v("length", &AnimatorState::length);
        v("loop", &AnimatorState::loop);
        v("events", &AnimatorState::events);
        v("clip", &AnimatorState::clip);
    }
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) { SetName(std::move(name)); }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    /// State entered when an animator starts; empty means the first state.
    std::string defaultState;
    /// Evaluated in list order; the first transition that may fire wins.
    std::vector<AnimatorTransition> transitions;

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("parameters", &AnimatorController::parameters);
        v("states", &AnimatorController::states);
        v("defaultState", &AnimatorController::defaultState);
        v("transitions", &AnimatorController::transitions);
    }

    /// Index of the state with that name, or -1.
    [[nodiscard]] int FindState(std::string_view name) const;
    /// Index of the parameter with that name, or -1.
    [[nodiscard]] int FindParameter(std::string_view name) const;

    /// Throws std::invalid_argument naming the controller and the faulty entry when the set-up is
    /// inconsistent: no state, duplicate or empty names, parameters whose hashes collide, a
    /// negative length, an event (the state's or its clip's) outside its state's length, an
    /// unknown default state, a
    /// transition naming an unknown state or parameter, or a condition mode that does not fit its
    /// parameter's type.
    void Validate() const;

    /// "name" or "path" for messages.
    std::string DisplayName() const;
};

}  // namespace Engine
