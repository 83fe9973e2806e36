/*
 * Picks a colour by mode: t places the sample along a gradient, while random blends two results
 * or, for RandomColor, takes the place of t.
 */
#include "platform/render/MinMaxGradient.h"

namespace Engine {

Color MinMaxGradient::Evaluate(float t, float random) const {
    switch (mode) {
        case MinMaxGradientMode::Color:
            return color;
        case MinMaxGradientMode::Gradient:
            return gradient.Evaluate(t);
        case MinMaxGradientMode::TwoColors:
            return Color::Lerp(colorMin, colorMax, random);
        case MinMaxGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(t), gradientMax.Evaluate(t), random);
        case MinMaxGradientMode::RandomColor:
            return gradient.Evaluate(random);
    }
    // Reached only if mode holds none of the listed values.
    return color;
}

}  // namespace Engine
