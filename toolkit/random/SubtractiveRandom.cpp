#include "toolkit/random/SubtractiveRandom.h"

#include <stdexcept>
#include <string>

#include "platform/scene/Clock.h"

namespace Vantu::Toolkit::Random {

namespace {

// The method's arithmetic is 32-bit with wrap-around (some seeds overflow during seeding);
// going through unsigned keeps that defined in C++.
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int TickSeed() {
    // A device tick counter is 32 bits and wraps; keep only the low 32 bits of ours.
    return static_cast<int32_t>(static_cast<uint32_t>(Engine::Clock::TickCountMs()));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(TickSeed()) {}

SubtractiveRandom::SubtractiveRandom(int seed) {
    // -2^31 has no positive counterpart.
    const int32_t s = seed == INT32_MIN ? kModulus : (seed < 0 ? -seed : seed);
    int32_t mj = WrapSub(kSeedConstant, s);
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kModulus);
        mj = seedArray_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], kModulus);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int32_t SubtractiveRandom::InternalSample() {
    if (++inext_ >= kArraySize) inext_ = 1;
    if (++inextp_ >= kArraySize) inextp_ = 1;
    int32_t v = WrapSub(seedArray_[inext_], seedArray_[inextp_]);
    if (v == kModulus) --v;
    if (v < 0) v = WrapAdd(v, kModulus);
    seedArray_[inext_] = v;
    return v;
}

int SubtractiveRandom::Next() { return InternalSample(); }

int SubtractiveRandom::Next(int maxValue) {
    if (maxValue < 0)
        throw std::invalid_argument("SubtractiveRandom::Next: maxValue " + std::to_string(maxValue) +
                                    " is negative");
    return static_cast<int>(NextDouble() * maxValue);
}

int SubtractiveRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue)
        throw std::invalid_argument("SubtractiveRandom::Next: minValue " + std::to_string(minValue) +
                                    " is greater than maxValue " + std::to_string(maxValue));
    // In 64 bits so that a span wider than int (not used by the game) still lands in range
    // instead of overflowing; for every narrower span this is the method's usual scaling.
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    return static_cast<int>(static_cast<int64_t>(NextDouble() * static_cast<double>(range)) + minValue);
}

double SubtractiveRandom::NextDouble() {
    // Multiplying by the reciprocal (not dividing) is what fixes the exact doubles.
    return InternalSample() * (1.0 / kModulus);
}

}  // namespace Vantu::Toolkit::Random
