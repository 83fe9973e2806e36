#pragma once
// The engine's global random draw: one xorshift128 stream shared by all game code.
// The stream starts from a fixed seed, so a run is reproducible unless the program seeds it (for
// example from the clock). Main thread only.

#include <cstdint>

namespace Engine {

class Random {
public:
    /// Complete generator state; restoring it replays the same draws.
    struct State {
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t z = 0;
        uint32_t w = 0;

        friend bool operator==(const State&, const State&) = default;
    };

    /// Restarts the stream from a seed; every seed, 0 included, gives a usable stream.
    static void InitState(uint32_t seed);
    /// Next raw 32-bit draw; every value is equally likely.
    static uint32_t NextUInt();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float between the two bounds, both reachable; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends reachable.
    static float Value();

    /// The current state, for saving.
    static State GetState();
    /// Replaces the current state; an all-zero state (which would repeat 0 forever) is reseeded with 0.
    static void SetState(State state);
};

}  // namespace Engine
