#pragma once
// Linear RGBA colour with float channels, nominally in [0, 1].

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Mathf.h"

namespace Engine {

/// An RGBA colour; opaque black by default, alpha 1 unless given.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// Opaque black.
    constexpr Color() = default;
    /// The given channels, stored as given; opaque unless a is passed.
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    /// (1, 1, 1, 1).
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 0, 1).
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// (1, 0, 0, 1).
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// (0, 1, 0, 1).
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// (0, 0, 1, 1).
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// (0, 0, 0, 0): fully transparent.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// A warm yellow, (1, 0.92156863, 0.015686275, 1).
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// (0, 1, 1, 1).
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// (1, 0, 1, 1).
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    /// Channel-wise sum, not clamped.
    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    /// Channel-wise difference, not clamped.
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    /// Channel-wise product (tinting).
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    /// Every channel, alpha included, times s.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    /// Every channel, alpha included, times s.
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    /// Every channel, alpha included, divided by s.
    friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    /// Exact channel comparison (!= follows from it).
    friend constexpr bool operator==(const Color& p, const Color& q) = default;

    /// p at t <= 0, q at t >= 1, linear per channel between.
    static constexpr Color Lerp(Color p, Color q, float t) { return LerpUnclamped(p, q, Mathf::Clamp01(t)); }
    /// Like Lerp but extrapolates for t outside [0, 1].
    static constexpr Color LerpUnclamped(Color p, Color q, float t) {
        return {std::lerp(p.r, q.r, t), std::lerp(p.g, q.g, t), std::lerp(p.b, q.b, t),
                std::lerp(p.a, q.a, t)};
    }

    /// The colour of 8-bit channels, each divided by 255.
    static constexpr Color FromRgba32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// Eight uppercase hex digits RRGGBBAA, channels clamped to [0, 1] and rounded to 8 bits.
    std::string ToHexRgba() const;

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex in either case; alpha 1 when absent) or
    /// one of the HTML names red, green, blue, white, black, yellow (any case). Named colours take
    /// their HTML values, so "green" is #008000 and "yellow" #FFFF00. On failure returns false and
    /// leaves out unchanged.
    [[nodiscard]] static bool TryParseHtml(std::string_view text, Color& out);
};

}  // namespace Engine
