/*
 * Checks the shared random stream: seeding, integer and float ranges, unit values, and saving and
 * restoring the state. The stream is global, so the fixture takes a copy of the state before a
 * test and writes it back afterwards, which keeps one test's draws from leaking into the next.
 * Most tests start from a fixed seed, so the statistical checks give the same outcome on every
 * run. They test properties of the draws, such as bounds, spread and repeatability, and not a
 * stored list of expected numbers.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace Engine {
namespace {

// Tests share the global stream; each one seeds it and puts the previous state back.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }

    // Reseeds on each call, so the result depends on the seed and count alone, whatever was drawn
    // before. That lets two calls stand in one comparison, in either order of evaluation.
    static std::vector<uint32_t> Draw(uint32_t seed, size_t count) {
        Random::InitState(seed);
        std::vector<uint32_t> draws(count);
        for (uint32_t& d : draws) d = Random::NextUInt();
        return draws;
    }

private:
    Random::State saved_;
};

TEST_F(RandomTest, SameSeedRepeatsTheSequence) {
    for (const uint32_t seed : {0u, 1u, 42u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(Draw(seed, 64), Draw(seed, 64));
    }
}

TEST_F(RandomTest, NearbySeedsGiveUnrelatedSequences) {
    // Seed 0 must work too: a plain xorshift seeded with zeros would only ever return 0.
    const std::vector<uint32_t> seeds = {0, 1, 2, 3, 1000};
    std::set<std::vector<uint32_t>> sequences;
    std::set<uint32_t> firstDraws;
    for (const uint32_t seed : seeds) {
        const auto draws = Draw(seed, 16);
        sequences.insert(draws);
        firstDraws.insert(draws.front());
        // At least 15 of the 16 draws must differ, which leaves room for one chance repeat.
        EXPECT_GT(std::set<uint32_t>(draws.begin(), draws.end()).size(), 14u) << "seed " << seed;
    }
    EXPECT_EQ(sequences.size(), seeds.size());
    // Whole sequences could differ while still opening with the same number, so first draws are
    // compared on their own.
    EXPECT_EQ(firstDraws.size(), seeds.size());
}

TEST_F(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // The upper bound is exclusive: {-3, 4} allows the seven values -3 to 3. The lowest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus applies.
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 4}, {-10, -5}, {100, 103}, {-2147483647 - 1, -2147483647 + 2}};
    Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // The widest case has seven values, so 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
}

TEST_F(RandomTest, IntRangeCoversTheWholeIntSpan) {
    Random::InitState(11);
    const int min = -2147483647 - 1;
    const int max = 2147483647;
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span here is 4294967295, too wide for an int, so a width computed in signed
        // arithmetic would overflow.
        const int v = Random::Range(min, max);
        ASSERT_LT(v, max);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST_F(RandomTest, EmptyOrReversedIntRangeReturnsMinWithoutDrawing) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{5, 5}, {5, 4}, {0, -10}, {-3, -3}};
    Random::InitState(3);
    const Random::State before = Random::GetState();
    for (const Case& c : cases) {
        // A reversed pair gives its first argument, not the smaller one: {0, -10} returns 0.
        EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;
    }
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(RandomTest, IntRangeIsRoughlyUniform) {
    Random::InitState(2024);
    constexpr int kDraws = 60000;
    std::array<int, 6> counts{};
    // Range must stay within 0 to 5 here, since its result indexes the array unchecked.
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(Random::Range(0, 6))];
    for (size_t face = 0; face < counts.size(); ++face) {
        const double share = static_cast<double>(counts[face]) / kDraws;
        // A fair share is 1/6, about 0.167 or 10000 draws; the limits accept counts between 8400
        // and 11400.
        EXPECT_GT(share, 0.14) << "value " << face;
        EXPECT_LT(share, 0.19) << "value " << face;
    }
}

TEST_F(RandomTest, FloatRangeStaysWithinItsBounds) {
    struct Case {
        float min;
        float max;
    };
    // Unlike the integer version, reversed bounds such as {3, -3} still span the interval. The
    // last pair is wider than the largest float, so the bounds asserts would catch a result that
    // became infinite or NaN.
    const Case cases[] = {{0.0f, 1.0f},      {-1.5f, 2.5f}, {0.1f, 0.7f},
                          {-100.0f, -99.9f}, {3.0f, -3.0f}, {-3.4e38f, 3.4e38f}};
    Random::InitState(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws spread over the range rather than sticking to one end.
        EXPECT_LT(smallest, lo + (hi - lo) * 0.01f);
        // For {0, 1} some draw must exceed 0.99; about 50 of the 5000 should.
        EXPECT_GT(largest, hi - (hi - lo) * 0.01f);
    }
}

TEST_F(RandomTest, FloatRangeWithEqualBoundsReturnsThatBound) {
    for (const float bound : {0.0f, -2.5f, 1e6f}) EXPECT_EQ(Random::Range(bound, bound), bound);
}

TEST_F(RandomTest, ValueReachesBothEnds) {
    // Draws at the very top and bottom must map onto exactly 1 and 0; the state is set to produce them.
    // One xorshift step from (x, y, z, w) = (0, 0, 0, w) yields w ^ (w >> 19).
    Random::SetState({0, 0, 0, 0xFFFFE000u});
    EXPECT_EQ(Random::Value(), 1.0f);
    // Here the shift gives 0, so the draw is 255: small but not zero, and it must still map to
    // exactly 0.
    Random::SetState({0, 0, 0, 0x000000FFu});
    EXPECT_EQ(Random::Value(), 0.0f);

    Random::InitState(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(RandomTest, SetStateReplaysTheDrawsAfterGetState) {
    Random::InitState(99);
    // Moves past the seed, so the saved state is one from mid-stream.
    for (int i = 0; i < 10; ++i) Random::NextUInt();
    const Random::State saved = Random::GetState();
    std::vector<uint32_t> first(32);
    for (uint32_t& d : first) d = Random::NextUInt();

    Random::InitState(1);  // wander off elsewhere
    Random::SetState(saved);
    std::vector<uint32_t> replay(32);
    for (uint32_t& d : replay) d = Random::NextUInt();
    EXPECT_EQ(replay, first);
}

TEST_F(RandomTest, AllZeroStateIsReplacedByAWorkingOne) {
    Random::SetState({});
    EXPECT_NE(Random::GetState(), Random::State{});
    std::set<uint32_t> draws;
    for (int i = 0; i < 8; ++i) draws.insert(Random::NextUInt());
    // A stuck stream would leave a single value in the set.
    EXPECT_GT(draws.size(), 1u);
}

}  // namespace
}  // namespace Engine
