#pragma once
// A saved generator state, made by RandomExtensions::Save and turned back into a generator by
// RandomExtensions::Restore. Only meant to round-trip in memory; no file holds one.

#include <cstdint>
#include <vector>

namespace Vantu::Toolkit::Random {

/// Byte image of one generator's complete state.
struct RandomState {
    /// The 56 entries, then the two indices, each as 4 little-endian bytes.
    std::vector<uint8_t> State;

    friend bool operator==(const RandomState&, const RandomState&) = default;
};

}  // namespace Vantu::Toolkit::Random
