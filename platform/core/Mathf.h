#pragma once
// Scalar helpers used by the vector, rotation and colour types and by game code.
// Angles are in degrees unless a name says Rad.

#include <cmath>
#include <limits>

namespace Engine::Mathf {

/// Pi as a float.
inline constexpr float PI = 3.14159265358979323846f;
/// Degrees times this gives radians.
inline constexpr float Deg2Rad = PI / 180.0f;
/// Radians times this gives degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float; "greater than Epsilon" means "not zero".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

/// Absolute value.
constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
/// The smaller of a and b.
constexpr float Min(float a, float b) { return a < b ? a : b; }
/// The larger of a and b.
constexpr float Max(float a, float b) { return a > b ? a : b; }

/// v limited to [min, max].
constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
/// v limited to [min, max].
constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
/// v limited to [0, 1].
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

/// a at t <= 0, b at t >= 1, linear between; exact at both ends.
constexpr float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }
/// Like Lerp but extrapolates for t outside [0, 1].
constexpr float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }
/// Where v lies between a and b as a fraction in [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

/// current moved toward target by at most maxDelta, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

/// 1 for v >= 0 (including -0), -1 otherwise.
constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

/// True when a and b differ by no more than float rounding at their size.
[[nodiscard]] inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

/// t wrapped into [0, length]; 0 when length is not positive.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

/// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

/// from at t <= 0, to at t >= 1, eased in and out between.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

/// The shortest signed turn in degrees from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

/// Lerp between two angles in degrees along the shortest turn; t clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

/// current turned toward target by at most maxDelta degrees along the shortest turn, never past it.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (Abs(delta) <= maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace Engine::Mathf
