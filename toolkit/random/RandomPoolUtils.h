#pragma once
// Weighted draws from a list of RandomPoolElement. A draw always takes exactly one number from
// the generator, whatever the pool holds, so later draws of the round stay in step.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/random/RandomPoolElement.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Vantu::Toolkit::Random {

class RandomPoolUtils {
public:
    /// The plain sum of every entry's weight, zero and negative weights included. Throws
    /// std::invalid_argument when the sum does not fit an int.
    template <class T>
    static int getPoolMaxValue(const std::vector<RandomPoolElement<T>>& pool) {
        int64_t total = 0;
        for (const RandomPoolElement<T>& entry : pool) total += entry.weight;
        if (total > INT32_MAX || total < INT32_MIN)
            throw std::invalid_argument("RandomPoolUtils: the pool's weights add up to " +
                                        std::to_string(total) + ", beyond the range of an int");
        return static_cast<int>(total);
    }

    /// A weighted pick: r from 0 to the weight total inclusive, then the first entry of positive
    /// weight whose running sum reaches r. The first such entry therefore has weight + 1 chances
    /// out of total + 1. The default T when no entry qualifies (empty pool, no positive weight).
    /// Exactly one number.
    template <class T>
    static T DrawElementFromPool(SubtractiveRandom& random, const std::vector<RandomPoolElement<T>>& pool) {
        const int total = getPoolMaxValue(pool);
        // Next(0, total + 1), with the span in 64 bits so a total of int max cannot wrap, and never
        // below one value: a negative total (negative weights) would make the upper bound smaller
        // than the lower one and fail, where a pool without positive weights must still draw once
        // and fall back to the default.
        const int64_t span = static_cast<int64_t>(std::max(total, 0)) + 1;
        const int64_t r = static_cast<int64_t>(random.NextDouble() * static_cast<double>(span));
        int64_t sum = 0;
        for (const RandomPoolElement<T>& entry : pool) {
            if (entry.weight < 1) continue;
            sum += entry.weight;
            if (sum >= r) return entry.element;
        }
        return T{};
    }
};

}  // namespace Vantu::Toolkit::Random
