#pragma once
// Animator: plays an AnimatorController on its object. It keeps its own parameter values, the
// current state and the time spent in it, and advances once per frame in the animation step
// (before LateUpdate) on game time, or on real time in UnscaledTime mode (menus animate while the
// game runs at a time scale near 0).
//
// One update: the current state's time moves on by the delta (times speed), its clip's property
// tracks are written at that time, the events it passes are sent, then the transitions are
// evaluated in list order and the first that may fire moves to its destination (at most one
// transition per update), whose tracks are written at once at its time 0. A transition clears
// the triggers it tests.
//
// Property tracks (AnimationClip.h): a looping state plays its clip over and over; a state played
// once holds the clip's values at its length from the update that reaches it (within the slack
// that lets an event at the end fire in the same update, so a hide has reached its last values
// when its end event runs). Transitions do not blend: the new state's tracks take over at once,
// and numbers it does not animate keep what was last written. Values are written only when the
// state's time moved or a state was entered, so a finished animation leaves its fields to code.
// Targets are found when the controller is bound, again on every enable (the hierarchy may have
// changed meanwhile) and on Rebind, and a target that is missing or gone is looked for again when
// its state is entered; between those, a frame only writes. A track that cannot be bound (a bad
// track in a clip made in code, a path or component not found) is logged once per binding as an
// error naming the animator, and the others play.
//
// The controller is checked (AnimatorController::Validate) when the animator first uses it; a
// broken one throws std::invalid_argument once, from whichever call binds it, and the animator
// then behaves as if it had no controller.
//
// Events go to every component of the animator's object: first to those that implement
// AnimationEventTarget, then, for each component that did not handle it there, to the global
// dispatcher when one is installed. A receiver that throws is logged and the others still run.
// An event that no component handled is logged as a warning, so that a misspelt method name
// shows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/TrackTarget.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class AnimationSystem;

/// Which clock an animator advances on.
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

/// A parameter as an animator exposes it.
struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
};

class Animator : public Behaviour {
public:
    /// Receives the events that no AnimationEventTarget handled, once per component. Returns true
    /// when that component handled the event (had a method of that name).
    using EventDispatcher = std::function<bool(Component&, const AnimationEvent&)>;

    Animator() = default;
    ~Animator() override;

    /// The state machine played; changing it restarts the animator on the new controller.
    Ref<AnimatorController> controller;
    /// Normal: game time; UnscaledTime: real time, so that screens animate while the game is
    /// nearly frozen.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Playback speed factor [>= 0]; negative values count as 0.
    float speed = 1.0f;

    template <class V>
    static void Fields(V& v) {
        v("controller", &Animator::controller);
        v("updateMode", &Animator::updateMode);
        v("speed", &Animator::speed);
    }

    /// The parameter id of a name: FNV-1a 32-bit of its bytes, the same on every run and machine.
    static int StringToHash(std::string_view name);

    // Parameters. Unknown names or ids, and values of the wrong type, log a warning naming the
    // parameter and change nothing; getters then answer 0 / false. GetBool also reads whether a
    // trigger is set.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    /// Sets a trigger; it stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// True when the controller declares a parameter with this id.
    [[nodiscard]] bool HasParameter(int id) const;

    /// The controller's parameters in declaration order; empty without a controller.
    const std::vector<AnimatorParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    /// Name of the current state; empty without a controller.
    const std::string& CurrentStateName() const;
    /// True when the current state has this name.
    [[nodiscard]] bool IsInState(std::string_view name) const {
        return HasState() && CurrentStateName() == name;
    }
    /// Time in the current state over its length; looping states wrap into [0, 1), others go on
    /// past 1 once played through. A state of length 0 reads 1.
    float CurrentStateNormalizedTime() const;
    /// Seconds spent in the current state since it was entered.
    float CurrentStateTime() const;

    /// Jumps to a state at a normalised time (events from that point on fire). Logs a warning
    /// and does nothing for an unknown state.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// Back to the controller's default values and default state; the property tracks' targets
    /// are looked for again.
    void Rebind();

    /// One update by deltaSeconds of animation time (before speed). The AnimationSystem calls this
    /// once per frame; tools and tests may call it directly.
    void Advance(float deltaSeconds);

    /// Installs the global dispatcher (empty to remove it); returns the previous one.
    static EventDispatcher SetEventDispatcher(EventDispatcher dispatcher);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Slot {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
    };
    struct Track {
        AnimationCurve curve;
        std::string path;
        std::string type;
        std::string label;  // the clip and track, for messages
        TrackTarget target;
    };
    struct State {
        std::string name;
        double length = 0.0;
        bool loop = false;
        std::vector<AnimationEvent> events;  // the state's and its clip's, sorted by time
        std::vector<Track> tracks;
        bool writesActiveFlag = false;
    };
    // A self-contained copy of the controller, made when it is bound, so that playback never
    // reads an asset that has changed or gone since.
    struct Bound {
        int controllerId = 0;  // identity numbers are never reused, unlike addresses
        int failedId = 0;      // a controller that failed validation is not retried every call
        std::vector<AnimatorParameter> info;
        std::vector<Slot> slots;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = 0;
        int state = -1;
        double time = 0.0;
        bool fresh = true;   // the state was just entered: events at its start time still fire
        unsigned epoch = 0;  // bumped on every state entry, so event dispatch notices a jump
        // The pose last written: the state entry and the sampled time.
        bool written = false;
        unsigned writtenEpoch = 0;
        double writtenTime = 0.0;
    };

    bool HasState() const;
    // Binds the controller when it changed; false when there is nothing to play.
    bool EnsureBound() const;
    void Bind(const AnimatorController& source) const;
    void Enter(int state, double time) const;
    void ApplyDefaults() const;
    // Finds every track's target; report logs the ones not found.
    void BindTracks(bool report) const;
    // The time at which the current state's tracks are sampled.
    double SampleTime() const;
    bool HasTracks() const { return !bound_.states[bound_.state].tracks.empty(); }
    // Writes the current state's tracks when its time moved or it was entered; false when a hook
    // run by an active flag destroyed, disabled or moved this animator.
    bool WritePose();
    // "Animator on 'name'", for messages.
    std::string Describe() const;
    int FindByName(std::string_view name) const;
    int FindById(int id) const;
    // The slot to write or read, or nullptr after logging why not.
    Slot* Access(std::string_view name, AnimatorControllerParameterType type) const;
    Slot* Access(int id, AnimatorControllerParameterType type) const;
    Slot* CheckType(int index, AnimatorControllerParameterType type, const std::string& label) const;
    bool ConditionHolds(const Condition& c) const;
    double UnwrappedNormalizedTime() const;
    // Sends the events the current state passes between from and to; false when the animator
    // was destroyed, disabled or moved to another state by a receiver.
    bool FireEvents(double from, double to, bool includeStart);
    void DispatchEvent(const AnimationEvent& e);
    // True when a transition fired.
    bool EvaluateTransitions();

    mutable Bound bound_;
    AnimationSystem* system_ = nullptr;
};

}  // namespace Engine
