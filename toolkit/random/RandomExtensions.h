#pragma once
// Picks, ranges and coin flips over the seeded generator. Each operation documents how many
// numbers it takes, because the round's draws must come out in a fixed order.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>

#include "toolkit/random/RandomState.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Vantu::Toolkit::Random {

class RandomExtensions {
public:
    /// The generator's complete state; Restore of it continues the sequence from this point.
    static RandomState Save(const SubtractiveRandom& random);
    /// A new generator in exactly the saved state. Throws std::invalid_argument when the bytes
    /// are not a state made by Save.
    static SubtractiveRandom Restore(const RandomState& state);

    /// A fair coin: NextDouble >= 0.5. One number.
    static bool Bool(SubtractiveRandom& random);

    /// An int from the smaller to the larger of n1 and n2, both included, in either order. One
    /// number, none when n1 equals n2.
    static int MinMax(SubtractiveRandom& random, int n1, int n2);
    /// min + (max - min) * NextDouble, in double precision, rounded to float. One number, even
    /// when min equals max.
    static float MinMax(SubtractiveRandom& random, float min, float max);

    /// An index from 0 to listCount - 1. One number, none when listCount is 1. Throws
    /// std::out_of_range when listCount is below 1.
    static int ListIndex(SubtractiveRandom& random, int listCount);
    /// ListIndex with the collection's count.
    template <std::ranges::sized_range Collection>
    static int ListIndex(SubtractiveRandom& random, const Collection& collection) {
        return ListIndex(random, CountOf(collection));
    }

    /// A uniformly picked entry of list. One number, none for a one-entry list. Throws
    /// std::out_of_range for an empty list, without drawing.
    template <std::ranges::random_access_range List>
    requires std::ranges::sized_range<List>
    static std::ranges::range_value_t<List> ListElem(SubtractiveRandom& random, const List& list) {
        if (std::ranges::empty(list))
            throw std::out_of_range("RandomExtensions::ListElem: the list is empty");
        return *(std::ranges::begin(list) + ListIndex(random, CountOf(list)));
    }

private:
    template <class Collection>
    static int CountOf(const Collection& collection) {
        const auto count = std::ranges::size(collection);
        if (count > static_cast<std::size_t>(INT32_MAX))
            throw std::out_of_range("RandomExtensions: a collection of " + std::to_string(count) +
                                    " entries is too long to index with an int");
        return static_cast<int>(count);
    }
};

}  // namespace Vantu::Toolkit::Random
