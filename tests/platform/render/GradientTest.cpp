// Gradient and MinMaxGradient evaluation.
#include <gtest/gtest.h>

#include "platform/render/Gradient.h"
#include "platform/render/MinMaxGradient.h"

namespace Engine {
namespace {

// Compares each channel with a small tolerance, as blended values carry float rounding.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

// Each key is a value and its time. Colour goes from red to blue while alpha falls from 1 to 0, so
// at 0.25 the result is (0.75, 0, 0.25, 0.75).
Gradient RedToBlueFading(GradientMode mode = GradientMode::Blend) {
    return Gradient({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}, mode);
}

// One gradient, the time at which it is read and the colour it should give.
struct GradientCase {
    const char* name;
    Gradient gradient;
    float t;
    Color expected;
};

class GradientEvaluation : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluation, BlendsOrHoldsKeys) {
    ExpectColor(GetParam().gradient.Evaluate(GetParam().t), GetParam().expected);
}

// Colour and alpha keys have separate times. The colour keys leave both ends uncovered, so the
// outer colours hold there while alpha still changes, dipping to 0.5 in the middle.
const Gradient kThreeStops({{Color::Red(), 0.25f}, {Color::Green(), 0.75f}},
                           {{1.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
// The same keys without blending, so that differences from the gradient above come from the mode
// alone.
const Gradient kThreeStopsFixed({{Color::Red(), 0.25f}, {Color::Green(), 0.75f}},
                                {{1.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}}, GradientMode::Fixed);
// The same keys listed out of order.
const Gradient kShuffled({{Color::Green(), 0.75f}, {Color::Red(), 0.25f}},
                         {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}});

// At 0.1 the blended colour holds red, while alpha is a fifth of the way from 1 to 0.5, which is
// 0.9. In fixed mode each track takes the first key at or after the time: at 0.5 colour takes
// green from 0.75 and alpha the key exactly at 0.5, while at 0.6 alpha moves on to the key at 1.0.
// Times outside the keys clamp to the end keys, and a gradient with no keys gives white.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientEvaluation,
    ::testing::Values(GradientCase{"default_is_white", Gradient(), 0.4f, Color::White()},
                      GradientCase{"blend_middle", RedToBlueFading(), 0.5f, Color(0.5f, 0, 0.5f, 0.5f)},
                      GradientCase{"blend_quarter", RedToBlueFading(), 0.25f, Color(0.75f, 0, 0.25f, 0.75f)},
                      GradientCase{"clamped_below", RedToBlueFading(), -1.0f, Color(1, 0, 0, 1)},
                      GradientCase{"clamped_above", RedToBlueFading(), 2.0f, Color(0, 0, 1, 0)},
                      GradientCase{"before_first_colour_key", kThreeStops, 0.1f, Color(1, 0, 0, 0.9f)},
                      GradientCase{"between_inner_keys", kThreeStops, 0.5f, Color(0.5f, 0.5f, 0, 0.5f)},
                      GradientCase{"after_last_colour_key", kThreeStops, 0.9f, Color(0, 1, 0, 0.9f)},
                      GradientCase{"unordered_keys", kShuffled, 0.5f, Color(0.5f, 0.5f, 0, 0.5f)},
                      GradientCase{"fixed_at_key", kThreeStopsFixed, 0.25f, Color(1, 0, 0, 0.5f)},
                      GradientCase{"fixed_takes_next_key", kThreeStopsFixed, 0.5f, Color(0, 1, 0, 0.5f)},
                      GradientCase{"fixed_before_first", kThreeStopsFixed, 0.1f, Color(1, 0, 0, 0.5f)},
                      GradientCase{"fixed_alpha_next_key", kThreeStopsFixed, 0.6f, Color(0, 1, 0, 1.0f)},
                      GradientCase{"no_keys", Gradient({}, {}), 0.5f, Color::White()}),
    [](const auto& info) { return std::string(info.param.name); });

// Here t is the place along a gradient. The random value mixes the two ends, or in RandomColor
// mode is itself the place along the gradient.
struct MinMaxCase {
    const char* name;
    MinMaxGradient value;
    float t;
    float random;
    Color expected;
};

// Fills the members for all the modes with different values, so that evaluating through the wrong
// member gives a visibly wrong colour.
MinMaxGradient WithMode(MinMaxGradientMode mode) {
    MinMaxGradient g;
    g.mode = mode;
    g.color = Color::Yellow();
    g.colorMin = Color::Black();
    g.colorMax = Color::White();
    g.gradient = RedToBlueFading();
    g.gradientMin = Gradient::TwoColors(Color::Black(), Color::Black());
    g.gradientMax = Gradient::TwoColors(Color::Red(), Color::Green());
    return g;
}

class MinMaxGradientEvaluation : public ::testing::TestWithParam<MinMaxCase> {};

TEST_P(MinMaxGradientEvaluation, UsesTheMembersOfItsMode) {
    const MinMaxCase& c = GetParam();
    ExpectColor(c.value.Evaluate(c.t, c.random), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MinMaxGradientEvaluation,
    ::testing::Values(MinMaxCase{"color", WithMode(MinMaxGradientMode::Color), 0.7f, 0.2f, Color::Yellow()},
                      MinMaxCase{"gradient", WithMode(MinMaxGradientMode::Gradient), 0.25f, 0.9f,
                                 Color(0.75f, 0, 0.25f, 0.75f)},
                      MinMaxCase{"two_colors", WithMode(MinMaxGradientMode::TwoColors), 0.9f, 0.25f,
                                 Color(0.25f, 0.25f, 0.25f, 1)},
                      MinMaxCase{"two_gradients", WithMode(MinMaxGradientMode::TwoGradients), 1.0f, 0.5f,
                                 Color(0, 0.5f, 0, 1)},
                      MinMaxCase{"random_color", WithMode(MinMaxGradientMode::RandomColor), 0.0f, 1.0f,
                                 Color(0, 0, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinMaxGradient, ReplacingTheGradientKeepsTheMode) {
    // A projectile recolours its trail particles this way: only the gradient changes.
    MinMaxGradient start = WithMode(MinMaxGradientMode::RandomColor);
    // Both ends are green, so the result does not depend on the random value passed below.
    start.gradient = Gradient::TwoColors(Color::Green(), Color::Green());
    EXPECT_EQ(start.mode, MinMaxGradientMode::RandomColor);
    ExpectColor(start.Evaluate(0.0f, 0.3f), Color::Green());
}

}  // namespace
}  // namespace Engine
