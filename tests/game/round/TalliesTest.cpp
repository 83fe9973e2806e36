// The round's score and currency tallies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/round/CoreCurrenciesController.h"
#include "game/round/ScoreController.h"
#include "support/TestWorld.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The running total is 64-bit while the event's amount is an int. 0x100000003 is 2^32 + 3, so
// listeners get 3, and 0xFFFFFFFF has all its low 32 bits set, so they get -1. The total still
// goes 5, 0x100000008, 0x200000007.
TEST(ScoreController, KeepsTheFullScoreButTheEventCarriesTheLow32Bits) {
    Engine::Testing::TestWorld world;
    auto* score = world.Make("score")->AddComponent<ScoreController>();
    std::vector<int> amounts;
    std::vector<int64_t> totals;
    // Score() is read inside the callback, so the expected totals also pin the order: the score is
    // updated before the event is raised.
    score->onScore.AddListener([&](int amount, Engine::Transform*, ScoreController::ScoreType) {
        amounts.push_back(amount);
        totals.push_back(score->Score());
    });
    score->IncScore(5, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    score->IncScore(0x100000003LL, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    score->IncScore(0xFFFFFFFFLL, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    EXPECT_THAT(amounts, ElementsAre(5, 3, -1));
    EXPECT_THAT(totals, ElementsAre(5, 0x100000008LL, 0x200000007LL));
    score->Reset();
    EXPECT_EQ(score->Score(), 0);
}

struct MultiplyCase {
    int multiplier;
    int won;
    // The second onWinCurrencies count, won * (multiplier - 1): 30 for a doubled 30, 0 for a
    // multiplier of 1, and -30 for a multiplier of 0, which takes the whole win back.
    int toldExtra;
    int finalTally;
};

class CurrencyMultiply : public ::testing::TestWithParam<MultiplyCase> {};

TEST_P(CurrencyMultiply, TellsListenersOfTheExtraOnlyAndOnlyOnce) {
    const MultiplyCase& c = GetParam();
    CoreCurrenciesController currencies;
    currencies.Setup(CoreCurrenciesDef{c.multiplier});
    std::vector<int> told;
    int multiplied = 0;
    currencies.onWinCurrencies.Add([&](int count, Engine::Transform*) { told.push_back(count); });
    currencies.onMultiplyCurrencies.Add([&] { ++multiplied; });
    currencies.WinCurrency(c.won, nullptr);
    currencies.MultiplyCurrencies(nullptr);
    // The repeat must change nothing: a second doubling of 30 would leave 120 instead of 60 and
    // add a third entry to told.
    currencies.MultiplyCurrencies(nullptr);
    EXPECT_THAT(told, ElementsAre(c.won, c.toldExtra));
    EXPECT_EQ(currencies.CurrenciesWon(), c.finalTally);
    EXPECT_TRUE(currencies.CurrenciesMultiplied());
    EXPECT_EQ(multiplied, 1);
    currencies.Reset();
    EXPECT_EQ(currencies.CurrenciesWon(), 0);
    EXPECT_FALSE(currencies.CurrenciesMultiplied());
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyMultiply,
                         ::testing::Values(MultiplyCase{2, 30, 30, 60}, MultiplyCase{1, 30, 0, 30},
                                           MultiplyCase{0, 30, -30, 0}, MultiplyCase{3, 0, 0, 0}));

// Runs without Setup and without listeners. A negative count is subtracted rather than ignored: 4
// - 1 = 3.
TEST(CoreCurrenciesController, WinsWithoutListenersStillCount) {
    CoreCurrenciesController currencies;
    currencies.WinCurrency(4, nullptr);
    currencies.WinCurrency(-1, nullptr);
    EXPECT_EQ(currencies.CurrenciesWon(), 3);
}

}  // namespace
