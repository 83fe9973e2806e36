/*
 * Plays one controller's state machine on an object. Calls that need a state or a parameter go
 * through EnsureBound, which copies the assigned controller into bound_ on first use and again
 * when another is assigned; later code works on those copies and their indexes. Advance runs one
 * frame in a fixed order: move the time, write the pose, send the events passed, take at most one
 * transition. Pose writes and events can run foreign code that rebinds, jumps or destroys the
 * animator, so Enter raises bound_.epoch and the loops compare it between calls, returning false
 * when the caller must stop.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

using Type = AnimatorControllerParameterType;

// State time is a sum of frame deltas; this keeps an event or exit time that the sum reaches
// only up to rounding from slipping to the next frame.
constexpr double kTimeSlack = 1e-6;
// A looping state far shorter than a frame would send its events thousands of times in one
// update; only the most recent passes are played.
constexpr double kMaxPassesPerUpdate = 64.0;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Float:
            return "Float";
        case Type::Int:
            return "Int";
        case Type::Bool:
            return "Bool";
        case Type::Trigger:
            return "Trigger";
    }
    return "?";
}

// A static inside the function is built on first use, so a dispatcher can be set during static
// initialization of another source file.
Animator::EventDispatcher& GlobalDispatcher() {
    static Animator::EventDispatcher dispatcher;
    return dispatcher;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

// Covers destruction while still enabled; otherwise the system's list would keep a dangling
// pointer.
Animator::~Animator() {
    if (system_) system_->Unregister(*this);
}

// 32-bit FNV-1a over the name's bytes. The unsigned char cast stops bytes above 127 from being
// sign-extended, which would make the hash depend on the platform's char.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);  // modular since C++20: the same int everywhere
}

// Hands back the dispatcher it replaces, so a caller can put it back later.
Animator::EventDispatcher Animator::SetEventDispatcher(EventDispatcher dispatcher) {
    EventDispatcher previous = std::move(GlobalDispatcher());
    GlobalDispatcher() = std::move(dispatcher);
    return previous;
}

void Animator::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        system_ = &rt->GetService<AnimationSystem>();
        system_->Register(*this);
    }
    // A broken controller is reported when the animator starts, not at first use. Bound before,
    // its targets are looked for again: objects may have moved while this one was inactive.
    const int before = bound_.controllerId;
    // An unchanged id means the controller was bound earlier, so only the targets are looked up
    // again, without repeating the log. A first bind has already run BindTracks(true) inside Bind.
    if (EnsureBound() && before == bound_.controllerId) BindTracks(false);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

// --- Binding -------------------------------------------------------------------------------------

bool Animator::EnsureBound() const {
    const AnimatorController* source = controller.Get();
    int id = source ? source->GetInstanceID() : 0;
    // Already bound to this controller: the usual path, taken by nearly each call without further
    // work.
    if (id == bound_.controllerId) return bound_.state >= 0;
    // A controller that failed validation threw once; until another is assigned it just counts as
    // unbound instead of throwing on each call.
    if (id != 0 && id == bound_.failedId) return false;
    // The epoch outlives the reset. Starting again from its first value could match the number a
    // running event loop remembers and hide the rebind from it.
    unsigned epoch = bound_.epoch;
    bound_ = Bound{};
    bound_.epoch = epoch;
    if (!source) return false;
    Bind(*source);
    return true;
}

// Copies parameters, states and transitions in the controller's order, so an index found in the
// source also fits the copies. Names in transitions and conditions become indexes here, which
// spares the per-frame code any text lookup. The controller id is stored only after the copies are
// complete.
void Animator::Bind(const AnimatorController& source) const {
    try {
        source.Validate();
    } catch (...) {
        bound_.failedId = source.GetInstanceID();
        throw;
    }
    for (const AnimatorControllerParameter& p : source.parameters) {
        bound_.info.push_back({p.name, StringToHash(p.name), p.type});
        Slot slot;
        slot.type = p.type;
        slot.f = p.defaultFloat;
        slot.i = p.defaultInt;
        // A trigger starts unset whatever default the asset holds; otherwise it could fire a
        // transition on the first frame.
        slot.b = p.type == Type::Trigger ? false : p.defaultBool;
        bound_.slots.push_back(slot);
    }
    for (const AnimatorState& s : source.states) {
        State state{s.name, s.length, s.loop, s.events, {}, false};
        if (const AnimationClip* clip = s.clip.Get()) {
            // The state's own events go in first and the sort below is stable, so at equal times
            // they are sent before the clip's.
            state.events.insert(state.events.end(), clip->events.begin(), clip->events.end());
            for (size_t i = 0; i < clip->tracks.size(); ++i) {
                const PropertyTrack& from = clip->tracks[i];
                Track track{from.curve,
                            from.path,
                            from.type,
                            "clip '" + clip->DisplayName() + "' tracks[" + std::to_string(i) + "]",
                            {}};
                // TrackProblem checks with a target of its own; Describe then fills the one this
                // track keeps. A bad track is logged and left out, and the others still play.
                std::string why = AnimationClip::TrackProblem(from);
                if (why.empty()) why = track.target.Describe(from);
                if (!why.empty()) {
                    Log::Error(Describe() + ": " + track.label + ": " + why, this);
                    continue;
                }
                // Remembered per state so that WritePose can skip its guarded second pass when no
                // track switches an object on or off.
                state.writesActiveFlag = state.writesActiveFlag || track.target.WritesActiveFlag();
                state.tracks.push_back(std::move(track));
            }
        }
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        bound_.states.push_back(std::move(state));
    }
    for (const AnimatorTransition& t : source.transitions) {
        Transition out;
        // -1 stands for a transition that may leave from any state.
        out.from = t.from.empty() ? -1 : source.FindState(t.from);
        out.to = source.FindState(t.to);
        out.hasExitTime = t.hasExitTime;
        out.exitTime = t.exitTime;
        out.canTransitionToSelf = t.canTransitionToSelf;
        for (const AnimatorCondition& c : t.conditions)
            out.conditions.push_back({source.FindParameter(c.parameter), c.mode, c.threshold});
        bound_.transitions.push_back(std::move(out));
    }
    // Without a named default the first state is the start.
    bound_.defaultState = source.defaultState.empty() ? 0 : source.FindState(source.defaultState);
    bound_.controllerId = source.GetInstanceID();
    Enter(bound_.defaultState, 0.0);
    BindTracks(true);
}

// Looks up each track's object and component from the animator's object down. A target that is not
// found stays in the list, so that WritePose can try it again when the state is entered.
void Animator::BindTracks(bool report) const {
    SceneObject& root = GetSceneObject();
    for (State& s : bound_.states)
        for (Track& t : s.tracks) {
            const TrackTarget::BindResult result = t.target.Bind(root, t.path);
            if (!report || result == TrackTarget::BindResult::Bound) continue;
            const std::string where =
                t.path.empty() ? "the animator's own object" : "the object at path '" + t.path + "'";
            Log::Error(Describe() + ": " + t.label + ": " +
                           (result == TrackTarget::BindResult::NoObject ? "no object at path '" + t.path + "'"
                                                                        : "no " + t.type + " on " + where),
                       this);
        }
    // The targets may now be other objects, so the next WritePose must write even if the state and
    // time are the same.
    bound_.written = false;
}

std::string Animator::Describe() const { return "Animator on '" + GetObjectName() + "'"; }

void Animator::ApplyDefaults() const {
    const AnimatorController* source = controller.Get();
    if (!source) return;
    // Slots and parameters pair up by index. Both sizes are tested because the asset's list may
    // have changed length since it was copied.
    for (size_t i = 0; i < bound_.slots.size() && i < source->parameters.size(); ++i) {
        const AnimatorControllerParameter& p = source->parameters[i];
        bound_.slots[i].f = p.defaultFloat;
        bound_.slots[i].i = p.defaultInt;
        bound_.slots[i].b = p.type == Type::Trigger ? false : p.defaultBool;
    }
}

// Returns parameters, state and targets to their start. The copied states and transitions stay, so
// edits to the same controller asset are not picked up here.
void Animator::Rebind() {
    if (!EnsureBound()) return;
    ApplyDefaults();
    Enter(bound_.defaultState, 0.0);
    BindTracks(true);
}

bool Animator::HasState() const { return EnsureBound(); }

// The one place where the state changes. The fresh mark lets events placed exactly at the start
// time fire on the next Advance, and the raised epoch tells running loops that their state is
// gone, even when the same state is entered again.
void Animator::Enter(int state, double time) const {
    bound_.state = state;
    bound_.time = time;
    bound_.fresh = true;
    ++bound_.epoch;
}

// --- Parameters ----------------------------------------------------------------------------------

int Animator::FindByName(std::string_view name) const {
    int hash = StringToHash(name);
    // The hash is a quick filter; the name comparison decides when two names share a hash.
    for (size_t i = 0; i < bound_.info.size(); ++i)
        if (bound_.info[i].nameHash == hash && bound_.info[i].name == name) return static_cast<int>(i);
    return -1;
}

// Only the hash is known here, so of two names with the same hash the first parameter wins.
int Animator::FindById(int id) const {
    for (size_t i = 0; i < bound_.info.size(); ++i)
        if (bound_.info[i].nameHash == id) return static_cast<int>(i);
    return -1;
}

// The pointer leads into bound_.slots and is good only until the next rebind, so callers use it at
// once and do not keep it.
Animator::Slot* Animator::CheckType(int index, Type type, const std::string& label) const {
    Slot& slot = bound_.slots[index];
    if (slot.type != type) {
        Log::Warning("Animator: parameter " + label + " is not of type " + TypeName(type), this);
        return nullptr;
    }
    return &slot;
}

// A missing or mistyped parameter gives a warning and nullptr. Setters then change nothing, and
// getters return 0 or false.
Animator::Slot* Animator::Access(std::string_view name, Type type) const {
    int index = EnsureBound() ? FindByName(name) : -1;
    std::string label = "'" + std::string(name) + "'";
    if (index < 0) {
        Log::Warning("Animator: parameter " + label + " does not exist", this);
        return nullptr;
    }
    return CheckType(index, type, label);
}

Animator::Slot* Animator::Access(int id, Type type) const {
    int index = EnsureBound() ? FindById(id) : -1;
    if (index < 0) {
        Log::Warning("Animator: parameter with hash " + std::to_string(id) + " does not exist", this);
        return nullptr;
    }
    return CheckType(index, type, "'" + bound_.info[index].name + "'");
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Slot* s = Access(name, Type::Float)) s->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Slot* s = Access(id, Type::Float)) s->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Slot* s = Access(name, Type::Float);
    return s ? s->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Slot* s = Access(id, Type::Float);
    return s ? s->f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Slot* s = Access(name, Type::Bool)) s->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Slot* s = Access(id, Type::Bool)) s->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int index = EnsureBound() ? FindByName(name) : -1;
    // A trigger may be read as a bool. It is tested before Access, which would warn about its
    // type; SetBool has no such exception.
    if (index >= 0 && bound_.slots[index].type == Type::Trigger) return bound_.slots[index].b;
    const Slot* s = Access(name, Type::Bool);
    return s && s->b;
}
bool Animator::GetBool(int id) const {
    int index = EnsureBound() ? FindById(id) : -1;
    if (index >= 0 && bound_.slots[index].type == Type::Trigger) return bound_.slots[index].b;
    const Slot* s = Access(id, Type::Bool);
    return s && s->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Slot* s = Access(name, Type::Int)) s->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Slot* s = Access(id, Type::Int)) s->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Slot* s = Access(name, Type::Int);
    return s ? s->i : 0;
}
int Animator::GetInteger(int id) const {
    const Slot* s = Access(id, Type::Int);
    return s ? s->i : 0;
}
// The trigger stays set over any number of frames until a transition consumes it or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
    if (Slot* s = Access(name, Type::Trigger)) s->b = true;
}
void Animator::SetTrigger(int id) {
    if (Slot* s = Access(id, Type::Trigger)) s->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Slot* s = Access(name, Type::Trigger)) s->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Slot* s = Access(id, Type::Trigger)) s->b = false;
}

bool Animator::HasParameter(int id) const { return EnsureBound() && FindById(id) >= 0; }

// The list is in controller order and empty without a usable controller. The reference shows the
// live copy, whose contents change on a rebind.
const std::vector<AnimatorParameter>& Animator::parameters() const {
    EnsureBound();
    return bound_.info;
}

// --- States --------------------------------------------------------------------------------------

const std::string& Animator::CurrentStateName() const {
    return EnsureBound() ? bound_.states[bound_.state].name : EmptyName();
}

// Counts whole passes too: 5 s into a looping 2 s state gives 2.5. A state without length counts
// as finished. The caller must have bound the controller first.
double Animator::UnwrappedNormalizedTime() const {
    double length = bound_.states[bound_.state].length;
    return length > 0.0 ? bound_.time / length : 1.0;
}

float Animator::CurrentStateNormalizedTime() const {
    if (!EnsureBound()) return 0.0f;
    const State& s = bound_.states[bound_.state];
    if (!(s.length > 0.0)) return 1.0f;
    // Not capped after the end: 3 s into a 2 s state gives 1.5. A looping state keeps only the
    // part within the current pass, so 5 s gives 0.5.
    if (!s.loop) return static_cast<float>(bound_.time / s.length);
    double t = std::fmod(bound_.time, s.length) / s.length;
    return static_cast<float>(std::min(t, std::nextafter(1.0, 0.0)));
}

float Animator::CurrentStateTime() const { return EnsureBound() ? static_cast<float>(bound_.time) : 0.0f; }

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = -1;
    if (EnsureBound())
        for (size_t i = 0; i < bound_.states.size(); ++i)
            if (bound_.states[i].name == stateName) index = static_cast<int>(i);
    if (index < 0) {
        Log::Warning("Animator: state '" + std::string(stateName) + "' does not exist", this);
        return;
    }
    // 0.5 in a 2 s state starts at 1 s, and a negative position starts at 0. Nothing is written
    // yet; the next Advance writes the pose and skips events placed before the start point.
    Enter(index, std::max(0.0, static_cast<double>(normalizedTime)) * bound_.states[index].length);
}

// --- Update --------------------------------------------------------------------------------------

void Animator::Advance(float deltaSeconds) {
    if (!EnsureBound()) return;
    double delta = static_cast<double>(deltaSeconds) * static_cast<double>(speed);
    // A negative or NaN step counts as 0, so a negative speed holds the state still and does not
    // play it backwards.
    if (!(delta > 0.0) || !std::isfinite(delta)) delta = 0.0;
    // The old time and the fresh mark describe the stretch that FireEvents has to cover. The mark
    // is cleared before any foreign code runs, so that a Play made by a receiver can set it again.
    double from = bound_.time;
    bool includeStart = bound_.fresh;
    bound_.time += delta;
    bound_.fresh = false;
    // The pose comes before the events, so receivers see the objects as they are at the new time.
    // After false this animator may be destroyed, so no member may be touched.
    if (HasTracks() && !WritePose()) return;
    if (!FireEvents(from, bound_.time, includeStart)) return;
    // A state just entered shows its first pose in the same frame. Its events wait for the next
    // Advance.
    if (EvaluateTransitions() && HasTracks()) (void)WritePose();
}

// The time at which curves are read: 5 s in a looping 2 s state reads at 1 s, while a state that
// does not loop holds its end.
double Animator::SampleTime() const {
    const State& s = bound_.states[bound_.state];
    if (!(s.length > 0.0)) return 0.0;
    if (s.loop) return std::fmod(bound_.time, s.length);
    // The slack snaps a sum that falls just short, such as 1.9999999 of 2, to the exact end, so
    // the last key's value is reached.
    return bound_.time + kTimeSlack >= s.length ? s.length : bound_.time;
}

bool Animator::WritePose() {
    const int state = bound_.state;
    std::vector<Track>& tracks = bound_.states[state].tracks;
    const double at = SampleTime();
    // True after a rebind or a new entry, even if the sample time happens to equal the last one
    // written.
    const bool entered = !bound_.written || bound_.writtenEpoch != bound_.epoch;
    // The same time would give the same values. A finished state therefore stops writing, and
    // other code may change those numbers without being overwritten each frame.
    if (!entered && bound_.writtenTime == at) return true;
    // Objects created since the last lookup get another chance here, on entry only, which keeps
    // the search out of ordinary frames.
    if (entered)
        for (Track& t : tracks)
            if (!t.target.IsBound()) (void)t.target.Bind(GetSceneObject(), t.path);
    // Recorded before the writes: an active flag's hook may rebind and clear written, and storing
    // these afterwards would undo that.
    bound_.written = true;
    bound_.writtenEpoch = bound_.epoch;
    bound_.writtenTime = at;
    const auto time = static_cast<float>(at);
    for (const Track& t : tracks)
        if (!t.target.WritesActiveFlag()) t.target.Write(t.curve.Evaluate(time));
    if (!bound_.states[state].writesActiveFlag) return true;

    // Active flags last: their hooks may rebind, move, disable or destroy this animator, so the
    // list is looked up afresh after each.
    Ref<Animator> self(this);
    // The id is compared besides the epoch because switching to no controller resets bound_
    // without calling Enter, which leaves the epoch unchanged.
    const int controllerId = bound_.controllerId;
    const unsigned epoch = bound_.epoch;
    // An animator that was already inactive when advanced is not stopped for being inactive; only
    // a change during the writes counts.
    const bool wasActive = IsActiveAndEnabled();
    for (size_t i = 0;; ++i) {
        // self is tested first, so that no member of a destroyed animator is read.
        if (!self || bound_.controllerId != controllerId || bound_.epoch != epoch ||
            (wasActive && !IsActiveAndEnabled()))
            return false;
        const std::vector<Track>& now = bound_.states[state].tracks;
        if (i >= now.size()) return true;
        if (now[i].target.WritesActiveFlag()) now[i].target.Write(now[i].curve.Evaluate(time));
    }
}

// Sends the events passed between two times, the end included and the start only when the state
// was just entered. Without that rule an event on a frame boundary would fire in both frames.
bool Animator::FireEvents(double from, double to, bool includeStart) {
    const State& state = bound_.states[bound_.state];
    if (state.events.empty()) return true;

    // Copies: receivers may rebind, jump or destroy this animator while the list is sent.
    std::vector<AnimationEvent> due;
    auto passes = [&](double at) {
        // With the sum at 0.4999999 an event at 0.5 fires now; the next frame starts from the same
        // 0.4999999 and its slack keeps the event from firing twice.
        bool afterStart = includeStart ? at >= from - kTimeSlack : at > from + kTimeSlack;
        return afterStart && at <= to + kTimeSlack;
    };
    if (!(state.length > 0.0)) {
        if (includeStart) due = state.events;  // nothing to play: the whole state passes at once
    } else if (!state.loop) {
        for (const AnimationEvent& e : state.events)
            if (passes(e.time)) due.push_back(e);
    } else {
        // For a 1 s loop going from 0.9 to 1.2, passes 0 and 1 are searched, and an event at 0.1
        // is found at 1.1 in pass 1.
        double first = std::floor(from / state.length);
        double last = std::floor((to + kTimeSlack) / state.length);
        // A step from 0 to 1000 in a 1 s loop starts at pass 936 instead of 0.
        first = std::max(first, last - kMaxPassesPerUpdate);
        for (double pass = first; pass <= last; pass += 1.0)
            for (const AnimationEvent& e : state.events)
                if (passes(pass * state.length + e.time)) due.push_back(e);
    }
    if (due.empty()) return true;

    Ref<Animator> self(this);
    unsigned epoch = bound_.epoch;
    bool wasActive = IsActiveAndEnabled();
    for (const AnimationEvent& e : due) {
        // If this receiver destroys or disables the animator or makes it enter a state, the rest
        // of the due events are dropped.
        DispatchEvent(e);
        if (!self) return false;
        if (bound_.epoch != epoch || (wasActive && !IsActiveAndEnabled())) return false;
    }
    return true;
}

// Offers the event to the components present at the start, held by Ref since any receiver may
// destroy others. The object's name is copied early because the warning at the end may outlive the
// animator.
void Animator::DispatchEvent(const AnimationEvent& e) {
    EventDispatcher dispatcher = GlobalDispatcher();  // a receiver may replace it meanwhile
    std::string objectName = GetObjectName();
    std::vector<Ref<Component>> receivers;
    for (const auto& c : GetSceneObject().Components())
        if (!c->IsDestroying()) receivers.emplace_back(c.get());

    Ref<Animator> self(this);
    bool handled = false;
    for (const Ref<Component>& receiver : receivers) {
        Component* c = receiver.Get();
        if (!c || c->IsDestroying()) continue;
        bool took = false;
        if (auto* target = dynamic_cast<AnimationEventTarget*>(c))
            Runtime::Guarded(c, [&] { took = target->OnAnimationEvent(e); });
        // The receiver is fetched again because its own OnAnimationEvent may have destroyed it.
        if (!took && dispatcher && (c = receiver.Get()) != nullptr) {
            // A dispatched call that throws reached a method; its error is logged already.
            took = true;
            Runtime::Guarded(c, [&] { took = dispatcher(*c, e); });
        }
        handled = handled || took;
    }
    if (!handled)
        Log::Warning(
            "Animator: animation event '" + e.functionName + "' on '" + objectName + "' has no receiver",
            self.Get());
}

bool Animator::ConditionHolds(const Condition& c) const {
    const Slot& slot = bound_.slots[c.parameter];
    // Both kinds are widened to double, which holds any int exactly; as a float, 16777217 would
    // become 16777216. Greater and Less are strict, and equality on floats is exact.
    double value = slot.type == Type::Int ? static_cast<double>(slot.i) : static_cast<double>(slot.f);
    double threshold = c.threshold;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return slot.b;
        case AnimatorConditionMode::IfNot:
            return !slot.b;
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equals:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
    }
    return false;
}

// Transitions are tried in controller order and the first that fits is taken, so that order is
// their priority.
bool Animator::EvaluateTransitions() {
    for (const Transition& t : bound_.transitions) {
        if (t.from >= 0 && t.from != bound_.state) continue;
        if (t.from < 0 && t.to == bound_.state && !t.canTransitionToSelf) continue;
        // The unwrapped time lets an exit time pass 1: 1.5 in a looping state means halfway
        // through the second pass.
        if (t.hasExitTime && UnwrappedNormalizedTime() + kTimeSlack < t.exitTime) continue;
        // An empty condition list holds, so a transition with only an exit time leaves on time
        // alone.
        bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                 [&](const Condition& c) { return ConditionHolds(c); });
        if (!holds) continue;
        // Only the transition taken consumes triggers, and only those it tested with If. A trigger
        // tested by a transition that did not fit stays set for a later frame.
        for (const Condition& c : t.conditions)
            if (bound_.slots[c.parameter].type == Type::Trigger && c.mode == AnimatorConditionMode::If)
                bound_.slots[c.parameter].b = false;
        Enter(t.to, 0.0);
        return true;
    }
    return false;
}

}  // namespace Engine
