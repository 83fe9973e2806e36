#pragma once
// The seeded generator behind level assembly and team composition: the subtractive method
// with the classic seeding, so a seed gives the same numbers on every device and in every build.
// The order and count of draws is part of the contract (the round controller relies on it), so
// every operation here takes exactly one number from the sequence.

#include <array>
#include <cstdint>

namespace Vantu::Toolkit::Random {

class RandomExtensions;

/// One independent pseudo-random sequence; a plain value, used by one owner on the main thread.
class SubtractiveRandom {
public:
    /// Seeded from the system's millisecond tick count, wrapped to 32 bits like a device counter.
    SubtractiveRandom();
    /// Seeded with seed; seed and -seed give the same sequence, the most negative int acts as
    /// 2147483647.
    explicit SubtractiveRandom(int seed);

    /// The next number, from 0 to 2147483646 inclusive.
    int Next();
    /// The next number scaled to [0, maxValue), or 0 when maxValue is 0. Throws
    /// std::invalid_argument when maxValue is negative.
    int Next(int maxValue);
    /// The next number scaled to [minValue, maxValue), or minValue when both are equal. Throws
    /// std::invalid_argument when minValue is greater than maxValue.
    int Next(int minValue, int maxValue);
    /// The next number scaled to [0, 1).
    double NextDouble();

    /// Same state, hence the same numbers from here on.
    friend bool operator==(const SubtractiveRandom&, const SubtractiveRandom&) = default;

private:
    friend class RandomExtensions;  // Save and Restore read and write the raw state

    static constexpr int32_t kModulus = 2147483647;  // 2^31 - 1
    static constexpr int32_t kSeedConstant = 161803398;
    static constexpr int kArraySize = 56;  // entry 0 never takes part

    struct RawTag {};
    explicit SubtractiveRandom(RawTag) {}

    int32_t InternalSample();

    std::array<int32_t, kArraySize> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace Vantu::Toolkit::Random
