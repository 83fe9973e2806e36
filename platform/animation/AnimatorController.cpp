/*
 * Looks up an animation controller's states and parameters by name and checks its data before it
 * is played. Validate goes through states, then parameters, then transitions, and throws
 * std::invalid_argument at the first broken rule, so later checks can rely on earlier ones. The
 * name lookups serve both to resolve references and to detect duplicates. Nothing here changes the
 * controller.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/animation/Animator.h"

namespace Engine {
namespace {

bool IsBoolLike(AnimatorControllerParameterType type) {
    return type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
}

bool IsBoolMode(AnimatorConditionMode mode) {
    return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
}

}  // namespace

// Returns the first match, or -1 when there is none; the duplicate check in Validate depends on
// getting the first.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string AnimatorController::DisplayName() const {
    if (!GetAssetPath().empty()) return GetAssetPath();
    return GetName().empty() ? std::string("(unnamed)") : GetName();
}

void AnimatorController::Validate() const {
    const std::string who = "AnimatorController '" + DisplayName() + "': ";
    // Leaves Validate by throwing, so code after a failed check never runs with the bad value.
    auto fail = [&](const std::string& what) { throw std::invalid_argument(who + what); };

    if (states.empty()) fail("it has no state");
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.name.empty()) fail("states[" + std::to_string(i) + "] has an empty name");
        // With "Idle" at indices 0 and 2, the lookup for index 2 answers 0, which exposes the
        // duplicate.
        if (FindState(s.name) != static_cast<int>(i)) fail("state '" + s.name + "' is declared twice");
        // The negated comparison also rejects NaN, for which every comparison is false.
        if (!(s.length >= 0.0f) || !std::isfinite(s.length))
            fail("state '" + s.name + "' has a length that is not a finite number >= 0");
        for (const AnimationEvent& e : s.events)
            if (!(e.time >= 0.0f && e.time <= s.length))
                fail("state '" + s.name + "' has event '" + e.functionName + "' outside [0, length]");
        // Clip events are held to the state's length, not the clip's: one at 1.2 fails in a state
        // of length 1.0.
        if (const AnimationClip* clip = s.clip.Get())
            for (const AnimationEvent& e : clip->events)
                if (!(e.time >= 0.0f && e.time <= s.length))
                    fail("state '" + s.name + "' has event '" + e.functionName + "' of clip '" +
                         clip->DisplayName() + "' outside [0, length]");
    }
    if (!defaultState.empty() && FindState(defaultState) < 0)
        fail("defaultState '" + defaultState + "' is not a state");

    std::unordered_map<int, std::string> hashes;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorControllerParameter& p = parameters[i];
        if (p.name.empty()) fail("parameters[" + std::to_string(i) + "] has an empty name");
        if (FindParameter(p.name) != static_cast<int>(i))
            fail("parameter '" + p.name + "' is declared twice");
        // Parameters can be addressed by hash alone, so two different names must not share one. A
        // failed emplace keeps the earlier entry, which supplies the other name for the message.
        auto [it, added] = hashes.emplace(Animator::StringToHash(p.name), p.name);
        if (!added) fail("parameters '" + it->second + "' and '" + p.name + "' have the same hash");
    }

    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "] ";
        // An empty source is accepted, but an empty destination fails below because no state may
        // have an empty name.
        if (!t.from.empty() && FindState(t.from) < 0)
            fail(where + "starts from unknown state '" + t.from + "'");
        if (FindState(t.to) < 0) fail(where + "leads to unknown state '" + t.to + "'");
        if (t.hasExitTime && (!(t.exitTime >= 0.0f) || !std::isfinite(t.exitTime)))
            fail(where + "has an exitTime that is not a finite number >= 0");
        for (const AnimatorCondition& c : t.conditions) {
            int p = FindParameter(c.parameter);
            if (p < 0) fail(where + "tests unknown parameter '" + c.parameter + "'");
            // A Trigger tested with If passes (true and true); a Float tested with If fails (false
            // and true).
            if (IsBoolLike(parameters[p].type) != IsBoolMode(c.mode))
                fail(where + "tests parameter '" + c.parameter + "' with a mode that does not fit its type");
        }
    }
}

}  // namespace Engine
