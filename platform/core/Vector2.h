#pragma once
// A 2D value: x right, y up. Angles are in degrees unless a name says Rad.

#include <cmath>

#include "platform/core/Mathf.h"

namespace Engine {

/// A point or direction in 2D; zero by default.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// The zero vector.
    constexpr Vector2() = default;
    /// The vector (x, y).
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    /// (0, 0).
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    /// (1, 1).
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    /// (0, 1).
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    /// (0, -1).
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    /// (1, 0).
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    /// (-1, 0).
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    /// Component-wise sum.
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    /// Component-wise difference.
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    /// Every component negated.
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    /// Every component times s.
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    /// Every component times s.
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    /// Every component divided by s.
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    /// Exact component comparison (!= follows from it).
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) = default;

    /// Adds o to this vector.
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    /// Subtracts o from this vector.
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    /// Scales this vector by s.
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    /// Divides this vector by s.
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    /// Squared length; cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Same direction with length 1, or zero when the length is below 1e-5.
    Vector2 Normalized() const {
        float length = Magnitude();
        return length > 1e-5f ? *this / length : Zero();
    }
    /// Replaces this vector by Normalized().
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// a at t <= 0, b at t >= 1, linear between.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// Like Lerp but extrapolates for t outside [0, 1].
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
    }
    /// current moved toward target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 delta = target - current;
        float sqrDistance = delta.SqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    /// v shortened to maxLength when it is longer; otherwise v unchanged.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        if (v.SqrMagnitude() <= maxLength * maxLength) return v;
        return v.Normalized() * maxLength;
    }
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to) {
        return std::atan2(std::fabs(from.x * to.y - from.y * to.x), Dot(from, to)) * Mathf::Rad2Deg;
    }
    /// Angle from one direction to another in degrees, positive counter-clockwise, in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to) {
        return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * Mathf::Rad2Deg;
    }
};

}  // namespace Engine
