/*
 * Checks weighted drawing from a pool: the sum of the weights, the entry that wins for a given
 * random number, and how far a draw advances the generator. Pool builds the input from two
 * parallel lists, and SeedDrawing searches for a seed whose first number is the wanted one, so a
 * case can fix the outcome while using the real generator. Where the use of numbers matters, a
 * twin generator with the same seed is stepped by hand and compared with the one the draw used.
 */
#include "toolkit/random/RandomPoolUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldList.h"

namespace Vantu::Toolkit::Random {
namespace {

// The lists run in parallel. The loop is bounded by elements and indexes weights unchecked, so
// weights must be at least as long.
std::vector<RandomPoolElement<int>> Pool(std::vector<int> elements, std::vector<int> weights) {
    std::vector<RandomPoolElement<int>> pool;
    for (size_t i = 0; i < elements.size(); ++i) pool.push_back({elements[i], weights[i]});
    return pool;
}

// A seed whose first draw over span values (Next(0, span)) is r, so each case can pin r.
int SeedDrawing(int r, int span) {
    // The upper end of Next is exclusive, so r must lie below span. The bound on seeds ends the
    // search for a value that cannot come up, such as r equal to span.
    for (int seed = 0; seed < 100000; ++seed)
        if (SubtractiveRandom(seed).Next(0, span) == r) return seed;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a seed still has to
    // be returned.
    ADD_FAILURE() << "no seed draws " << r << " out of " << span;
    return 0;
}

TEST(RandomPoolUtilsTest, MaxValueIsThePlainSumOfWeights) {
    struct Case {
        std::vector<int> weights;
        int total;
    };
    // Negative weights are not clamped: 3 - 2 + 5 gives 6. INT32_MAX with 0 is the largest total
    // that still fits an int.
    const Case cases[] = {{{}, 0},         {{1, 1}, 2}, {{0, 4}, 4},
                          {{3, -2, 5}, 6}, {{-1}, -1},  {{INT32_MAX, 0}, INT32_MAX}};
    for (const Case& c : cases) {
        const auto pool = Pool(std::vector<int>(c.weights.size()), c.weights);
        EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(pool), c.total) << "pool of " << c.weights.size();
    }
}

TEST(RandomPoolUtilsTest, WeightsBeyondIntAreAConfigurationError) {
    SubtractiveRandom random(0);
    // Both sums are one step outside int, one above the top and one below the bottom.
    for (const auto& weights : {std::vector<int>{INT32_MAX, 1}, std::vector<int>{INT32_MIN, -1}}) {
        const auto pool = Pool({1, 2}, weights);
        EXPECT_THROW(RandomPoolUtils::getPoolMaxValue(pool), std::invalid_argument);
        EXPECT_THROW(RandomPoolUtils::DrawElementFromPool(random, pool), std::invalid_argument);
    }
}

// r runs from 0 to the total inclusive; the first entry of positive weight also wins r = 0.
TEST(RandomPoolUtilsTest, DrawReturnsTheFirstEntryWhoseRunningSumReachesR) {
    struct Case {
        const char* name;
        std::vector<int> weights;  // elements are 10, 20, 30... in the same order
        int r;
        int expected;
    };
    // With 2,0,1 the running sum is 2 after the first entry, so r 2 still picks 10, while r 3
    // needs the last entry and picks 30. In 0,4 the sum is already 0 at the first entry, yet r 0
    // picks 20, because an entry without weight cannot win. With no positive weight the result is
    // the default int, 0.
    const Case cases[] = {
        {"1,1 r0", {1, 1}, 0, 10},
        {"1,1 r1", {1, 1}, 1, 10},
        {"1,1 r2", {1, 1}, 2, 20},
        {"0,4 r0", {0, 4}, 0, 20},
        {"0,4 r1", {0, 4}, 1, 20},
        {"0,4 r4", {0, 4}, 4, 20},
        {"2,0,1 r2", {2, 0, 1}, 2, 10},
        {"2,0,1 r3", {2, 0, 1}, 3, 30},
        {"3,-2,5 r3", {3, -2, 5}, 3, 10},
        {"3,-2,5 r4", {3, -2, 5}, 4, 30},
        {"3,-2,5 r6", {3, -2, 5}, 6, 30},
        {"0,0 r0", {0, 0}, 0, 0},
        {"-1 r0", {-1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> elements;
        for (size_t i = 0; i < c.weights.size(); ++i) elements.push_back(10 * static_cast<int>(i + 1));
        const auto pool = Pool(elements, c.weights);
        const int total = RandomPoolUtils::getPoolMaxValue(pool);
        // The draw covers 0 to the total inclusive, hence the plus one: a total of 6 needs a span
        // of 7. A total of -1 counts as 0 and leaves a span of 1, where r can only be 0.
        const int seed = SeedDrawing(c.r, std::max(total, 0) + 1);

        SubtractiveRandom random(seed), twin(seed);
        EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), c.expected);
        // Comparing whole generators catches a draw that takes no number or two, which the
        // returned element alone would not show.
        twin.Next();
        EXPECT_EQ(random, twin) << "a draw takes exactly one number";
    }
}

TEST(RandomPoolUtilsTest, EveryRValueOfASmallPoolLandsWhereItsWeightsSay) {
    // Weights 2, 1, 3 over r = 0..6: the first entry takes 0, 1, 2; the second 3; the third 4..6.
    const auto pool = Pool({10, 20, 30}, {2, 1, 3});
    const int expected[] = {10, 10, 10, 20, 30, 30, 30};
    for (int r = 0; r <= 6; ++r) {
        SubtractiveRandom random(SeedDrawing(r, 7));
        EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), expected[r]) << "r " << r;
    }
}

