#include "platform/render/Gradient.h"

namespace Engine {
namespace {

// Finds the keys on either side of t by a scan, so keys need no particular order (gradients
// hold a handful of keys). Returns the blended value; get(k) reads a key's value.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    const Key* below = nullptr;  // latest key at or before t
    const Key* above = nullptr;  // earliest key after t
    const Key* first = &keys.front();
    const Key* last = &keys.front();
    for (const Key& k : keys) {
        if (k.time < first->time) first = &k;
        if (k.time >= last->time) last = &k;
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time > t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return get(*first);
    if (!above) return get(*last);
    if (mode == GradientMode::Fixed) return below->time == t ? get(*below) : get(*above);
    float span = above->time - below->time;
    return mix(get(*below), get(*above), (t - below->time) / span);
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    Color rgb = Sample(
        colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = Sample(
        alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

Gradient Gradient::TwoColors(Color from, Color to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

}  // namespace Engine
