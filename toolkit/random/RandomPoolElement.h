#pragma once
// One weighted entry of a draw pool (see RandomPoolUtils); definitions list these in assets.

#include "platform/data/Limits.h"

namespace Vantu::Toolkit::Random {

/// A value and its weight in a weighted draw.
template <class T>
struct RandomPoolElement {
    /// The value drawn.
    T element{};
    /// Its share of the draw; expected to be 0 or more, entries below 1 are never drawn.
    int weight = 1;

    template <class V>
    static void Fields(V& v) {
        v("element", &RandomPoolElement::element);
        // A pool's weights are added up in an int.
        v("weight", &RandomPoolElement::weight, Engine::Limits{0, 10000});
    }

    friend bool operator==(const RandomPoolElement&, const RandomPoolElement&) = default;
};

}  // namespace Vantu::Toolkit::Random
