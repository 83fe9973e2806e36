#pragma once
// Rotations as unit quaternions. Coordinates are left-handed: x right, y up, z forward; a positive
// angle about an axis turns clockwise when looking from the axis tip toward the origin (about +y,
// +z turns toward +x). Angles are in degrees unless a name says Rad.
//
// An all-zero quaternion means "no rotation": saved data writes rotations that were never set as
// (0, 0, 0, 0), so every operation here reads it as the identity.

#include "platform/core/Vector3.h"

namespace Engine {

/// A rotation; the identity by default.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// Raw components, stored as given (not normalised).
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// The rotation that changes nothing, (0, 0, 0, 1).
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// True for the all-zero value, which every operation treats as the identity.
    [[nodiscard]] constexpr bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }

    /// The same rotation with length 1; the identity for zero or near-zero values.
    Quaternion Normalized() const;
    /// Replaces this value by Normalized().
    void Normalize() { *this = Normalized(); }

    /// Degrees (x, y, z) that Euler() turns back into this rotation; each in [0, 360), with x in
    /// [0, 90] or [270, 360). Looking straight up or down, z is 0 and y carries the whole turn.
    Vector3 EulerAngles() const;

    /// Rotation by z degrees about z first, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    /// Euler(e.x, e.y, e.z).
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation by degrees about axis (any length); the identity when axis is zero.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// The rotation that takes +z to forward's direction and +y as close to up as possible.
    /// The identity when forward is zero; when forward is parallel to up the result still takes
    /// +z to forward, by the smallest turn.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The smallest rotation turning from's direction into to's; the identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Four-component dot product (of the identity where a value is zero).
    static float Dot(Quaternion a, Quaternion b);
    /// Angle in degrees, in [0, 180], of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    /// The rotation that undoes q.
    static Quaternion Inverse(Quaternion q);
    /// Spherical interpolation along the shorter arc; a at t <= 0, b at t >= 1. Result has length 1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Like Slerp but extrapolates for t outside [0, 1].
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// from turned toward to by at most maxDegreesDelta, never past to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

/// Composition: (a * b) rotates by b first, then by a.
Quaternion operator*(Quaternion a, Quaternion b);
/// v rotated by q (q is expected to have length 1, or be zero).
Vector3 operator*(Quaternion q, Vector3 v);
/// Same rotation within a tiny tolerance (|dot| > 1 - 1e-6); q and -q are equal.
bool operator==(Quaternion a, Quaternion b);

}  // namespace Engine
