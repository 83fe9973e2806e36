#include "platform/core/Random.h"

#include <cmath>

namespace Engine {

namespace {

constexpr uint32_t kDefaultSeed = 0x5EED1234u;

// splitmix64 step: spreads nearby seeds (0, 1, 2...) over unrelated states.
constexpr uint64_t SplitMix64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Random::State StateFromSeed(uint32_t seed) {
    uint64_t s = seed;
    const uint64_t a = SplitMix64(s);
    const uint64_t b = SplitMix64(s);
    Random::State state{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                        static_cast<uint32_t>(b >> 32)};
    // xorshift never leaves the all-zero state.
    if (state == Random::State{}) state.w = 1;
    return state;
}

constinit Random::State gState = StateFromSeed(kDefaultSeed);

}  // namespace

void Random::InitState(uint32_t seed) { gState = StateFromSeed(seed); }

uint32_t Random::NextUInt() {
    // Marsaglia's xorshift128.
    uint32_t t = gState.x ^ (gState.x << 11);
    gState.x = gState.y;
    gState.y = gState.z;
    gState.z = gState.w;
    gState.w = gState.w ^ (gState.w >> 19) ^ t ^ (t >> 8);
    return gState.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift with rejection of the few low products that would favour some values.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits divide exactly into floats, and the top draw maps to exactly 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    // std::lerp is exact at both ends and never leaves the interval.
    return std::lerp(minInclusive, maxInclusive, Value());
}

Random::State Random::GetState() { return gState; }

void Random::SetState(State state) {
    if (state == State{}) {
        InitState(0);
        return;
    }
    gState = state;
}

}  // namespace Engine
