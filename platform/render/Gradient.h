#pragma once
// Gradient: a colour over t in [0, 1], from colour keys (rgb) and alpha keys, blended linearly
// between keys or held per key, and clamped to the end keys outside them. Keys may be stored in
// any order. The default gradient is opaque white throughout.

#include <vector>

#include "platform/core/Color.h"

namespace Engine {

/// How a gradient fills the space between keys.
enum class GradientMode {
    /// Linear blend between the keys on either side.
    Blend,
    /// Each key's value holds from the previous key up to it.
    Fixed,
};

/// A colour at a time of a gradient (its alpha is ignored: alpha keys carry that).
struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;

    friend constexpr bool operator==(const GradientColorKey&, const GradientColorKey&) = default;

    template <class V>
    static void Fields(V& v) {
        v("color", &GradientColorKey::color);
        v("time", &GradientColorKey::time);
    }
};

/// An alpha at a time of a gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;

    template <class V>
    static void Fields(V& v) {
        v("alpha", &GradientAlphaKey::alpha);
        v("time", &GradientAlphaKey::time);
    }
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)), mode(mode) {}

    template <class V>
    static void Fields(V& v) {
        v("colorKeys", &Gradient::colorKeys);
        v("alphaKeys", &Gradient::alphaKeys);
        v("mode", &Gradient::mode);
    }

    /// Replaces both key lists.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    /// The colour at t: rgb from the colour keys, alpha from the alpha keys; white and alpha 1
    /// where a list is empty.
    Color Evaluate(float t) const;

    /// A gradient from one colour (and its alpha) to another.
    static Gradient TwoColors(Color from, Color to);

    friend bool operator==(const Gradient&, const Gradient&) = default;
};

}  // namespace Engine
