#pragma once
// AnimationCurve: a value over time made of keys joined by cubic Hermite segments. Each key has a
// value and the slopes with which the curve arrives (inTangent) and leaves (outTangent). Before
// the first key and after the last the curve holds their values. An infinite tangent makes the
// segment a step that holds its left key's value.

#include <vector>

namespace Engine {

/// One key of a curve.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope (value per second) arriving at this key.
    float inTangent = 0.0f;
    /// Slope (value per second) leaving this key.
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;

    template <class V>
    static void Fields(V& v) {
        v("time", &Keyframe::time);
        v("value", &Keyframe::value);
        v("inTangent", &Keyframe::inTangent);
        v("outTangent", &Keyframe::outTangent);
    }
};

class AnimationCurve {
public:
    /// The keys in time order. Code that writes them directly must keep that order (AddKey and
    /// MoveKey do); SortKeys restores it.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

    template <class V>
    static void Fields(V& v) {
        v("keys", &AnimationCurve::keys);
    }

    /// The curve at time t: 0 without keys, the key's value with one key, the first or last value
    /// outside the keys, Hermite interpolation between them.
    float Evaluate(float t) const;

    /// Inserts a key in time order and returns its index; returns -1 and changes nothing when a
    /// key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// Replaces the key at index and returns its new index in time order; returns -1 and changes
    /// nothing when another key already sits at the new time. Throws std::out_of_range for a bad
    /// index.
    int MoveKey(int index, Keyframe key);
    /// Removes the key at index; throws std::out_of_range for a bad index.
    void RemoveKey(int index);
    /// Number of keys.
    int length() const { return static_cast<int>(keys.size()); }
    /// Puts the keys back in time order (stable for equal times).
    void SortKeys();

    /// A straight line from (t0, v0) to (t1, v1); both tangents carry the slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat tangents: slow start, slow end.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

}  // namespace Engine
