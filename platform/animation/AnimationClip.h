#pragma once
// AnimationClip: what an animator state plays besides its events: property tracks, each a curve
// over the state's time written into one number of an object below the animator, and more timed
// events. The state keeps the timing (its length, whether it loops); a clip may serve several
// states and controllers, since its paths are relative to the animator's object.
//
// A track names its target by
// - path: "" for the animator's own object, "Panel/Title" for a descendant by names;
// - type: a registered component type ("RectTransform", "CanvasGroup", "Image"), "Transform" or
//   "SceneObject";
// - field: a float field or a part of one through the type's field list ("alpha",
//   "anchoredPosition.y", "color.a", see platform/data/FieldLookup.h); for "Transform" one axis
//   of "localPosition" or "localScale", written through the Transform's setters; for
//   "SceneObject" "active", a step (active while the curve is above 0.5) set through SetActive,
//   so that enable and disable hooks run.
// A clip read from a file with a track that cannot be played (an empty path segment, an unknown
// type or field, a field that is no float, a curve without keys or out of order) is a DataError
// naming the file and the member. Whether the path and component exist is known only below an
// animator: the animator logs the tracks it cannot bind, naming itself, and plays the others.

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Asset.h"

namespace Engine {

class ReadContext;

/// One animated number: a curve over the state's time and where it is written.
struct PropertyTrack {
    /// Names of the objects from the animator's object down to the target, joined by '/'; empty
    /// for the animator's own object.
    std::string path;
    /// The target component's registered type, or "Transform" or "SceneObject".
    std::string type;
    /// The float written, as a field name with an optional part ("anchoredPosition.y").
    std::string field;
    AnimationCurve curve;

    template <class V>
    static void Fields(V& v) {
        v("path", &PropertyTrack::path);
        v("type", &PropertyTrack::type);
        v("field", &PropertyTrack::field);
        v("curve", &PropertyTrack::curve);
    }
};

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) { SetName(std::move(name)); }

    std::vector<PropertyTrack> tracks;
    /// Sent as the state's own events are (times from the start of the state).
    std::vector<AnimationEvent> events;

    template <class V>
    static void Fields(V& v) {
        Asset::Fields(v);
        v("tracks", &AnimationClip::tracks);
        v("events", &AnimationClip::events);
    }

    /// Why a track cannot be played whatever the hierarchy (see above), or empty; member names
    /// the track's member at fault ("path", "type", "field" or "curve").
    static std::string TrackProblem(const PropertyTrack& track, std::string* member = nullptr);
    /// Throws a DataError naming the file and the first track that cannot be played.
    void CheckRead(ReadContext& ctx) const;

    /// "path" or "name" for messages.
    std::string DisplayName() const;
};

}  // namespace Engine
