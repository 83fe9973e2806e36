// AnimationCurve: Hermite evaluation at, between and outside the keys; key editing; the helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/animation/AnimationCurve.h"

namespace Engine {
namespace {

struct CurveCase {
    const char* name;
    std::vector<Keyframe> keys;
    float t;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, MatchesTheHandComputedValue) {
    AnimationCurve curve(GetParam().keys);
    EXPECT_NEAR(curve.Evaluate(GetParam().t), GetParam().expected, 1e-5f);
}

const std::vector<Keyframe> kSlanted{Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)};
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluation,
    ::testing::Values(
        CurveCase{"no_keys", {}, 0.3f, 0.0f}, CurveCase{"one_key_before", {Keyframe(1, 4)}, -5.0f, 4.0f},
        CurveCase{"one_key_after", {Keyframe(1, 4)}, 9.0f, 4.0f},
        CurveCase{"before_first_holds_first", kSlanted, -1.0f, 0.0f},
        CurveCase{"after_last_holds_last", kSlanted, 3.0f, 1.0f},
        CurveCase{"at_first_key", kSlanted, 0.0f, 0.0f}, CurveCase{"at_last_key", kSlanted, 2.0f, 1.0f},
        // s = 0.25 over a span of 2: h10 * 2 * 2 + h01 * 1 = 0.140625 * 4 + 0.15625 = 0.71875
        CurveCase{"hermite_with_tangent", kSlanted, 0.5f, 0.71875f},
        // flat tangents, middle of the span: the smoothstep midpoint
        CurveCase{"flat_tangents_middle", {Keyframe(0, 0), Keyframe(1, 1)}, 0.5f, 0.5f},
        // h01 at s = 0.25 is 0.15625: flat tangents ease in
        CurveCase{"flat_tangents_quarter", {Keyframe(0, 0), Keyframe(1, 1)}, 0.25f, 0.15625f},
        CurveCase{"at_middle_key", {Keyframe(0, 0), Keyframe(1, 5), Keyframe(2, 0)}, 1.0f, 5.0f},
        CurveCase{"second_segment", {Keyframe(0, 0), Keyframe(1, 5), Keyframe(3, 1)}, 2.0f, 3.0f},
        CurveCase{"step_holds_left_value", {Keyframe(0, 2, 0, kInf), Keyframe(1, 7)}, 0.9f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, HelpersMakeLineEaseAndConstant) {
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 17.5f);
    AnimationCurve reversed = AnimationCurve::Linear(3, 20, 1, 10);  // ends given backwards
    EXPECT_FLOAT_EQ(reversed.Evaluate(1.5f), 12.5f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
    EXPECT_NEAR(ease.Evaluate(0.5f), 4.0f * 0.15625f, 1e-5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 2.0f);
    AnimationCurve flat = AnimationCurve::Constant(0, 1, 3);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.37f), 3.0f);
    EXPECT_EQ(flat.length(), 2);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys[1].value, 5.0f);
    EXPECT_FLOAT_EQ(curve.keys[2].time, 1.0f);
}

TEST(AnimationCurve, MoveKeyReordersAndRemoveKeyDrops) {
    AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.5f, 7)), 1);
    EXPECT_FLOAT_EQ(curve.keys[0].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.keys[1].value, 7.0f);
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2, 0)), -1);  // another key sits at 2
    EXPECT_FLOAT_EQ(curve.keys[1].time, 1.5f);
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1.5f, 8)), 1);  // its own time is fine
    curve.RemoveKey(0);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve.keys[0].value, 8.0f);
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
}

TEST(AnimationCurve, WritingATangentBackChangesTheShape) {
    // How the coin flight varies its horizontal curve: the last key's in-tangent is rewritten.
    AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 1)});
    float before = curve.Evaluate(0.5f);
    std::vector<Keyframe> keys = curve.keys;
    keys.back().inTangent = 4.0f;
    curve.keys = keys;
    // h11 at s = 0.5 is -0.125: an arriving slope of 4 pulls the middle down by 0.5.
    EXPECT_NEAR(curve.Evaluate(0.5f), before - 0.5f, 1e-5f);
}

}  // namespace
}  // namespace Engine
