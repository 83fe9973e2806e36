/*
 * Stores keys in time order and interpolates between neighbours. Evaluate finds the segment by
 * binary search and Hermite blends its two ends, so both it and the editing calls depend on that
 * order; the static builders make two keys and sort them.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    float span = b.time - a.time;
    // A segment without length has no slope to follow and would divide by zero.
    if (!(span > 0.0f)) return b.value;
    // An infinite tangent on the side facing this segment makes it a step; the formula below would
    // turn it into infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per second; the segment's parameter runs over [0, 1], hence the span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void CheckIndex(int index, size_t count, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw std::out_of_range(std::string("AnimationCurve::") + what + ": index " + std::to_string(index) +
                                " is outside the " + std::to_string(count) + " keys");
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // With t strictly inside the keys' range, the first key later than t has one before it, so
    // both ends of the segment exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    return Hermite(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, ByTime);
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);  // before begin() is read: insert may reallocate
    return static_cast<int>(inserted - keys.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    CheckIndex(index, keys.size(), "MoveKey");
    // Checked before the erase, so a refused move leaves the curve as it was. The moved key itself
    // is skipped, which lets its value change at the same time.
    for (size_t i = 0; i < keys.size(); ++i)
        if (static_cast<int>(i) != index && keys[i].time == key.time) return -1;
    keys.erase(keys.begin() + index);
    // The place is found in the list without the old key: moving key 0 of times 0, 1, 2 to 1.5
    // gives index 1.
    auto at = std::lower_bound(keys.begin(), keys.end(), key, ByTime);
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, keys.size(), "RemoveKey");
    keys.erase(keys.begin() + index);
}

void AnimationCurve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), ByTime); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Swapped ends give the same slope: (2, 10) to (0, 0) is -10 / -2 = 5.
    float slope = (v1 - v0) / (t1 - t0);
    AnimationCurve curve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
    curve.SortKeys();  // the ends may come in either order
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    AnimationCurve curve({Keyframe(t0, v0), Keyframe(t1, v1)});
    curve.SortKeys();
    return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v)});
    AnimationCurve curve({Keyframe(t0, v), Keyframe(t1, v)});
    curve.SortKeys();
    return curve;
}

}  // namespace Engine
