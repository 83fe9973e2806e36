#include "platform/core/Quaternion.h"

#include <cmath>

namespace Engine {
namespace {

// Intermediate work is done in double: Euler decomposition and frame building lose visible
// precision in float near the poles and for nearly parallel vectors.
struct QuatD {
    double x, y, z, w;
};

struct Vec3D {
    double x, y, z;
};

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

Quaternion AsRotation(Quaternion q) { return q.IsZero() ? Quaternion::Identity() : q; }

QuatD ToD(Quaternion q) {
    q = AsRotation(q);
    return {q.x, q.y, q.z, q.w};
}

Vec3D ToD(Vector3 v) { return {v.x, v.y, v.z}; }

QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double Dot4(const QuatD& a, const QuatD& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
double Dot3(const Vec3D& a, const Vec3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec3D& v) { return std::sqrt(Dot3(v, v)); }

Vec3D Cross(const Vec3D& a, const Vec3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3D Scaled(const Vec3D& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

// The identity for values too short to carry a direction.
Quaternion ToFloatNormalized(const QuatD& q) {
    double length = std::sqrt(Dot4(q, q));
    if (!(length > 1e-12)) return Quaternion::Identity();
    return {static_cast<float>(q.x / length), static_cast<float>(q.y / length),
            static_cast<float>(q.z / length), static_cast<float>(q.w / length)};
}

QuatD AxisAngleD(const Vec3D& unitAxis, double radians) {
    double s = std::sin(radians * 0.5);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5)};
}

// Rotation whose columns are the images of +x, +y and +z (an orthonormal, left-handed frame).
QuatD FromFrame(const Vec3D& right, const Vec3D& up, const Vec3D& forward) {
    const double m00 = right.x, m01 = up.x, m02 = forward.x;
    const double m10 = right.y, m11 = up.y, m12 = forward.y;
    const double m20 = right.z, m21 = up.z, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates to stay away from cancelling small values.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

QuatD FromToD(Vec3D from, Vec3D to) {
    const double fromLength = Length(from), toLength = Length(to);
    if (!(fromLength > 1e-12) || !(toLength > 1e-12)) return {0.0, 0.0, 0.0, 1.0};
    from = Scaled(from, 1.0 / fromLength);
    to = Scaled(to, 1.0 / toLength);
    const double d = Dot3(from, to);
    if (1.0 + d < 1e-12) {
        // Opposite directions: any axis perpendicular to from works; prefer one in the horizontal
        // plane so that turning forward to back is a turn about up.
        Vec3D axis = Cross(from, {1.0, 0.0, 0.0});
        if (Dot3(axis, axis) < 1e-6) axis = Cross(from, {0.0, 1.0, 0.0});
        axis = Scaled(axis, 1.0 / Length(axis));
        return {axis.x, axis.y, axis.z, 0.0};
    }
    // Half-way construction: (from x to, 1 + from.to) normalised is the rotation by the angle between.
    const Vec3D c = Cross(from, to);
    QuatD q{c.x, c.y, c.z, 1.0 + d};
    const double length = std::sqrt(Dot4(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Rounding to float can land exactly on 360; also avoid handing out -0.
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

}  // namespace

Quaternion Quaternion::Normalized() const {
    // Anything this short is damaged data rather than a rotation.
    const double length = std::sqrt(Dot4(ToD(*this), ToD(*this)));
    if (!(length > 1e-6)) return Identity();
    return ToFloatNormalized({x, y, z, w});
}

Vector3 Quaternion::EulerAngles() const {
    QuatD q = ToD(*this);
    const double n = Dot4(q, q);
    if (!(n > 0.0)) return {};
    const double s = 2.0 / n;
    // Matrix entries of Ry * Rx * Rz; see Euler().
    const double m00 = 1.0 - s * (q.y * q.y + q.z * q.z);
    const double m02 = s * (q.x * q.z + q.w * q.y);
    const double m10 = s * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - s * (q.x * q.x + q.z * q.z);
    const double m12 = s * (q.y * q.z - q.w * q.x);
    const double m20 = s * (q.x * q.z - q.w * q.y);
    const double m22 = 1.0 - s * (q.x * q.x + q.y * q.y);

    const double cosX = std::hypot(m10, m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down only y +/- z is defined; put all of it in y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const QuatD qx = AxisAngleD({1.0, 0.0, 0.0}, x * kDeg2Rad);
    const QuatD qy = AxisAngleD({0.0, 1.0, 0.0}, y * kDeg2Rad);
    const QuatD qz = AxisAngleD({0.0, 0.0, 1.0}, z * kDeg2Rad);
    return ToFloatNormalized(Mul(Mul(qy, qx), qz));
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vec3D a = ToD(axis);
    const double length = Length(a);
    if (!(length > 1e-12)) return Identity();
    return ToFloatNormalized(AxisAngleD(Scaled(a, 1.0 / length), degrees * kDeg2Rad));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vec3D f = ToD(forward);
    const double forwardLength = Length(f);
    if (!(forwardLength > 1e-12)) return Identity();
    f = Scaled(f, 1.0 / forwardLength);

    Vec3D right = Cross(ToD(up), f);
    const double rightLength = Length(right);
    const double upLength = Length(ToD(up));
    // Parallel (or zero) up leaves the roll undefined; fall back to the smallest turn to forward.
    if (!(rightLength > 1e-6 * upLength) || !(upLength > 1e-12))
        return ToFloatNormalized(FromToD({0.0, 0.0, 1.0}, f));
    right = Scaled(right, 1.0 / rightLength);
    const Vec3D trueUp = Cross(f, right);
    return ToFloatNormalized(FromFrame(right, trueUp, f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    return ToFloatNormalized(FromToD(ToD(from), ToD(to)));
}

float Quaternion::Dot(Quaternion a, Quaternion b) { return static_cast<float>(Dot4(ToD(a), ToD(b))); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
    QuatD qa = ToD(a);
    qa = {-qa.x, -qa.y, -qa.z, qa.w};
    const QuatD r = Mul(qa, ToD(b));
    // atan2 of the relative rotation stays precise for tiny angles and ignores the lengths.
    const double sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(2.0 * std::atan2(sinHalf, std::fabs(r.w)) * kRad2Deg);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    q = AsRotation(q);
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    QuatD qa = ToD(a.Normalized());
    QuatD qb = ToD(b.Normalized());
    double d = Dot4(qa, qb);
    if (d < 0.0) {
        // q and -q are the same rotation; flipping one takes the shorter arc.
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    if (d > 0.9999) {
        // Nearly equal: the arc is flat enough that a normalised straight line is exact to float.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloatNormalized(
        {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return AsRotation(to);
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion operator*(Quaternion a, Quaternion b) {
    if (a.IsZero()) return b.IsZero() ? Quaternion::Identity() : b;
    if (b.IsZero()) return a;
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), the expanded form of q v q*; the all-zero value gives v unchanged.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace Engine
