/*
 * Checks a clip's tracks and events and reports the first fault with the member it sits in.
 * TrackProblem tests path, target and curve in that order and stops at the first that fails, so
 * CheckRead, run after the fields are read, can push the exact place onto the context's path
 * before failing.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

#include "platform/animation/TrackTarget.h"
#include "platform/data/FieldIO.h"

namespace Engine {
namespace {

// Returns the fault, or empty for a good path. Each pass looks at one name: in 'A//B' the second
// starts at 2 and finds its slash there, and in 'A/' it starts at the end, so both are refused.
std::string PathProblem(const std::string& path) {
    if (path.empty()) return {};
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        if (slash == start || (slash == std::string::npos && start == path.size()))
            return "'" + path + "' has an empty object name (paths are names joined by '/')";
        if (slash == std::string::npos) return {};
        start = slash + 1;
    }
}

std::string CurveProblem(const AnimationCurve& curve) {
    if (curve.keys.empty()) return "the curve has no keys";
    for (size_t i = 0; i < curve.keys.size(); ++i) {
        const Keyframe& k = curve.keys[i];
        if (!std::isfinite(k.time) || !std::isfinite(k.value))
            return "key " + std::to_string(i) + " has a time or value that is not a finite number";
        // Equal times are refused too, since no segment could lie between them: times 0, 1, 1 fail
        // at key 2.
        if (i > 0 && !(curve.keys[i - 1].time < k.time))
            return "key " + std::to_string(i) + " is not after the key before it (keys go in time order)";
    }
    return {};
}

}  // namespace

std::string AnimationClip::TrackProblem(const PropertyTrack& track, std::string* member) {
    if (std::string why = PathProblem(track.path); !why.empty()) {
        if (member) *member = "path";
        return why;
    }
    TrackTarget target;
    if (std::string why = target.Describe(track, member); !why.empty()) return why;
    if (std::string why = CurveProblem(track.curve); !why.empty()) {
        if (member) *member = "curve";
        return why;
    }
    return {};
}

void AnimationClip::CheckRead(ReadContext& ctx) const {
    for (size_t i = 0; i < tracks.size(); ++i) {
        const PropertyTrack& track = tracks[i];
        std::string member;
        std::string why = TrackProblem(track, &member);
        // Only earlier tracks are compared, so of two tracks writing one number the later is
        // blamed, and a track with its own fault keeps that message.
        for (size_t j = 0; why.empty() && j < i; ++j)
            if (tracks[j].path == track.path && tracks[j].type == track.type &&
                tracks[j].field == track.field) {
                member = "field";
                why = "tracks[" + std::to_string(j) + "] animates the same number";
            }
        if (why.empty()) continue;
        ctx.Path().Push("tracks");
        ctx.Path().PushIndex(i);
        ctx.Path().Push(member);
        ctx.Path().Fail(why);
    }
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].time >= 0.0f && std::isfinite(events[i].time)) continue;
        ctx.Path().Push("events");
        ctx.Path().PushIndex(i);
        ctx.Path().Push("time");
        ctx.Path().Fail("an event's time is a finite number of seconds >= 0");
    }
}

std::string AnimationClip::DisplayName() const {
    if (!GetAssetPath().empty()) return GetAssetPath();
    return GetName().empty() ? std::string("(unnamed)") : GetName();
}

}  // namespace Engine