TEST(RandomPoolUtilsTest, PoolsWithoutPositiveWeightsStillTakeOneNumber) {
    struct Case {
        const char* name;
        std::vector<int> weights;
    };
    // A negative total must not turn into a failing draw over a reversed range.
    const Case cases[] = {
        {"empty", {}}, {"zeros", {0, 0, 0}}, {"negative", {-5, -1}}, {"minus one", {-1, 0}}};
    for (const Case& c : cases) {
        // The elements are all 7, so a result of 0 can only be the default value and not a drawn
        // entry.
        const auto pool = Pool(std::vector<int>(c.weights.size(), 7), c.weights);
        for (const int seed : {0, 1, 99}) {
            SubtractiveRandom random(seed), twin(seed);
            EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), 0) << c.name;
            twin.Next();
            EXPECT_EQ(random, twin) << c.name;
        }
    }
}

TEST(RandomPoolUtilsTest, NegativeWeightsBeforeAPositiveOneLeaveItTheOnlyChoice) {
    // The total is below zero, so the draw has a single value, r = 0, which the positive entry reaches.
    const auto pool = Pool({7, 9}, {-5, 1});
    for (const int seed : {0, 1, 99}) {
        SubtractiveRandom random(seed);
        // Expecting 9 means that -5 must not pull the running sum down: counted in, the sum would
        // be -4 at the second entry and r 0 would not be reached.
        EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), 9);
    }
}

TEST(RandomPoolUtilsTest, DrawsOtherElementTypesAndTheirDefault) {
    // The zero weight leaves "hard" as the only possible winner, so the result does not depend on
    // what seed 4 draws.
    const std::vector<RandomPoolElement<std::string>> pool = {{"easy", 0}, {"hard", 3}};
    const std::vector<RandomPoolElement<std::string>> empty;
    SubtractiveRandom random(4);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), "hard");
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, empty), "");
}

// Definition assets name these two settings; a new entry counts once.
TEST(RandomPoolUtilsTest, ElementListsItsSettingsAndWeighsOneByDefault) {
    RandomPoolElement<int> entry;
    EXPECT_EQ(entry.weight, 1);
    std::vector<std::string> names;
    struct Visitor {
        // A reference, so the names land in the outer list even if the visitor is copied on its
        // way.
        std::vector<std::string>& names;
        void operator()(const char* name, int&) { names.push_back(name); }
        // Takes fields that are visited together with limits and forwards to the plain overload,
        // so a field is recorded by name either way.
        void operator()(const char* name, int& value, const Engine::Limits&) { (*this)(name, value); }
    } visitor{names};
    Engine::VisitFields(entry, visitor);
    EXPECT_EQ(names, (std::vector<std::string>{"element", "weight"}));
}

}  // namespace
}  // namespace Vantu::Toolkit::Random
