#pragma once
// A 3D value. Coordinates are left-handed: x right, y up, z forward.
// Angles are in degrees unless a name says Rad.

#include <cmath>

#include "platform/core/Mathf.h"

namespace Engine {

/// A point, direction or scale in 3D; zero by default.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// The zero vector.
    constexpr Vector3() = default;
    /// The vector (x, y, z).
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    /// (0, 0, 0).
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1).
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 1).
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    /// (0, 0, -1).
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    /// (0, 1, 0).
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    /// (0, -1, 0).
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    /// (1, 0, 0).
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    /// (-1, 0, 0).
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    /// Component-wise sum.
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    /// Component-wise difference.
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    /// Every component negated.
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    /// Every component times s.
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    /// Every component times s.
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    /// Every component divided by s.
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    /// Exact component comparison (!= follows from it).
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) = default;

    /// Adds o to this vector.
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    /// Subtracts o from this vector.
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    /// Scales this vector by s.
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    /// Divides this vector by s.
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    /// Squared length; cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Same direction with length 1, or zero when the length is below 1e-5.
    Vector3 Normalized() const {
        float length = Magnitude();
        return length > 1e-5f ? *this / length : Zero();
    }
    /// Replaces this vector by Normalized().
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product by the usual component formula; with our axes Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// a at t <= 0, b at t >= 1, linear between.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// Like Lerp but extrapolates for t outside [0, 1].
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
    }
    /// current moved toward target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 delta = target - current;
        float sqrDistance = delta.SqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    /// v shortened to maxLength when it is longer; otherwise v unchanged.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        if (v.SqrMagnitude() <= maxLength * maxLength) return v;
        return v.Normalized() * maxLength;
    }
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to) {
        // atan2 keeps precision for nearly parallel vectors, where acos of the dot does not.
        return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }
    /// Angle from one direction to another in degrees, in [-180, 180]; positive for the turn a
    /// positive rotation about axis makes (about +y, +z toward +x is positive).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        Vector3 cross = Cross(from, to);
        float angle = std::atan2(cross.Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
        return Dot(axis, cross) < 0.0f ? -angle : angle;
    }
    /// The part of v along onNormal; zero when onNormal is zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqrLength = onNormal.SqrMagnitude();
        if (sqrLength < 1e-30f) return Zero();
        return onNormal * (Dot(v, onNormal) / sqrLength);
    }
    /// v with its part along planeNormal removed.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - Project(v, planeNormal);
    }
    /// direction mirrored off a surface with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.0f * Dot(direction, normal));
    }
};

}  // namespace Engine
