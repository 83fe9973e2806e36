#pragma once
// MinMaxGradient: a colour setting that may vary, as a particle system's start colour uses it: one
// colour, a gradient over the system's cycle, a random blend of two colours or of two gradients,
// or a random pick along one gradient.

#include "platform/core/Color.h"
#include "platform/render/Gradient.h"

namespace Engine {

/// Which members of a MinMaxGradient are used.
enum class MinMaxGradientMode {
    /// color.
    Color,
    /// gradient at the cycle fraction.
    Gradient,
    /// colorMin to colorMax by a random fraction.
    TwoColors,
    /// gradientMin to gradientMax at the cycle fraction, blended by a random fraction.
    TwoGradients,
    /// gradient at a random fraction.
    RandomColor,
};

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    Color color = Color::White();
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    Gradient gradient;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    /// A single colour.
    MinMaxGradient(Color c) : color(c) {}  // NOLINT(google-explicit-constructor): stands in for a colour
    /// A gradient over the cycle.
    MinMaxGradient(Gradient g)  // NOLINT(google-explicit-constructor): stands in for a gradient
        : mode(MinMaxGradientMode::Gradient), gradient(std::move(g)) {}
    /// A random blend of two colours.
    MinMaxGradient(Color min, Color max)
        : mode(MinMaxGradientMode::TwoColors), colorMin(min), colorMax(max) {}

    template <class V>
    static void Fields(V& v) {
        v("mode", &MinMaxGradient::mode);
        v("color", &MinMaxGradient::color);
        v("colorMin", &MinMaxGradient::colorMin);
        v("colorMax", &MinMaxGradient::colorMax);
        v("gradient", &MinMaxGradient::gradient);
        v("gradientMin", &MinMaxGradient::gradientMin);
        v("gradientMax", &MinMaxGradient::gradientMax);
    }

    /// The colour for a cycle fraction t in [0, 1] and a random fraction in [0, 1].
    Color Evaluate(float t, float random = 0.0f) const;

    friend bool operator==(const MinMaxGradient&, const MinMaxGradient&) = default;
};

}  // namespace Engine
