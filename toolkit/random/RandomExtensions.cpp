#include "toolkit/random/RandomExtensions.h"

#include <algorithm>
#include <cstdint>

namespace Vantu::Toolkit::Random {

namespace {

constexpr std::size_t kWordCount = 56 + 2;  // the entries, then inext and inextp
constexpr std::size_t kStateBytes = kWordCount * 4;

// Little-endian whatever the host, so an image means the same thing everywhere.
void PutWord(std::vector<uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t GetWord(const std::vector<uint8_t>& in, std::size_t word) {
    uint32_t u = 0;
    for (int b = 3; b >= 0; --b) u = (u << 8) | in[word * 4 + static_cast<std::size_t>(b)];
    return static_cast<int32_t>(u);
}

}  // namespace

RandomState RandomExtensions::Save(const SubtractiveRandom& random) {
    RandomState saved;
    saved.State.reserve(kStateBytes);
    for (const int32_t entry : random.seedArray_) PutWord(saved.State, entry);
    PutWord(saved.State, random.inext_);
    PutWord(saved.State, random.inextp_);
    return saved;
}

SubtractiveRandom RandomExtensions::Restore(const RandomState& state) {
    if (state.State.size() != kStateBytes)
        throw std::invalid_argument("RandomExtensions::Restore: a saved state holds " +
                                    std::to_string(kStateBytes) + " bytes, this one " +
                                    std::to_string(state.State.size()));
    SubtractiveRandom random{SubtractiveRandom::RawTag{}};
    for (std::size_t i = 0; i < random.seedArray_.size(); ++i) random.seedArray_[i] = GetWord(state.State, i);
    random.inext_ = GetWord(state.State, 56);
    random.inextp_ = GetWord(state.State, 57);
    // Out-of-range indices would read outside the entries on the next draw.
    const auto validIndex = [](int index) { return index >= 0 && index < SubtractiveRandom::kArraySize; };
    if (!validIndex(random.inext_) || !validIndex(random.inextp_))
        throw std::invalid_argument("RandomExtensions::Restore: saved indices " +
                                    std::to_string(random.inext_) + " and " + std::to_string(random.inextp_) +
                                    " are outside 0 to 55");
    return random;
}

bool RandomExtensions::Bool(SubtractiveRandom& random) { return random.NextDouble() >= 0.5; }

int RandomExtensions::MinMax(SubtractiveRandom& random, int n1, int n2) {
    if (n1 == n2) return n1;
    const int64_t lo = std::min(n1, n2);
    const int64_t hi = std::max(n1, n2);
    // The span is counted in 64 bits: in 32 bits a span of more than 2^31 values would wrap
    // (to 0 for the whole int range) and the modulo would divide by zero or leave the range.
    return static_cast<int>(lo + random.Next() % (hi - lo + 1));
}

float RandomExtensions::MinMax(SubtractiveRandom& random, float min, float max) {
    const double lo = min;
    return static_cast<float>(lo + (static_cast<double>(max) - lo) * random.NextDouble());
}

int RandomExtensions::ListIndex(SubtractiveRandom& random, int listCount) {
    // MinMax(0, -1) would hand back -1 or 0, neither of which indexes anything.
    if (listCount < 1)
        throw std::out_of_range("RandomExtensions::ListIndex: no index in a list of " +
                                std::to_string(listCount) + " entries");
    return MinMax(random, 0, listCount - 1);
}

}  // namespace Vantu::Toolkit::Random
