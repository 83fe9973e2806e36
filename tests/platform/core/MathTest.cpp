/*
 * Checks the engine's math value types and float helpers against hand-worked results, mostly from
 * tables of cases whose inputs are shown when a check fails. Exact comparison is used where a
 * result must be hit precisely, and a tolerance per component where rounding is expected.
 * Rotations are mostly compared by where they carry the three axes, since two different
 * quaternions can stand for one turn. The vector and quaternion tests share the axis directions
 * and the sense of positive angles, so changing either convention breaks tests in both groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Engine {

// Readable failure messages; gtest finds these by argument-dependent lookup.
[[maybe_unused]] static void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
[[maybe_unused]] static void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
[[maybe_unused]] static void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
[[maybe_unused]] static void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

// An absolute tolerance, so it suits the small numbers used here. From 128 upwards neighbouring
// floats are about 1.5e-5 apart, and a comparison with it would then demand exact equality.
constexpr float kTolerance = 1e-5f;

// Goes through gtest's printer so that messages use the PrintTo overloads above. Those have to
// stay directly in Engine: argument-dependent lookup for an Engine type does not search the
// unnamed namespace.
template <typename T>
std::string Text(const T& value) {
    return testing::PrintToString(value);
}

// Returns an AssertionResult rather than a bool, so EXPECT_TRUE prints both vectors on failure.
// The difference comes from Vector3's own operator-, which AxesAndArithmetic checks with exact
// values.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    Vector3 d = actual - expected;
    // Each component is tested alone and the limit itself passes. A NaN component makes its
    // comparison false, so it ends in the failure branch instead of slipping through.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = kTolerance) {
    Vector2 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

// Compares channel by channel without Color's operator-, because OperatorsAndLerp uses this helper
// to check that operator. Alpha counts like the other channels.
testing::AssertionResult Near(Color actual, Color expected, float tolerance = kTolerance) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

// Two rotations agree when they move the three axes to the same places; this does not rely on
// the quaternion comparison under test and accepts q and -q alike.
testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    // Three axes are enough, because a rotation is linear and every vector is a sum of them. A
    // shift of 1e-4 at the tip of a unit axis is a turn of about 0.0057 degrees, which is the
    // finest difference this helper notices by default.
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        if (!Near(actual * axis, expected * axis, tolerance))
            return testing::AssertionFailure()
                   << Text(actual) << " and " << Text(expected) << " move " << Text(axis) << " to "
                   << Text(actual * axis) << " and " << Text(expected * axis);
    }
    return testing::AssertionSuccess();
}

// Worked out by hand from the four components, so the unit-length checks do not depend on the
// quaternion methods they are judging.
float Length(Quaternion q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// Flipping all four signs gives the same rotation, because the sign cancels when a vector is
// turned. Tests use it to show that Angle, == and Slerp ignore that sign.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// ---------------------------------------------------------------------------------------------
// Mathf

TEST(MathfTest, ClampKeepsValuesInsideTheRange) {
    struct Case {
        float v, min, max, expected;
    };
    // The last row has a range wholly below zero, so a clamp that falls back to 0 instead of to
    // the lower bound would fail.
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, 5.0f}, {-1.0f, 0.0f, 10.0f, 0.0f},  {11.0f, 0.0f, 10.0f, 10.0f},
        {0.0f, 0.0f, 10.0f, 0.0f}, {10.0f, 0.0f, 10.0f, 10.0f}, {-5.0f, -3.0f, -1.0f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " in [" << c.min << ", " << c.max << "]");
        EXPECT_EQ(Mathf::Clamp(c.v, c.min, c.max), c.expected);
        // The same rows also exercise the integer form. That works because every value is whole; a
        // fractional row would be cut by the casts and test different numbers.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.v), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }

    const float clamp01Inputs[][2] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : clamp01Inputs) EXPECT_EQ(Mathf::Clamp01(c[0]), c[1]) << c[0];
}

TEST(MathfTest, LerpClampsTAndLerpUnclampedExtrapolates) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    // Each row gives one t and both results. For 10 to -10 at 0.75 the sum is 10 + (-20 * 0.75) =
    // -5; for 0 to 10 at t = -1 the clamped form stays at 0 while the unclamped one runs back to
    // -10.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 0.0f, 0.0f},   {0.0f, 10.0f, 1.0f, 10.0f, 10.0f},
        {0.0f, 10.0f, 0.25f, 2.5f, 2.5f},  {0.0f, 10.0f, -1.0f, 0.0f, -10.0f},
        {0.0f, 10.0f, 2.0f, 10.0f, 20.0f}, {10.0f, -10.0f, 0.75f, -5.0f, -5.0f},
        {0.1f, 0.7f, 1.0f, 0.7f, 0.7f},  // the far end is hit exactly, not 0.70000005
        {3.3f, 3.3f, 0.4f, 3.3f, 3.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b << " t=" << c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    // Repeats one row with an exact comparison. EXPECT_FLOAT_EQ accepts a few float steps of
    // error, and 0.70000005 is a single step from 0.7f, so the table alone would not catch it.
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 1.0f), 0.7f);
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    struct Case {
        float a, b, v, expected;
    };
    // The range may run downwards: for 10 to 0 and v = 2.5 the result is (2.5 - 10) / (0 - 10) =
    // 0.75. With equal ends a plain division would give NaN for v = 4 and infinity for v = 9, so
    // both rows expect 0.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f},  {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},
        {10.0f, 0.0f, 2.5f, 0.75f}, {4.0f, 4.0f, 4.0f, 0.0f},   {4.0f, 4.0f, 9.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected) << c.a << " " << c.b << " " << c.v;
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershooting) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // maxDelta is a size without direction: going from 0 to -10 by 3 gives -3. From 9.5 to 10 only
    // 0.5 is left, less than the step of 1, so the result is the target.
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},  {0.0f, 10.0f, 30.0f, 10.0f},   {0.0f, -10.0f, 3.0f, -3.0f},
        {9.5f, 10.0f, 1.0f, 10.0f}, {-9.5f, -10.0f, 1.0f, -10.0f}, {5.0f, 5.0f, 1.0f, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;

    // Repeated steps approach monotonically and land exactly on the target.
    float value = 0.0f;
    // The values run 0.3, 0.6, 0.9 and then 1 on the fourth pass, where the remaining 0.1 is
    // shorter than a step. The other six passes show that the value stays there.
    for (int i = 0; i < 10; ++i) {
        float next = Mathf::MoveTowards(value, 1.0f, 0.3f);
        EXPECT_GE(next, value);
        EXPECT_LE(next, 1.0f);
        value = next;
    }
    // Exact on purpose: code that waits for value == target would never finish if the last step
    // merely came close.
    EXPECT_EQ(value, 1.0f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    // -0.0f compares equal to 0, so it has to give 1 even though its sign bit is set. The -1e-30f
    // row shows there is no dead zone around zero.
    const float cases[][2] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {3.0f, 1.0f}, {-3.0f, -1.0f}, {-1e-30f, -1.0f}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::Sign(c[0]), c[1]) << c[0];
}

TEST(MathfTest, ApproximatelyAllowsOnlyRoundingDifferences) {
    struct Case {
        float a, b;
        bool expected;
    };
    // 1.0f + 1e-7f rounds to the very next float. Near 1000 floats are about 0.00006 apart, so
    // 1000.0001f lies two steps away and still has to count as equal, while a difference of 0.001
    // from 0 or from 1 does not.
    const Case cases[] = {
        {1.0f, 1.0f, true},          {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.001f, false},
        {1000.0f, 1000.0001f, true}, {0.0f, 0.0f, true},         {0.0f, 1e-3f, false},
        {0.1f + 0.2f, 0.3f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathfTest, RepeatAndPingPongWrapIntoTheRange) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length. For t = 2.5 and length 2 it has turned at 2 and
    // come back to 4 - 2.5 = 1.5, while Repeat gives 0.5. For t = -0.5 Repeat gives 1.5, where a
    // bare remainder would stay negative. A length of 0 gives 0 instead of dividing by it.
    const Case cases[] = {
        {2.5f, 2.0f, 0.5f, 1.5f}, {-0.5f, 2.0f, 1.5f, 0.5f}, {4.0f, 2.0f, 0.0f, 0.0f},
        {1.0f, 2.0f, 1.0f, 1.0f}, {7.0f, 3.0f, 1.0f, 1.0f},  {1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, kTolerance);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, kTolerance);
    }
}

TEST(MathfTest, AngleHelpersTakeTheShortestTurn) {
    struct Case {
        float current, target, delta;
    };
    // Differences lie above -180 and up to 180. From 0 to 270 the short way is -90, from 720 to 45
    // the two full turns drop out, and a half turn is reported as +180 even when the target is
    // written as -180.
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},   {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, {720.0f, 45.0f, 45.0f}, {-30.0f, 30.0f, 60.0f}, {0.0f, -180.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
        // The interpolated angle is not wrapped back into one turn: from 350 to 10 the halfway
        // value is 360, and with t clamped to 1 the next check expects 370 rather than 10.
        EXPECT_NEAR(Mathf::LerpAngle(c.current, c.target, 0.5f), c.current + c.delta * 0.5f, 1e-4f);
        EXPECT_NEAR(Mathf::LerpAngle(c.current, c.target, 3.0f), c.current + c.delta, 1e-4f);
        // One small step moves by exactly the step along the shorter way.
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, 5.0f),
                    c.current + Mathf::Sign(c.delta) * 5.0f, 1e-4f);
        // Once the target is within reach the caller's own number is returned, so 350 to 10 ends
        // at 10 and not at the equivalent 370. The 5 degree check above relies on every row
        // turning by more than 5.
        EXPECT_EQ(Mathf::MoveTowardsAngle(c.current, c.target, 500.0f), c.target);
    }
}

TEST(MathfTest, SmoothStepEasesBetweenClampedEnds) {
    struct Case {
        float t, expected;
    };
    // The weight is 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, which takes 10 to
    // 11.5625; t outside 0 to 1 gives the nearer end.
    const Case cases[] = {{-1.0f, 10.0f}, {0.0f, 10.0f}, {0.25f, 11.5625f},
                          {0.5f, 15.0f},  {1.0f, 20.0f}, {2.0f, 20.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, c.t), c.expected) << c.t;
}

// ---------------------------------------------------------------------------------------------
// Vector2

TEST(Vector2Test, ArithmeticAndComparison) {
    Vector2 a{1.0f, 2.0f};
    Vector2 b{3.0f, -4.0f};
    EXPECT_EQ(a + b, Vector2(4.0f, -2.0f));
    EXPECT_EQ(a - b, Vector2(-2.0f, 6.0f));
    EXPECT_EQ(-a, Vector2(-1.0f, -2.0f));
    EXPECT_EQ(a * 2.0f, Vector2(2.0f, 4.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, Vector2(1.5f, -2.0f));
    EXPECT_EQ(Vector2::Scale(a, b), Vector2(3.0f, -8.0f));
    EXPECT_EQ(Vector2::Dot(a, b), -5.0f);
    // The difference is (-2, 6), and 4 + 36 = 40.
    EXPECT_EQ(Vector2::Distance(a, b), std::sqrt(40.0f));
    // 2.0000002f is the next float after 2, so this pins vector equality as exact. The other
    // EXPECT_EQ checks on vectors get their strictness from it.
    EXPECT_NE(a, Vector2(1.0f, 2.0000002f));

    // The compound operators run in sequence on one value: (4, -2), then (3, -3), then (9, -9). A
    // wrong step carries through to the end.
    Vector2 c = a;
    c += b;
    c -= Vector2::One();
    c *= 3.0f;
    EXPECT_EQ(c, Vector2(9.0f, -9.0f));
}

TEST(Vector2Test, NormalizedGivesUnitLengthOrZeroForTinyVectors) {
    struct Case {
        Vector2 input, expected;
    };
    // The length decides: (1e-6, 1e-6) is about 1.4e-6 long and becomes zero, while a length of
    // 2e-5 is still scaled up to 1. The cut-off has to lie between the two, or one of these rows
    // fails.
    const Case cases[] = {
        {{3.0f, 4.0f}, {0.6f, 0.8f}}, {{0.0f, -7.0f}, {0.0f, -1.0f}}, {{1e-6f, 1e-6f}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}}, {{2e-5f, 0.0f}, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.input));
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected));
        Vector2 v = c.input;
        v.Normalize();
        // Normalize and Normalized must agree to the last bit, since == has no tolerance here.
        EXPECT_EQ(v, c.input.Normalized());
    }
}

TEST(Vector2Test, MoveTowardsLerpAndClampMagnitude) {
    struct MoveCase {
        Vector2 current, target;
        float maxDelta;
        Vector2 expected;
    };
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4). The 5 and 50 rows reach the
    // end exactly and with room to spare. In the last row the distance is 0, where dividing by it
    // to find a direction would give NaN.
    const MoveCase moves[] = {
        {{0.0f, 0.0f}, {3.0f, 4.0f}, 1.0f, {0.6f, 0.8f}},
        {{0.0f, 0.0f}, {3.0f, 4.0f}, 5.0f, {3.0f, 4.0f}},
        {{0.0f, 0.0f}, {3.0f, 4.0f}, 50.0f, {3.0f, 4.0f}},
        {{1.0f, 1.0f}, {1.0f, 1.0f}, 1.0f, {1.0f, 1.0f}},
    };
    for (const MoveCase& c : moves)
        EXPECT_TRUE(Near(Vector2::MoveTowards(c.current, c.target, c.maxDelta), c.expected)) << c.maxDelta;

    const Vector2 a{0.0f, 0.0f}, b{10.0f, -2.0f};
    // Clamped t has to return the ends themselves, hence exact comparison here and a tolerance for
    // the points in between.
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    EXPECT_TRUE(Near(Vector2::Lerp(a, b, 0.5f), {5.0f, -1.0f}));
    EXPECT_TRUE(Near(Vector2::LerpUnclamped(a, b, 2.0f), {20.0f, -4.0f}));

    // A vector 50 long is scaled by a tenth to length 5. The next one is 0.5 long, already under
    // the limit, and must come back unchanged to the bit.
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({30.0f, 40.0f}, 5.0f), {3.0f, 4.0f}));
    EXPECT_EQ(Vector2::ClampMagnitude({0.3f, 0.4f}, 5.0f), Vector2(0.3f, 0.4f));
}

TEST(Vector2Test, AnglesAreInDegrees) {
    struct Case {
        Vector2 from, to;
        float unsignedAngle, signedAngle;
    };
    // The sign is positive from right towards up, that is counterclockwise with y pointing up.
    // Opposite vectors give +180, not -180, lengths do not matter, and a zero vector, having no
    // direction, gives 0.
    const Case cases[] = {
        {Vector2::Right(), Vector2::Up(), 90.0f, 90.0f},
        {Vector2::Up(), Vector2::Right(), 90.0f, -90.0f},
        {Vector2::Right(), Vector2::Left(), 180.0f, 180.0f},
        {{1.0f, 0.0f}, {1.0f, 1.0f}, 45.0f, 45.0f},
        {{2.0f, 0.0f}, {5.0f, 0.0f}, 0.0f, 0.0f},
        {{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " to " + Text(c.to));
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.unsignedAngle, 1e-4f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f);
    }
}

// ---------------------------------------------------------------------------------------------
// Vector3

TEST(Vector3Test, AxesAndArithmetic) {
    // The remaining tests read positions through these names: x is right, y is up and z is
    // forward. They are fixed as numbers first so that a mixed-up axis shows here and not only as
    // odd rotation failures.
    EXPECT_EQ(Vector3::Forward(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vector3::Up(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::Right(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::Back(), -Vector3::Forward());
    EXPECT_EQ(Vector3::Down(), -Vector3::Up());
    EXPECT_EQ(Vector3::Left(), -Vector3::Right());
    EXPECT_EQ(Vector3(), Vector3::Zero());

    Vector3 a{1.0f, 2.0f, 3.0f};
    Vector3 b{4.0f, -5.0f, 6.0f};
    EXPECT_EQ(a + b, Vector3(5.0f, -3.0f, 9.0f));
    EXPECT_EQ(a - b, Vector3(-3.0f, 7.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, Vector3(2.0f, -2.5f, 3.0f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4.0f, -10.0f, 18.0f));
    EXPECT_EQ(Vector3::Dot(a, b), 12.0f);
    // The difference is (2, 3, 6), and 4 + 9 + 36 = 49, so the distance is a whole number and can
    // be compared exactly.
    EXPECT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {3.0f, 4.0f, 7.0f}), 7.0f);
    EXPECT_NE(a, Vector3(1.0f, 2.0f, 3.0000002f));

    // Runs through (5, -3, 9) and (4, -4, 8) to (8, -8, 16), so each compound operator works on
    // the result of the one before.
    Vector3 c = a;
    c += b;
    c -= Vector3::One();
    c *= 2.0f;
    EXPECT_EQ(c, Vector3(8.0f, -8.0f, 16.0f));
}

TEST(Vector3Test, CrossFollowsTheAxisConvention) {
    struct Case {
        Vector3 a, b, expected;
    };
    // Right x up gives forward, and swapping the operands flips the result. The numeric row
    // follows the component formula: x = 2 * 6 - 3 * 5 = -3, y = 3 * 4 - 1 * 6 = 6, z = 1 * 5 - 2
    // * 4 = -3. Parallel vectors give zero.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
        {Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {Vector3::Right(), Vector3::Right(), Vector3::Zero()},
        {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected) << Text(c.a) << " x " << Text(c.b);
}

TEST(Vector3Test, NormalizedGivesUnitLengthOrZeroForTinyVectors) {
    struct Case {
        Vector3 input, expected;
    };
    // Same cut-off as for Vector2: about 1.4e-6 long gives zero and 2e-5 gives a unit vector. The
    // last row also shows that a short vector keeps its direction, since -2e-5 becomes -1.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{0.0f, -2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{1.0f, 1.0f, 1.0f}, {0.57735027f, 0.57735027f, 0.57735027f}},
        {{1e-6f, 0.0f, 1e-6f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -2e-5f}, {0.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.input));
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected));
        Vector3 v = c.input;
        v.Normalize();
        EXPECT_EQ(v, c.input.Normalized());
    }
}

TEST(Vector3Test, MoveTowardsStepsWithoutOvershooting) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // The step is measured along the line and not per axis: with 5 to go, a step of 1 moves (0,
    // 0.6, 0.8). The last row starts on its target, where there is no direction to work out.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 4.0f}, 1.0f, {0.0f, 0.6f, 0.8f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 4.0f}, 5.0f, {0.0f, 3.0f, 4.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 4.0f}, 100.0f, {0.0f, 3.0f, 4.0f}},
        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, -1.0f}, 0.5f, {1.0f, 1.0f, 0.5f}},
        {{2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}, 1.0f, {2.0f, 2.0f, 2.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected))
            << Text(c.current) << " -> " << Text(c.target) << " by " << c.maxDelta;

    // Stepping repeatedly never leaves the segment and ends exactly on the target.
    const Vector3 target{5.0f, -1.0f, 2.0f};
    // The target is √30, about 5.48, away, so steps of 0.7 arrive on the eighth pass. The
    // remaining twelve would reveal jitter or drift around the target.
    Vector3 position{};
    float previousDistance = Vector3::Distance(position, target);
    for (int i = 0; i < 20; ++i) {
        position = Vector3::MoveTowards(position, target, 0.7f);
        float distance = Vector3::Distance(position, target);
        // Equal distances are allowed because the distance stays at 0 after arrival; a strict
        // comparison would fail from the ninth pass on.
        EXPECT_LE(distance, previousDistance);
        previousDistance = distance;
    }
    EXPECT_EQ(position, target);
}

TEST(Vector3Test, LerpClampsTAndLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 10.0f, -2.0f};
    const Vector3 b{4.0f, 0.0f, 2.0f};
    struct Case {
        float t;
        Vector3 clamped, unclamped;
    };
    // b - a is (4, -10, 4), so t = -0.5 gives (0, 10, -2) - (2, -5, 2) = (-2, 15, -4) unclamped,
    // while the clamped form stays at a.
    const Case cases[] = {
        {0.0f, a, a},
        {1.0f, b, b},
        {0.5f, {2.0f, 5.0f, 0.0f}, {2.0f, 5.0f, 0.0f}},
        {-0.5f, a, {-2.0f, 15.0f, -4.0f}},
        {1.5f, b, {6.0f, -5.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Near(Vector3::Lerp(a, b, c.t), c.clamped));
        EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, c.t), c.unclamped));
    }
}

TEST(Vector3Test, ClampMagnitudeOnlyShortens) {
    struct Case {
        Vector3 input;
        float maxLength;
        Vector3 expected;
    };
    // The limit works on length alone and keeps direction: (-8, 0, 0) is cut to (-2, 0, 0). The
    // second row sits exactly on the limit, and the third must not be stretched up to it.
    const Case cases[] = {
        {{0.0f, 30.0f, 40.0f}, 5.0f, {0.0f, 3.0f, 4.0f}},
        {{0.0f, 3.0f, 4.0f}, 5.0f, {0.0f, 3.0f, 4.0f}},
        {{0.0f, 0.3f, 0.4f}, 5.0f, {0.0f, 0.3f, 0.4f}},
        {{-8.0f, 0.0f, 0.0f}, 2.0f, {-2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Vector3::ClampMagnitude(c.input, c.maxLength), c.expected)) << Text(c.input);
}

TEST(Vector3Test, AngleIsUnsignedDegreesAndSignedAngleFollowsRotationSense) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // The 0.001 row rules out taking the angle from a float cosine alone. Close to 1 a single
    // float step of the cosine moves an angle this small by about 0.0034 degrees, some thirty
    // times the tolerance used below.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f},
        {Vector3::Forward(), Vector3::Back(), 180.0f},
        {Vector3::Up(), {1.0f, 1.0f, 0.0f}, 45.0f},
        {{2.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, 0.0f},
        {{1.0f, 0.0f, 0.0f}, {1.0f, 0.001f, 0.0f}, 0.0572958f},  // nearly parallel stays precise
        {Vector3::Zero(), Vector3::Up(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " to " + Text(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
        // Swapping the arguments must not change the result; only SignedAngle has a direction.
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.angle, 1e-4f);
    }

    // Turning from by the signed angle about the axis lands on to.
    struct SignedCase {
        Vector3 from, to, axis;
        float expected;
    };
    // The sign says whether Cross(from, to) points along the axis or against it. Forward x right
    // is up, so about up the angle is +90; right x up is forward, so about back it is -90.
    const SignedCase signedCases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90.0f},
        {Vector3::Forward(), Vector3::Down(), Vector3::Right(), 90.0f},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward(), 90.0f},
        {Vector3::Right(), Vector3::Up(), Vector3::Back(), -90.0f},
    };
    for (const SignedCase& c : signedCases) {
        SCOPED_TRACE(Text(c.from) + " to " + Text(c.to) + " about " + Text(c.axis));
        float angle = Vector3::SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(angle, c.expected, 1e-4f);
        // Ties SignedAngle to AngleAxis: if only one of them changed its sense of rotation, this
        // would fail even after the expected numbers had been adjusted.
        EXPECT_TRUE(Near(Quaternion::AngleAxis(angle, c.axis) * c.from, c.to));
    }
}

TEST(Vector3Test, ProjectionSplitsAVectorIntoAlongAndAcross) {
    struct Case {
        Vector3 v, normal, along;
    };
    // Neither the length nor the sign of the normal matters. For (3, 4, 5) on (0, -10, 0) the dot
    // product is -40 and the squared length 100, and -0.4 * -10 gives 4 again. A zero normal has
    // no direction, so nothing lies along it.
    const Case cases[] = {
        {{3.0f, 4.0f, 5.0f}, Vector3::Up(), {0.0f, 4.0f, 0.0f}},
        {{3.0f, 4.0f, 5.0f}, {0.0f, -10.0f, 0.0f}, {0.0f, 4.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {{1.0f, 2.0f, 3.0f}, Vector3::Zero(), Vector3::Zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.v) + " on " + Text(c.normal));
        EXPECT_TRUE(Near(Vector3::Project(c.v, c.normal), c.along));
        Vector3 across = Vector3::ProjectOnPlane(c.v, c.normal);
        // Adds the expected part from the table, not what Project returned, so ProjectOnPlane is
        // judged on its own. With a zero normal this means that it returns v whole.
        EXPECT_TRUE(Near(across + c.along, c.v));
        EXPECT_NEAR(Vector3::Dot(across, c.normal), 0.0f, 1e-5f);
    }
}

TEST(Vector3Test, ReflectMirrorsOffTheSurface) {
    struct Case {
        Vector3 direction, normal, expected;
    };
    // The result is v - 2 * Dot(v, n) * n. For (1, -1, 0) and up the dot product is -1, so 2 is
    // added to y. A direction running along the surface has a dot product of 0 and stays as it is.
    const Case cases[] = {
        {{1.0f, -1.0f, 0.0f}, Vector3::Up(), {1.0f, 1.0f, 0.0f}},
        {Vector3::Forward(), Vector3::Back(), Vector3::Back()},
        {Vector3::Right(), Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Reflect(c.direction, c.normal), c.expected));
}

// ---------------------------------------------------------------------------------------------
// Quaternion

TEST(QuaternionTest, AngleAxisTurnsPositiveAnglesFromForwardTowardRight) {
    struct Case {
        float degrees;
        Vector3 axis, input, expected;
    };
    // Turning 120 degrees about (1, 1, 1) moves each axis on to the next, right to up to forward,
    // which catches swapped components that the quarter turns about single axes could miss. At 360
    // degrees w is the cosine of 180, -1, so the quaternion is not the identity by its numbers but
    // still leaves the vector in place.
    const Case cases[] = {
        {90.0f, Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {-90.0f, Vector3::Up(), Vector3::Forward(), Vector3::Left()},
        {180.0f, Vector3::Up(), Vector3::Forward(), Vector3::Back()},
        {90.0f, Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {90.0f, Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {90.0f, Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {90.0f, {0.0f, 5.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},  // axis length is ignored
        {120.0f, {1.0f, 1.0f, 1.0f}, Vector3::Right(), Vector3::Up()},
        {360.0f, Vector3::Up(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {45.0f, Vector3::Zero(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},  // no axis: no turn
        {30.0f, Vector3::Up(), {0.0f, 7.0f, 0.0f}, {0.0f, 7.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << Text(c.axis) << " on " << Text(c.input));
        Quaternion q = Quaternion::AngleAxis(c.degrees, c.axis);
        // Also covers the axis of length 5 and the zero axis, neither of which may leak into the
        // length of the quaternion.
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(Near(q * c.input, c.expected));
    }
}

TEST(QuaternionTest, EulerTurnsAxesAsDocumented) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The combined rows tell the orders apart. With x and y both 90, forward first pitches to
    // down, and the turn about up leaves it there; taking y first would send it to right instead,
    // where the pitch about right changes nothing.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        {{0.0f, -90.0f, 0.0f}, Vector3::Forward(), Vector3::Left()},
        {{-90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Up()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Up(), Vector3::Left()},
        {{0.0f, 180.0f, 0.0f}, Vector3::Forward(), Vector3::Back()},
        // Combinations: z, then x, then y.
        {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        {{90.0f, 90.0f, 0.0f}, Vector3::Right(), Vector3::Back()},
        {{0.0f, 90.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        {{0.0f, 90.0f, 90.0f}, Vector3::Up(), Vector3::Forward()},
        {{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()},
        {{90.0f, 0.0f, 90.0f}, Vector3::Forward(), Vector3::Down()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + Text(c.euler) + " on " + Text(c.input));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
        // The form taking three floats has to agree with the one taking a vector, so both run on
        // every row.
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected));
    }
}

TEST(QuaternionTest, EulerMatchesTurningAboutZThenXThenY) {
    const Vector3 angles[] = {
        {30.0f, 0.0f, 0.0f},      {0.0f, 45.0f, 0.0f},     {0.0f, 0.0f, 60.0f},     {10.0f, 20.0f, 30.0f},
        {-45.0f, 170.0f, -60.0f}, {89.0f, 300.0f, 359.0f}, {120.0f, -30.0f, 75.0f}, {270.0f, 45.0f, 135.0f},
    };
    const Vector3 probes[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward(), {0.3f, -1.2f, 2.5f}};
    // Compares one combined quaternion with three separate turns about fixed axes. The triples
    // include negative angles, angles past 90 on x and several full ranges, so the order is held
    // for general angles and not only for the quarter turns above.
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        for (const Vector3& v : probes) {
            SCOPED_TRACE("Euler" + Text(e) + " on " + Text(v));
            Vector3 stepwise = Quaternion::AngleAxis(e.z, Vector3::Forward()) * v;
            stepwise = Quaternion::AngleAxis(e.x, Vector3::Right()) * stepwise;
            stepwise = Quaternion::AngleAxis(e.y, Vector3::Up()) * stepwise;
            EXPECT_TRUE(Near(q * v, stepwise, 1e-5f));
        }
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsAwayFromThePoles) {
    // x stays within -90 to 90 in these triples. Beyond that the same rotation has another triple
    // with x in range, so the numbers would not come back, although the rotation would.
    const Vector3 angles[] = {
        {0.0f, 0.0f, 0.0f},       {10.0f, 20.0f, 30.0f}, {-45.0f, 170.0f, -60.0f}, {80.0f, 300.0f, 359.0f},
        {30.0f, -120.0f, 200.0f}, {0.0f, 90.0f, 0.0f},   {89.0f, 45.0f, 10.0f},    {-89.5f, 10.0f, 20.0f},
        {0.0f, 0.0f, 180.0f},     {0.0f, 359.9f, 0.0f},  {45.0f, 0.0f, 0.0f},      {-10.0f, 0.0f, 0.0f},
        {0.0f, -1e-5f, 0.0f},  // wraps to just under 360, which rounds to 360
    };
    for (const Vector3& e : angles) {
        SCOPED_TRACE(Text(e));
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            // The upper bound is strict. Floats just under 360 are about 0.00003 apart, so 360 -
            // 1e-5 rounds to 360 itself, and the last row fails if wrapping stops there.
            EXPECT_LT(component, 360.0f);
        }
        // Compared as angles, because -45 comes back as 315; a plain subtraction would report 360
        // degrees of error.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, back.x), 0.0f, 1e-3f) << Text(back);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, back.y), 0.0f, 1e-3f) << Text(back);
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, back.z), 0.0f, 1e-3f) << Text(back);
    }
}

TEST(QuaternionTest, EulerAnglesRebuildsTheSameRotationEverywhere) {
    // Angles that are not the canonical triple (x past 90, or straight up or down) come back as a
    // different triple of the same rotation.
    struct Case {
        Quaternion rotation;
        bool atPole;
    };
    // Looking straight up or down, y and z turn about the same vertical line and only their
    // combination counts. Euler(90, 30, 20) is the same rotation as (90, 10, 0), and Euler(-90,
    // 30, 20) the same as (270, 50, 0).
    const Case cases[] = {
        {Quaternion::Euler(90.0f, 30.0f, 20.0f), true},
        {Quaternion::Euler(-90.0f, 30.0f, 20.0f), true},
        {Quaternion::Euler(90.0f, 0.0f, 0.0f), true},
        {Quaternion::Euler(270.0f, 45.0f, 0.0f), true},
        // Float noise just off the pole must not turn into a large z with y compensating.
        {Quaternion{0.70441604f, 0.06162842f, -0.06162835f, 0.70441598f}.Normalized(), true},
        {Quaternion::LookRotation({1e-7f, -1.0f, 0.0f}, Vector3::Forward()), true},
        {Quaternion::Euler(120.0f, 10.0f, 10.0f), false},
        {Quaternion::Euler(200.0f, 0.0f, 0.0f), false},
        {Quaternion::AngleAxis(73.0f, {1.0f, -2.0f, 0.5f}), false},
        {Quaternion::AngleAxis(170.0f, {-0.3f, 0.2f, 1.0f}), false},
        {Quaternion::AngleAxis(-33.0f, {0.0f, 1.0f, 1.0f}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.rotation));
        const Vector3 e = c.rotation.EulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), c.rotation)) << Text(e);
        // x comes back as a pitch of at most a quarter turn, with negative values wrapped to 270
        // and up. Euler(120, 10, 10) therefore returns as (60, 190, 190), which is the same
        // rotation.
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
        for (float component : {e.x, e.y, e.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        if (c.atPole) {
            // At the pole the whole turn goes into y, and z has to be exactly 0, not just small.
            // DeltaAngle treats 90 and 270 alike as 90 away from level.
            EXPECT_EQ(e.z, 0.0f);
            EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(e.x, 0.0f)), 90.0f, 1e-3f);
        }
    }
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up;
    };
    // Forward and up need not be unit length or perpendicular. The rows where they are parallel,
    // or where up is zero, leave the roll open, yet must still produce a proper rotation that
    // looks along forward.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up()},        {Vector3::Back(), Vector3::Up()},
        {Vector3::Up(), Vector3::Up()},  // parallel to up
        {Vector3::Down(), Vector3::Up()},         {{0.0f, 3.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
        {Vector3::Forward(), Vector3::Forward()}, {Vector3::Back(), Vector3::Forward()},
        {{1.0f, 2.0f, 3.0f}, Vector3::Up()},      {{-2.0f, 0.5f, -1.0f}, Vector3::Up()},
        {{0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 0.0f}}, {{0.3f, -0.8f, 0.1f}, {0.0f, 0.0f, -2.0f}},
        {{0.001f, 1.0f, 0.0f}, Vector3::Up()},  // nearly parallel
        {Vector3::Right(), Vector3::Zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + Text(c.forward) + " up " + Text(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 forward = c.forward.Normalized();
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward(), forward));

        const Vector3 up = q * Vector3::Up();
        // Holds for every row: whatever roll was chosen, the turned up vector must be of unit
        // length and perpendicular to forward.
        EXPECT_NEAR(up.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-5f);
        const Vector3 wantedUp = Vector3::ProjectOnPlane(c.up, forward);
        // When up is parallel to forward or zero, nothing is left after the projection, and
        // normalizing the remainder would compare against noise. The roll is only checked when the
        // caller's up really determines it.
        if (wantedUp.Magnitude() > 1e-3f) {
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
            // Closest possible: the requested up with its forward part removed.
            EXPECT_TRUE(Near(up, wantedUp.Normalized(), 1e-4f));
        }
    }
}

TEST(QuaternionTest, LookRotationOfKnownDirections) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Looking forward with right as up means rolling up over to right, which is -90 about z, since
    // +90 takes up to left. A zero forward gives the identity.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Quaternion::Identity()},
        {Vector3::Right(), Vector3::Up(), Quaternion::Euler(0.0f, 90.0f, 0.0f)},
        {Vector3::Back(), Vector3::Up(), Quaternion::Euler(0.0f, 180.0f, 0.0f)},
        {Vector3::Down(), Vector3::Up(), Quaternion::Euler(90.0f, 0.0f, 0.0f)},
        {Vector3::Up(), Vector3::Up(), Quaternion::Euler(-90.0f, 0.0f, 0.0f)},
        {Vector3::Forward(), Vector3::Down(), Quaternion::Euler(0.0f, 0.0f, 180.0f)},
        {Vector3::Forward(), Vector3::Right(), Quaternion::Euler(0.0f, 0.0f, -90.0f)},
        {Vector3::Zero(), Vector3::Up(), Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + Text(c.forward) + " up " + Text(c.up));
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected));
    }
}

TEST(QuaternionTest, FromToRotationTakesTheSmallestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and yields no axis, so one perpendicular to
    // them has to be found another way. The last row is about 0.006 degrees short of that, where
    // the cross product is tiny but still counts.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Back()},  // opposite
        {Vector3::Up(), Vector3::Down()},       // opposite, axis must still be perpendicular
        {Vector3::Right(), Vector3::Left()},
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {{0.0f, 0.0f, 4.0f}, {0.0f, 2.0f, 2.0f}},
        {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0001f, 0.0f}},  // nearly opposite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " to " + Text(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-4f));
        // Landing on the target is not enough, since any extra twist about it would land there
        // too. Requiring the turn to equal the angle between the vectors leaves only the smallest
        // rotation.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    // A zero vector on either side has no direction to turn from or to, so the answer is no turn
    // at all.
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity()));
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity()));
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
    const Quaternion turnRight = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion pitchDown = Quaternion::AngleAxis(90.0f, Vector3::Right());
    // Pitching first takes forward to down, and the turn about up leaves down alone. In the next
    // line forward first turns to right, which the pitch about right leaves alone, so swapping the
    // operands shows at once.
    EXPECT_TRUE(Near((turnRight * pitchDown) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((pitchDown * turnRight) * Vector3::Forward(), Vector3::Right()));

    const Quaternion rotations[] = {
        Quaternion::Euler(10.0f, 20.0f, 30.0f),
        Quaternion::AngleAxis(-140.0f, {1.0f, 1.0f, 0.0f}),
        Quaternion::LookRotation({-1.0f, 0.3f, 2.0f}),
        Quaternion::Identity(),
    };
    const Vector3 v{0.5f, -2.0f, 1.5f};
    for (const Quaternion& a : rotations) {
        // Every ordered pair is tried, including each rotation with itself and with the identity,
        // to show that a product moves a vector just as its two factors do one after the other.
        for (const Quaternion& b : rotations) {
            SCOPED_TRACE(Text(a) + " * " + Text(b));
            EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
        }
    }
}

TEST(QuaternionTest, InverseUndoesARotation) {
    // The all-zero quaternion belongs here because it acts as the identity; dividing by its
    // squared length of 0 would give NaN instead of an inverse.
    const Quaternion rotations[] = {
        Quaternion::Euler(10.0f, 20.0f, 30.0f),
        Quaternion::AngleAxis(179.0f, {0.0f, 1.0f, 2.0f}),
        Quaternion::Identity(),
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    const Vector3 v{3.0f, -1.0f, 0.25f};
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(Text(q));
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
        // Multiplies in the other order from the line above, so the inverse has to work on both
        // sides.
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    }
}

TEST(QuaternionTest, AngleMeasuresTheTurnBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float degrees;
    };
    const Quaternion sample = Quaternion::Euler(12.0f, 34.0f, 56.0f);
    // The 0.01 degree row needs more than a float cosine: the cosine of half that angle is about 1
    // - 4e-9, which rounds to 1 and would give an angle of 0. A quaternion and its negation are 0
    // apart, and 270 degrees counts as 90 the other way.
    const Case cases[] = {
        {Quaternion::Identity(), Quaternion::AngleAxis(30.0f, Vector3::Up()), 30.0f},
        {Quaternion::AngleAxis(10.0f, Vector3::Right()), Quaternion::AngleAxis(100.0f, Vector3::Right()),
         90.0f},
        {Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Up()), 90.0f},  // the short way
        {Quaternion::Identity(), Quaternion::AngleAxis(180.0f, Vector3::Forward()), 180.0f},
        {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
        {sample, Negated(sample), 0.0f},
        {sample, sample * Quaternion::AngleAxis(25.0f, {1.0f, 2.0f, 3.0f}), 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " to " + Text(c.b));
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.degrees, 1e-3f);
    }
}

TEST(QuaternionTest, EqualityMeansTheSameRotationWithinATinyTolerance) {
    struct Case {
        Quaternion a, b;
        bool equal;
    };
    const Quaternion sample = Quaternion::Euler(40.0f, -20.0f, 5.0f);
    // Unlike vector equality this is tolerant: 0.01 degrees apart is equal and 1 degree is not.
    // The sign does not matter, and the zero quaternion equals the identity but not a real turn.
    const Case cases[] = {
        {sample, sample, true},
        {sample, Negated(sample), true},
        {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), true},
        {Quaternion::Identity(), Quaternion::AngleAxis(1.0f, Vector3::Up()), false},
        {sample, sample * Quaternion::AngleAxis(5.0f, Vector3::Right()), false},
        {{0.0f, 0.0f, 0.0f, 0.0f}, Quaternion::Identity(), true},
        {{0.0f, 0.0f, 0.0f, 0.0f}, sample, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " vs " + Text(c.b));
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(QuaternionTest, SlerpHitsEndpointsAndHalvesTheTurn) {
    struct Case {
        Quaternion a, b;
    };
    // From 170 to -170 about right is 20 degrees across the half turn, not 340 back. In the last
    // row both ends are the same, where the usual formula divides by the sine of a zero angle.
    const Case cases[] = {
        {Quaternion::Identity(), Quaternion::AngleAxis(90.0f, Vector3::Up())},
        {Quaternion::Euler(10.0f, 20.0f, 30.0f), Quaternion::Euler(-40.0f, 100.0f, 5.0f)},
        {Quaternion::AngleAxis(170.0f, Vector3::Right()), Quaternion::AngleAxis(-170.0f, Vector3::Right())},
        {Quaternion::Identity(), Quaternion::AngleAxis(0.5f, Vector3::Forward())},
        {Quaternion::Euler(5.0f, 5.0f, 5.0f), Quaternion::Euler(5.0f, 5.0f, 5.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " to " + Text(c.b));
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, 0.0f), c.a));
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, 1.0f), c.b));
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, -2.0f), c.a));
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, 3.0f), c.b));

        const Quaternion mid = Quaternion::Slerp(c.a, c.b, 0.5f);
        const float total = Quaternion::Angle(c.a, c.b);
        EXPECT_NEAR(Length(mid), 1.0f, 1e-5f);
        // Checked from both ends: half the angle from a and half to b together make up the total,
        // so mid lies on the shortest arc and not merely at the right distance from one end.
        EXPECT_NEAR(Quaternion::Angle(c.a, mid), total * 0.5f, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(mid, c.b), total * 0.5f, 1e-3f);
    }

    // The shorter arc is taken whatever sign the inputs carry.
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::Up());
    // The negated quarter turn must give the same midpoint, although its components lie on the far
    // side. A turn of 270 is taken as -90, so its midpoint is -45.
    const Quaternion eighth = Quaternion::AngleAxis(45.0f, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.5f), eighth));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), Negated(quarter), 0.5f), eighth));
    EXPECT_TRUE(SameRotation(
        Quaternion::Slerp(Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Up()), 0.5f),
        Quaternion::AngleAxis(-45.0f, Vector3::Up())));
    // Unclamped t = 2 carries on at the same rate, from 45 to 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), eighth, 2.0f), quarter));
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershooting) {
    const Quaternion from = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion to = Quaternion::Euler(30.0f, 100.0f, -20.0f);
    const float total = Quaternion::Angle(from, to);
    struct Case {
        float maxDegrees, expectedMoved;
    };
    // Built from the measured angle, so the fourth row asks for exactly the full turn and the last
    // for far more; neither may go past the end.
    const Case cases[] = {
        {0.0f, 0.0f}, {10.0f, 10.0f}, {total * 0.5f, total * 0.5f}, {total, total}, {1000.0f, total}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDegrees);
        const Quaternion step = Quaternion::RotateTowards(from, to, c.maxDegrees);
        EXPECT_NEAR(Quaternion::Angle(from, step), c.expectedMoved, 1e-2f);
        // What was moved and what is left must add up to the whole, so the step has to follow the
        // direct way to the target.
        EXPECT_NEAR(Quaternion::Angle(step, to), total - c.expectedMoved, 1e-2f);
    }

    Quaternion current = from;
    // The ends are about 100 degrees apart and 20 steps of 7 allow 140, so the target is reached
    // early and the last steps must leave it alone.
    for (int i = 0; i < 20; ++i) current = Quaternion::RotateTowards(current, to, 7.0f);
    EXPECT_TRUE(SameRotation(current, to));
}

TEST(QuaternionTest, ZeroQuaternionActsAsIdentity) {
    // All zeros is what a quaternion holds when its memory was merely cleared. It is no rotation
    // by the usual formulas, so each operation has to treat it as the identity by itself.
    const Quaternion zero{0.0f, 0.0f, 0.0f, 0.0f};
    const Quaternion sample = Quaternion::Euler(15.0f, 60.0f, -30.0f);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_FALSE(Quaternion::Identity().IsZero());

    // Compared exactly: the vector has to pass through untouched and not just nearly so.
    for (Vector3 v : {Vector3::Right(), Vector3::Up(), Vector3::Forward(), Vector3{1.5f, -2.0f, 7.0f}})
        EXPECT_EQ(zero * v, v) << Text(v);

    EXPECT_TRUE(SameRotation(zero * sample, sample));
    EXPECT_TRUE(SameRotation(sample * zero, sample));
    // Every axis check would pass even if the product were zero again, since zero acts as the
    // identity. Only IsZero shows that a real identity came out.
    const Quaternion zeroTimesZero = zero * zero;
    EXPECT_FALSE(zeroTimesZero.IsZero());
    EXPECT_TRUE(SameRotation(zeroTimesZero, Quaternion::Identity()));

    EXPECT_EQ(zero.EulerAngles(), Vector3::Zero());
    const Vector3 identityAngles = Quaternion::Identity().EulerAngles();
    EXPECT_EQ(identityAngles, Vector3::Zero());
    // Shown as "0", never "-0".
    EXPECT_FALSE(std::signbit(identityAngles.x) || std::signbit(identityAngles.y) ||
                 std::signbit(identityAngles.z));
    EXPECT_FALSE(zero.Normalized().IsZero());
    EXPECT_TRUE(SameRotation(zero.Normalized(), Quaternion::Identity()));
    EXPECT_FALSE(Quaternion::Inverse(zero).IsZero());
    // Multiplying the raw components would give 0 here. The expected 1 means that the zero
    // quaternion is replaced by the identity before the product is taken.
    EXPECT_FLOAT_EQ(Quaternion::Dot(zero, Quaternion::Identity()), 1.0f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(zero, Quaternion::Identity()), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(zero, sample), Quaternion::Angle(Quaternion::Identity(), sample), 1e-4f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(zero, sample, 1.0f), sample));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(zero, sample, 0.0f), Quaternion::Identity()));
    // With both ends zero there is neither an angle nor a direction, so this is the row most
    // likely to turn into NaN.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(zero, zero, 10.0f), Quaternion::Identity()));
}

TEST(QuaternionTest, DefaultAndNormalized) {
    EXPECT_TRUE(SameRotation(Quaternion{}, Quaternion::Identity()));
    // A default quaternion is a real identity, unlike one written out as four zeros.
    EXPECT_FALSE(Quaternion{}.IsZero());

    // Its length is √8, and scaled to 1 it is about (0, 0.707, 0, 0.707): sine and cosine of 45,
    // half of the 90 degree turn about up.
    const Quaternion scaled{0.0f, 2.0f, 0.0f, 2.0f};
    const Quaternion unit = scaled.Normalized();
    EXPECT_NEAR(Length(unit), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(unit, Quaternion::AngleAxis(90.0f, Vector3::Up())));
    Quaternion inPlace = scaled;
    inPlace.Normalize();
    EXPECT_TRUE(SameRotation(inPlace, unit));
    // Too short to normalize. Scaling it up anyway would give (1, 0, 0, 0), a half turn about
    // right made out of noise.
    EXPECT_TRUE(SameRotation(Quaternion{1e-9f, 0.0f, 0.0f, 0.0f}.Normalized(), Quaternion::Identity()));
}

// ---------------------------------------------------------------------------------------------
// Color

TEST(ColorTest, ConstructionAndNamedConstants) {
    // Leaving out alpha means opaque, and a default color is opaque black, so only Clear starts
    // out fully transparent.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color{}, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::Clear(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    // This yellow is 235 / 255 and 4 / 255 in green and blue, which is why it prints as FFEB04FF
    // further down and differs from the yellow that text parsing knows.
    EXPECT_EQ(Color::Yellow(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(Color::FromRgba32(255, 0, 51, 128), Color(1.0f, 0.0f, 0.2f, 128.0f / 255.0f));
    EXPECT_EQ(Color::FromRgba32(0, 255, 0), Color::Green());
}

TEST(ColorTest, OperatorsAndLerp) {
    const Color p{0.2f, 0.4f, 0.6f, 0.8f};
    const Color q{0.5f, 0.5f, 0.5f, 0.5f};
    // Sums may leave the 0 to 1 range: 0.6 + 0.5 stays 1.1 and 0.2 - 0.5 stays -0.3. Alpha takes
    // part in each operation as well. Clamping only happens when a color is turned into text.
    EXPECT_TRUE(Near(p + q, {0.7f, 0.9f, 1.1f, 1.3f}));
    EXPECT_TRUE(Near(p - q, {-0.3f, -0.1f, 0.1f, 0.3f}));
    EXPECT_TRUE(Near(p * q, {0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(Near(p * 2.0f, {0.4f, 0.8f, 1.2f, 1.6f}));
    EXPECT_EQ(2.0f * p, p * 2.0f);

    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, Color::Black()}, {0.0f, Color::Black()}, {0.5f, {0.5f, 0.5f, 0.5f, 1.0f}},
        {1.0f, Color::White()},  {2.0f, Color::White()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Color::Lerp(Color::Black(), Color::White(), c.t), c.expected)) << c.t;
    // From Clear to Red both red and alpha grow from 0 to 1, so t = 2 takes both to 2 with nothing
    // cut off.
    EXPECT_TRUE(Near(Color::LerpUnclamped(Color::Clear(), Color::Red(), 2.0f), {2.0f, 0.0f, 0.0f, 2.0f}));
}

TEST(ColorTest, HexTextRoundTrips) {
    struct Case {
        std::uint8_t r, g, b, a;
        const char* hex;
    };
    // The order is red, green, blue, alpha in capital letters, two digits each: 18, 52, 86, 120
    // are 12, 34, 56, 78 in hex. The alpha of 1 has to keep its leading zero as 01.
    const Case cases[] = {
        {255, 0, 0, 255, "FF0000FF"},  {0, 0, 0, 0, "00000000"},       {255, 255, 255, 255, "FFFFFFFF"},
        {18, 52, 86, 120, "12345678"}, {171, 205, 239, 1, "ABCDEF01"}, {128, 127, 1, 254, "807F01FE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const Color color = Color::FromRgba32(c.r, c.g, c.b, c.a);
        EXPECT_EQ(color.ToHexRgba(), c.hex);
        Color parsed;
        // ASSERT rather than EXPECT, because comparing the color after a failed parse would only
        // add a second, misleading message.
        ASSERT_TRUE(Color::TryParseHtml(std::string("#") + c.hex, parsed));
        EXPECT_EQ(parsed, color);
    }

    // Every 8-bit level survives text and back.
    for (int level = 0; level < 256; ++level) {
        // The counter is an int and is narrowed here; a std::uint8_t counter would wrap from 255
        // to 0 and never reach 256.
        const auto byte = static_cast<std::uint8_t>(level);
        const Color color = Color::FromRgba32(byte, byte, byte, byte);
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml("#" + color.ToHexRgba(), parsed)) << level;
        EXPECT_EQ(parsed, color) << level;
    }
}

TEST(ColorTest, ToHexRgbaClampsAndRounds) {
    struct Case {
        Color color;
        const char* hex;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 * 255 is 127.5 and rounds up to 128, hex 80; 0.85 gives 216.75 and so D9. 2 and -1 are
    // cut to FF and 00. NaN fails every less-than or greater-than test, so it can pass through a
    // simple clamp, yet it has to come out as 00.
    const Case cases[] = {
        {Color::Red(), "FF0000FF"},
        {{2.0f, -1.0f, 0.5f, nan}, "FF008000"},
        {{0.2f, 0.85f, 0.003f, 0.997f}, "33D901FE"},
        {Color::Yellow(), "FFEB04FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color.ToHexRgba(), c.hex) << Text(c.color);
}

TEST(ColorTest, TryParseHtmlAcceptsHexAndNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms double each digit: F80 means FF, 88, 00, and a fourth digit is alpha. Names
    // ignore case and follow the HTML colors, so green is 128 and not the 255 of Color::Green(),
    // and yellow has no blue.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#00ff0080", Color::FromRgba32(0, 255, 0, 128)},
        {"#1a2B3c", Color::FromRgba32(0x1A, 0x2B, 0x3C)},
        {"#F80", Color::FromRgba32(0xFF, 0x88, 0x00)},
        {"#F808", Color::FromRgba32(0xFF, 0x88, 0x00, 0x88)},
        {"red", Color::Red()},
        {"green", Color::FromRgba32(0, 128, 0)},
        {"blue", Color::Blue()},
        {"white", Color::White()},
        {"black", Color::Black()},
        {"yellow", Color::FromRgba32(255, 255, 0)},
        {"Yellow", Color::FromRgba32(255, 255, 0)},
        {"RED", Color::Red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects Clear, so a parse that reports success without writing anything is
        // caught.
        Color parsed = Color::Clear();
        ASSERT_TRUE(Color::TryParseHtml(c.text, parsed));
        EXPECT_EQ(parsed, c.expected);
    }
}

TEST(ColorTest, TryParseHtmlRejectsMalformedTextAndLeavesTheOutputAlone) {
    // Digits need the leading # and must number 3, 4, 6 or 8, so 5 and 7 are turned down. Spaces
    // are not trimmed at either end, and an unknown name fails just like a bad digit.
    const char* const cases[] = {
        "",        "#",       "FF0000", "#12345", "#1234567", "#FF00001",
        "#GG0000", "#FF 000", "purple", " red",   "red ",     "#FF0000 ",
    };
    // A value that none of these texts spells, so even a partly written channel would show.
    // Callers can therefore keep a default in the output and ignore a failed parse.
    const Color sentinel{0.25f, 0.5f, 0.75f, 0.125f};
    for (const char* text : cases) {
        Color out = sentinel;
        EXPECT_FALSE(Color::TryParseHtml(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, sentinel) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Engine
