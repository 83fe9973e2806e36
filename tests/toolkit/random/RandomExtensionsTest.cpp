/*
 * Checks the random helpers with fixed seeds, so results are compared exactly instead of
 * statistically. Most tests start a generator from kSeed and derive the expected value from its
 * known first number. DrawsTaken measures how many numbers a helper consumes, which matters
 * because one draw more or less shifts everything that follows in a seeded sequence.
 * WithNextDifference goes the other way and builds a state that yields a chosen sample, so it
 * relies on the byte layout that Restore accepts.
 */
#include "toolkit/random/RandomExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantu::Toolkit::Random {
namespace {

// Seed 0 starts with Next() 1559595546, i.e. NextDouble 0.72624326996795985 (see the reference
// table of SubtractiveRandomTest); the expected values below are worked out from those.
constexpr int kSeed = 0;
// Remainders that the tables below rely on: 0 modulo 2, 1 modulo 3, 2 modulo 4, 5 modulo 7 and 6
// modulo 10.
constexpr int kFirstNext = 1559595546;

// Numbers taken by op: how far the generator moved, measured against a twin.
int DrawsTaken(const std::function<void(SubtractiveRandom&)>& op, int seed = kSeed) {
    // op gets a fresh generator, so lambdas passed in must use their argument and not a generator
    // of the calling test.
    SubtractiveRandom tested(seed);
    op(tested);
    SubtractiveRandom twin(seed);
    // Compares before drawing, so 0 to 7 draws can be recognised. A result of -1 means the states
    // did not meet within that range.
    for (int taken = 0; taken < 8; ++taken) {
        if (twin == tested) return taken;
        twin.Next();
    }
    return -1;
}

TEST(RandomExtensionsTest, RestoredGeneratorContinuesTheSavedSequence) {
    // The state holds two indexes into a table of 56 entries. Starting at 0 and 21, they reach the
    // last entry after 55 and 34 draws, so these counts save the state right at the wrap-around.
    for (const int warmUp : {0, 1, 34, 55, 56, 1000}) {
        SubtractiveRandom original(123);
        for (int i = 0; i < warmUp; ++i) original.Next();
        const RandomState saved = RandomExtensions::Save(original);
        SubtractiveRandom first = RandomExtensions::Restore(saved);
        SubtractiveRandom second = RandomExtensions::Restore(saved);
        for (int i = 0; i < 300; ++i) {
            const int expected = original.Next();
            ASSERT_EQ(first.Next(), expected) << "after " << warmUp << " draws, draw " << i;
            ASSERT_EQ(second.Next(), expected) << "restored copies must not share state";
        }
        // Equal output could still hide a difference in the state, so the saved bytes are compared
        // as well.
        EXPECT_EQ(RandomExtensions::Save(first), RandomExtensions::Save(original));
    }
}

TEST(RandomExtensionsTest, SavingLeavesTheGeneratorAlone) {
    SubtractiveRandom saved(5), untouched(5);
    RandomExtensions::Save(saved);
    EXPECT_EQ(saved.Next(), untouched.Next());
}

TEST(RandomExtensionsTest, RestoreRejectsBytesThatAreNotASavedState) {
    const RandomState good = RandomExtensions::Save(SubtractiveRandom(1));
    auto withIndex = [&](size_t word, uint8_t lowByte) {
        RandomState s = good;
        // Words are little-endian, so the first byte is the lowest. Valid indexes run from 0 to 55
        // and fit in that byte, the other three being zero already.
        s.State[word * 4] = lowByte;
        return s;
    };
    struct Case {
        const char* name;
        RandomState state;
    };
    const Case cases[] = {
        {"empty", RandomState{}},
        {"one byte short", RandomState{std::vector<uint8_t>(good.State.begin(), good.State.end() - 1)}},
        {"one byte long",
         [&] {
             RandomState s = good;
             s.State.push_back(0);
             return s;
         }()},
        {"inext 56", withIndex(56, 56)},
        {"inextp 200", withIndex(57, 200)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(RandomExtensions::Restore(c.state), std::invalid_argument) << c.name;
}

// A generator whose next internal sample is entry 1 minus entry 22, built from a saved state
// laid out as RandomState documents (56 entries, inext, inextp; 4 little-endian bytes each).
SubtractiveRandom WithNextDifference(int32_t entry1, int32_t entry22) {
    // 58 words are the 56 entries and the two indexes. Entries left at zero play no part in the
    // next draw.
    RandomState state{std::vector<uint8_t>(58 * 4, 0)};
    auto put = [&](size_t word, int32_t value) {
        for (size_t b = 0; b < 4; ++b)
            state.State[word * 4 + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    };
    put(1, entry1);
    put(22, entry22);
    put(56, 0);   // inext: the next draw updates entry 1...
    // Both indexes are advanced before use, so 21 selects entry 22.
    put(57, 21);  // ...subtracting entry 22
    return RandomExtensions::Restore(state);
}

TEST(RandomExtensionsTest, SampleFoldsIntoZeroToModulusLessTwo) {
    struct Case {
        int32_t entry1;
        int32_t entry22;
        int expected;
    };
    const Case cases[] = {
        {10, 3, 7},
        {3, 3, 0},
        {0, 5, 2147483642},           // negative: plus the modulus
        {2147483647, 0, 2147483646},  // the modulus itself is never returned
        {2147483646, 0, 2147483646},
        {INT32_MIN + 1, 2147483647, 2},  // wraps around 32 bits, as the method's arithmetic does
    };
    for (const Case& c : cases) {
        // Only the first draw is determined by the two values; a second one would move on to
        // entries 2 and 23.
        SubtractiveRandom random = WithNextDifference(c.entry1, c.entry22);
        EXPECT_EQ(random.Next(), c.expected) << c.entry1 << " - " << c.entry22;
    }
}

TEST(RandomExtensionsTest, BoolIsTheUpperHalfOfNextDouble) {
    // NextDouble of seed 0: 0.726, 0.817, 0.768, 0.558, 0.206, 0.559, 0.906, 0.442, 0.978, 0.274.
    const bool expected[] = {true, true, true, true, false, true, true, false, true, false};
    SubtractiveRandom random(kSeed);
    for (const bool e : expected) EXPECT_EQ(RandomExtensions::Bool(random), e);
    EXPECT_EQ(DrawsTaken([](SubtractiveRandom& r) { RandomExtensions::Bool(r); }), 1);

    // Either side of one half: 1073741823 / (2^31 - 1) is just below it, 1073741824 just above.
    SubtractiveRandom below = WithNextDifference(1073741823, 0);
    SubtractiveRandom above = WithNextDifference(1073741824, 0);
    EXPECT_FALSE(RandomExtensions::Bool(below));
    EXPECT_TRUE(RandomExtensions::Bool(above));
}

TEST(RandomExtensionsTest, IntMinMaxIncludesBothEndsInEitherOrder) {
    struct Case {
        int n1;
        int n2;
        int expected;  // from the first Next() of seed 0
        int draws;
    };
    const Case cases[] = {
        {0, 9, kFirstNext % 10, 1},
        {9, 0, kFirstNext % 10, 1},
        {-3, 3, -3 + kFirstNext % 7, 1},
        {2, 5, 2 + kFirstNext % 4, 1},
        {100, 101, 100, 1},
        {3, 3, 3, 0},
        {-7, -7, -7, 0},
        // Spans of more than 2^31 values: counted in 64 bits, no wrap and no division by zero.
        {INT32_MIN, INT32_MAX, INT32_MIN + kFirstNext, 1},
        {2000000000, -2000000000, -2000000000 + kFirstNext, 1},
    };
    // For example, -3 to 3 has 7 values; the first number leaves 5 modulo 7, and -3 + 5 gives 2.
    // Equal bounds leave nothing to choose, so no number is drawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MinMax(" << c.n1 << ", " << c.n2 << ")");
        SubtractiveRandom random(kSeed);
        EXPECT_EQ(RandomExtensions::MinMax(random, c.n1, c.n2), c.expected);
        EXPECT_EQ(DrawsTaken([&](SubtractiveRandom& r) { RandomExtensions::MinMax(r, c.n1, c.n2); }),
                  c.draws);
    }
}

TEST(RandomExtensionsTest, IntMinMaxReachesEveryValueOfItsRange) {
    // The seed is fixed, so this cannot fail by chance on some runs. The bounds are passed in
    // reverse to cover that order too.
    SubtractiveRandom random(21);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int v = RandomExtensions::MinMax(random, 5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST(RandomExtensionsTest, FloatMinMaxScalesInDoublePrecision) {
    struct Case {
        float min;
        float max;
        float expected;  // min + (max - min) * 0.72624326996795985 in double, then to float
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.726243257522583f},
        {-10.0f, 10.0f, 4.524865627288818f},  // all-float arithmetic would give 4.52486515...
        {5.0f, 2.0f, 2.821270227432251f},     // reversed bounds land between them
        {3.0f, 3.0f, 3.0f},
        {67.15302276611328f, 48949036.0f, 35548928.0f},  // a float subtraction would give 35548924
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MinMax(" << c.min << "f, " << c.max << "f)");
        SubtractiveRandom random(kSeed);
        // Exact comparison is intended. The all-float result for -10 to 10 is a single float step
        // away, which EXPECT_FLOAT_EQ would accept.
        EXPECT_EQ(RandomExtensions::MinMax(random, c.min, c.max), c.expected);
        // One number even when both bounds are equal, unlike the int form.
        EXPECT_EQ(DrawsTaken([&](SubtractiveRandom& r) { RandomExtensions::MinMax(r, c.min, c.max); }), 1);
    }
}

TEST(RandomExtensionsTest, ListIndexPicksFromZeroToCountLessOne) {
    struct Case {
        int count;
        int expected;
        int draws;
    };
    const Case cases[] = {
        {1, 0, 0}, {2, kFirstNext % 2, 1}, {3, kFirstNext % 3, 1}, {10, kFirstNext % 10, 1}};
    // A count of 1 has just one possible index, so it is returned without a draw. A count of 10
    // gives index 6.
    for (const Case& c : cases) {
        SubtractiveRandom random(kSeed);
        EXPECT_EQ(RandomExtensions::ListIndex(random, c.count), c.expected) << "count " << c.count;
        EXPECT_EQ(DrawsTaken([&](SubtractiveRandom& r) { RandomExtensions::ListIndex(r, c.count); }), c.draws)
            << "count " << c.count;
    }
}

TEST(RandomExtensionsTest, ListIndexOfACollectionUsesItsCount) {
    SubtractiveRandom a(kSeed), b(kSeed), c(kSeed);
    const std::vector<std::string> vector(10);
    const std::list<int> list(7);
    const std::array<char, 1> single{};
    EXPECT_EQ(RandomExtensions::ListIndex(a, vector), kFirstNext % 10);
    EXPECT_EQ(RandomExtensions::ListIndex(b, list), kFirstNext % 7);
    EXPECT_EQ(RandomExtensions::ListIndex(c, single), 0);
    // The one-element array must leave its generator untouched, just as a plain count of 1 does.
    EXPECT_EQ(c, SubtractiveRandom(kSeed));
}

TEST(RandomExtensionsTest, ListIndexOfNothingIsAnErrorWithoutDrawing) {
    // The count has to be checked before drawing: a caller that catches the exception can then go
    // on with an unshifted sequence.
    for (const int count : {0, -1, INT32_MIN}) {
        SubtractiveRandom random(kSeed);
        EXPECT_THROW(RandomExtensions::ListIndex(random, count), std::out_of_range) << "count " << count;
        EXPECT_EQ(random, SubtractiveRandom(kSeed));
    }
    SubtractiveRandom random(kSeed);
    EXPECT_THROW(RandomExtensions::ListIndex(random, std::vector<int>{}), std::out_of_range);
}

TEST(RandomExtensionsTest, ListElemPicksTheEntryAtTheDrawnIndex) {
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g"};
    SubtractiveRandom random(kSeed);
    // The remainder 5 selects "f", the sixth entry.
    EXPECT_EQ(RandomExtensions::ListElem(random, names), names[kFirstNext % 7]);
    EXPECT_EQ(DrawsTaken([&](SubtractiveRandom& r) { RandomExtensions::ListElem(r, names); }), 1);

    // Every entry can come out, the last one included.
    std::set<std::string> seen;
    // random has already given one number, so this continues its sequence. Seven distinct strings
    // prove that both ends of the list are reachable.
    for (int i = 0; i < 300; ++i) seen.insert(RandomExtensions::ListElem(random, names));
    EXPECT_EQ(seen.size(), names.size());
}

TEST(RandomExtensionsTest, ListElemOfOneEntryDoesNotDraw) {
    const std::vector<int> one = {42};
    SubtractiveRandom random(kSeed);
    EXPECT_EQ(RandomExtensions::ListElem(random, one), 42);
    EXPECT_EQ(random, SubtractiveRandom(kSeed));
}

TEST(RandomExtensionsTest, ListElemOfAnEmptyListIsAnErrorWithoutDrawing) {
    SubtractiveRandom random(kSeed);
    // The empty list must be refused before an element is accessed, since there is no entry to
    // return.
    EXPECT_THROW(RandomExtensions::ListElem(random, std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(random, SubtractiveRandom(kSeed));
}

}  // namespace
}  // namespace Vantu::Toolkit::Random
