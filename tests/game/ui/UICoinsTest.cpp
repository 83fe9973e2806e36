// The coins widget over the application root: the counter set up at the saved balance and
// following it; each currency win of the round pops its coins an interval apart (groups queue),
// with one start sound per win and one arrival sound per coin, every coin flying to the target
// and back into its pool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CoinsFixture.h"

namespace {

using CoinsTesting::CoinRecorder;
using CoinsTesting::CoinsScene;
using Engine::Vector2;
using Vantu::Toolkit::Pooling::PoolsManager;
using Vantu::Toolkit::UI::UIMoveToTarget;

// One second is exactly 128 of these steps. It is also the tolerance of the timing checks, since a
// coin can show up as much as one frame after its due time.
constexpr double kFrame = 1.0 / 128.0;  // exact in binary, so game time adds up without drift
constexpr Vector2 kTarget{200, 420};    // CoinTarget in the flights' container

/// Where the camera's view of viewport (x, y) falls in the flights' container (the canvas centre
/// is its origin).
Vector2 OnCanvas(float x, float y) { return {x * 540 - 270, y * 960 - 480}; }

// --- When coins pop --------------------------------------------------------------------------

struct PopCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<int> wins;  // won in the same frame, in this order
    // Works as an upper limit on the spacing: the cases expect the smaller of this and
    // maxPoppingCoinGroupDuration divided by the number of coins in the win.
    float minPoppinCoinDT;
    float maxPoppingCoinGroupDuration;
    // Must be in ascending order, because the test takes the last entry as the time of the last
    // pop. Empty means that no coin is expected.
    std::vector<float> pops;  // seconds after the wins at which each coin pops
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const PopCase& c, std::ostream* os) { *os << c.name; }

// Multiplies instead of adding up, so rounding does not grow along the list. Steps(3, 0.6f, 0.1f)
// gives about 0.6, 0.7 and 0.8.
std::vector<float> Steps(int n, float from, float step) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(from + step * static_cast<float>(i));
    return out;
}
// Takes the first list by value, so the caller's list stays as it was while the copy is extended.
std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Holds no state; the test body builds its own scene for each case.
class UICoinsPopping : public ::testing::TestWithParam<PopCase> {};

TEST_P(UICoinsPopping, CoinsPopTheirIntervalApartWithASoundPerWinAndPerCoinAndAllComeBack) {
    const PopCase& c = GetParam();
    CoinsScene s;
    s.Open();
    // The spacing settings are replaced before the first win, so that the whole queue is timed by
    // the case's values.
    s.coins->minPoppinCoinDT = c.minPoppinCoinDT;
    s.coins->maxPoppingCoinGroupDuration = c.maxPoppingCoinGroupDuration;
    Engine::Transform& loot = s.Source(0.25f, 0.5f);

    const float wonAt = Engine::Time::GameTime();
    // No frame runs between these wins, so several groups are waiting at the same moment and have
    // to line up one behind the other.
    for (int count : c.wins) s.core->CurrenciesController().WinCurrency(count, &loot);
    // Checked before a frame has run, which ties the sound to the win and not to the first pop.
    // Wins of 0 and -5 are expected to sound too, although no coin follows.
    EXPECT_EQ(s.StartSounds(), static_cast<int>(c.wins.size())) << "one per win, at once";

    // Two seconds after the last pop leave room for the last flight and its return. In
    // TwoGroupsQueue the last pop is at 0.6 + 0.9 = 1.5, so the run takes 3.5 s. With no pops
    // expected, one second is enough to see that nothing appears.
    s.world.RunFor(c.pops.empty() ? 1.0 : c.pops.back() + 2.0, kFrame);
    ASSERT_EQ(CoinRecorder::popped.size(), c.pops.size());
    for (size_t k = 0; k < c.pops.size(); ++k) {
        // A coin pops in the first frame at or after its time (the first one in the next frame).
        const float after = CoinRecorder::popped[k].time - wonAt;
        // The small margin absorbs float rounding. A coin due at 0.1 is too early in frame 12
        // (0.09375 s) and pops in frame 13 (0.1015625 s), which lies between the two bounds.
        EXPECT_GE(after, c.pops[k] - 1e-4f) << "coin " << k;
        EXPECT_LE(after, c.pops[k] + kFrame + 1e-4f) << "coin " << k;
    }
    // Counted again after the flights: popping and arriving must not add start sounds.
    EXPECT_EQ(s.StartSounds(), static_cast<int>(c.wins.size()));
    EXPECT_EQ(s.ArrivalSounds(), static_cast<int>(c.pops.size())) << "one per coin";
    EXPECT_EQ(CoinRecorder::returned.size(), c.pops.size()) << "every coin back in the pool";
    for (const CoinRecorder::Note& back : CoinRecorder::returned)
        Engine::Testing::ExpectNear(back.at, kTarget, "where a coin was when it went back", 1e-2f);
    EXPECT_EQ(s.CoinsOut(), 0);
    // The message is evaluated only when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

// Expected spacing is min(minPoppinCoinDT, duration / count). Ten coins in 1 s give min(0.2, 0.1)
// = 0.1, but 0.05 stays 0.05 because it is already below 0.1. A group also holds the queue for one
// spacing after its last coin: three coins 0.2 apart end at 0.6, where the next group starts. A
// duration of 0 makes the spacing 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UICoinsPopping,
    ::testing::Values(PopCase{"OneCoin", {1}, 0.2f, 1, {0}},
                      PopCase{"TenCoinsOverTheGroupDuration", {10}, 0.2f, 1, Steps(10, 0, 0.1f)},
                      PopCase{"TenCoinsNoFurtherApartThanTheMinimum", {10}, 0.05f, 1, Steps(10, 0, 0.05f)},
                      PopCase{"SingleCoinsQueueTheMinimumApart", {1, 1, 1}, 0.2f, 1, Steps(3, 0, 0.2f)},
                      // The second group's first coin waits for the end of the first group's spacing.
                      PopCase{
                          "TwoGroupsQueue", {3, 10}, 0.2f, 1, Join(Steps(3, 0, 0.2f), Steps(10, 0.6f, 0.1f))},
                      PopCase{"NoGroupDurationPopsAllAtOnce", {4}, 0.2f, 0, {0, 0, 0, 0}},
                      PopCase{"NothingWon", {0}, 0.2f, 1, {}}, PopCase{"ANegativeWin", {-5}, 0.2f, 1, {}}),
    [](const ::testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

TEST(UICoinsTest, AGroupWonLaterQueuesBehindTheOneStillPopping) {
    CoinsScene s;
    s.Open();
    Engine::Transform& loot = s.Source(0.5f, 0.5f);
    const float wonAt = Engine::Time::GameTime();
    s.core->CurrenciesController().WinCurrency(5, &loot);  // 0.2 apart: the last at 0.8
    // At 0.3 s the coins due at 0 and 0.2 are out and three are still waiting, so the second win
    // arrives in the middle of the first group.
    s.world.RunFor(0.3, kFrame);
    const float secondAt = Engine::Time::GameTime();
    s.core->CurrenciesController().WinCurrency(2, &loot);
    s.world.RunFor(3, kFrame);
    ASSERT_EQ(CoinRecorder::popped.size(), 7u);
    // Index 5 is the second group's first coin. The first group's last coin is due at 0.8 and its
    // spacing ends at 1.0; the next coin follows 0.2 later, at 1.2.
    EXPECT_NEAR(CoinRecorder::popped[5].time - wonAt, 1.0f, kFrame + 1e-4f)
        << "after the first group's spacing";
    EXPECT_NEAR(CoinRecorder::popped[6].time - wonAt, 1.2f, kFrame + 1e-4f);
    // Rules out a second group timed from its own win: it was won at about 0.3 and pops at about
    // 1.0, a gap near 0.7.
    EXPECT_GT(CoinRecorder::popped[5].time - secondAt, 0.5f);
    EXPECT_EQ(s.StartSounds(), 2);
    EXPECT_EQ(s.ArrivalSounds(), 7);
    EXPECT_EQ(s.CoinsOut(), 0);
}

// --- Where coins pop and fly -----------------------------------------------------------------------

TEST(UICoinsTest, TheFirstCoinPopsExactlyWhereTheWinWasAndTheOthersScatterAroundIt) {
    CoinsScene s;
    s.Open();
    Engine::Transform& loot = s.Source(0.25f, 0.75f);
    s.core->CurrenciesController().WinCurrency(4, &loot);
    std::vector<Vector2> startedAt;
    std::vector<const UIMoveToTarget*> seen;
    // The limit of 200 frames (about 1.56 s) ends the loop if fewer than four coins turn up; the
    // size check after it then reports the failure.
    for (int frame = 0; frame < 200 && startedAt.size() < 4; ++frame) {
        // Stepping a single frame at a time catches a coin in the frame it pops, while it still
        // stands at its starting point.
        s.world.Step(kFrame);
        for (int i = 0; i < s.flights->ChildCount(); ++i) {
            auto* coin = s.flights->GetChild(i)->GetSceneObject().GetComponent<UIMoveToTarget>();
            // Coins are told apart by address, so one that was already recorded is skipped in
            // later frames. Children without the flight component are passed over.
            if (!coin || std::find(seen.begin(), seen.end(), coin) != seen.end()) continue;
            seen.push_back(coin);
            // Popped in this frame: before its flight's delay it has not moved.
            startedAt.push_back(
                coin->GetSceneObject().GetComponent<Engine::RectTransform>()->AnchoredPosition());
            EXPECT_EQ(coin->target.Get(), s.target);
            // Stops the test here if the curve has another shape, because the next checks read its
            // last key.
            ASSERT_EQ(coin->xCurve.keys.size(), 2u);
            EXPECT_GE(coin->xCurve.keys.back().inTangent, 0.0f);
            EXPECT_LE(coin->xCurve.keys.back().inTangent, 5.0f);
            EXPECT_EQ(coin->xCurve.keys.back().value, 1.0f) << "only the tangent varies";
        }
    }
    ASSERT_EQ(startedAt.size(), 4u) << "four different coins (none is back yet)";
    Engine::Testing::ExpectNear(startedAt[0], OnCanvas(0.25f, 0.75f), "the first coin", 1e-2f);
    // Half a world unit at 10 units in front is a few dozen pixels at most.
    for (size_t k = 1; k < startedAt.size(); ++k) {
        const Vector2 off = startedAt[k] - OnCanvas(0.25f, 0.75f);
        EXPECT_LT(std::abs(off.x), 60.0f) << "coin " << k;
        EXPECT_LT(std::abs(off.y), 60.0f) << "coin " << k;
        EXPECT_NE(startedAt[k], startedAt[0]) << "coin " << k << " scattered";
    }
    // Lets the remaining flights finish, so that the coins looked at above are also seen to
    // return.
    s.world.RunFor(2, kFrame);
    EXPECT_EQ(s.CoinsOut(), 0);
}

TEST(UICoinsTest, AWinWithoutAPlaceFliesItsCoinsFromTheContainersOrigin) {
    CoinsScene s;
    s.Open();
    s.core->CurrenciesController().WinCurrency(2, nullptr);
    // One frame pops just the first coin; the second waits for its spacing. The position is
    // therefore read before the coin has moved.
    s.world.Step(kFrame);
    ASSERT_EQ(CoinRecorder::popped.size(), 1u);
    const auto* coin = CoinRecorder::popped[0].coin;
    Engine::Testing::ExpectNear(coin->GetComponent<Engine::RectTransform>()->AnchoredPosition(), {0, 0},
                                "at the origin");
    s.world.RunFor(2, kFrame);
    EXPECT_EQ(s.ArrivalSounds(), 2);
    EXPECT_EQ(s.CoinsOut(), 0);
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(UICoinsTest, ASourceGoneBeforeItsCoinsPopStillGivesThemTheirPlace) {
    CoinsScene s;
    s.Open();
    Engine::Transform& loot = s.Source(0.75f, 0.25f);
    s.core->CurrenciesController().WinCurrency(3, &loot);
    // Destroyed before any frame runs, so no coin has popped yet and the widget can no longer read
    // the place from the source when one does.
    Engine::DestroyImmediate(&loot.GetSceneObject());
    s.world.RunFor(2, kFrame);
    ASSERT_EQ(CoinRecorder::popped.size(), 3u);
    EXPECT_EQ(s.ArrivalSounds(), 3);
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

// --- Coins reused from the pool ---------------------------------------------------------------

TEST(UICoinsTest, ACoinTakenAgainFromThePoolSoundsOncePerFlight) {
    CoinsScene s;
    s.Open();
    Engine::Transform& loot = s.Source(0.5f, 0.25f);
    for (int round = 1; round <= 3; ++round) {
        s.core->CurrenciesController().WinCurrency(1, &loot);
        // 1.5 s covers the flight and the return, so the coin is back in the pool before the next
        // round takes it.
        s.world.RunFor(1.5, kFrame);
        // A listener left over from an earlier flight would show here: the second round would
        // bring the count to 3 instead of 2.
        EXPECT_EQ(s.ArrivalSounds(), round);
    }
    ASSERT_EQ(CoinRecorder::popped.size(), 3u);
    EXPECT_EQ(CoinRecorder::popped[2].coin, CoinRecorder::popped[0].coin) << "one coin, reused";
    // Three flights were served by one object, so the pool did not have to create another.
    EXPECT_EQ(s.CoinPool()->totalObjectsCount, 1);
}

TEST(UICoinsTest, ACoinHandedBackMidFlightCarriesNoListenerIntoItsNextFlight) {
    CoinsScene s;
    s.Open();
    Engine::Transform& loot = s.Source(0.5f, 0.25f);
    s.core->CurrenciesController().WinCurrency(1, &loot);
    // Long enough for the coin to pop, too short for it to arrive.
    s.world.RunFor(0.2, kFrame);
    ASSERT_EQ(CoinRecorder::popped.size(), 1u);
    // The recorder keeps const pointers while the pool takes a mutable object, hence the cast.
    PoolsManager::ReleaseObject(const_cast<Engine::SceneObject&>(*CoinRecorder::popped[0].coin));
    // Runs well past the time the coin would have arrived, so a sound still tied to the broken-off
    // flight would be counted.
    s.world.RunFor(1.5, kFrame);
    EXPECT_EQ(s.ArrivalSounds(), 0) << "handed back before it arrived";

    s.core->CurrenciesController().WinCurrency(1, &loot);
    s.world.RunFor(1.5, kFrame);
    ASSERT_EQ(CoinRecorder::popped.size(), 2u);
    EXPECT_EQ(CoinRecorder::popped[1].coin, CoinRecorder::popped[0].coin);
    EXPECT_EQ(s.ArrivalSounds(), 1) << "the earlier flight's listener is gone";
}

TEST(UICoinsTest, ACoinThatStaysOutAfterItsArrivalStillSoundsOnce) {
    CoinsScene s;
    s.Open();
    // Without destroyOnEnd both flights of a coin (its enable and StartMove) end, together.
    s.coins->poppingCurrencyTemplate->destroyOnEnd = false;
    Engine::Transform& loot = s.Source(0.5f, 0.25f);
    s.core->CurrenciesController().WinCurrency(2, &loot);
    s.world.RunFor(2, kFrame);
    // Two coins with two flights each make four ends, yet one sound per coin is expected.
    EXPECT_EQ(s.ArrivalSounds(), 2);
    EXPECT_EQ(s.CoinsOut(), 2) << "nothing hands them back";
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

// --- Set-up and the balance ---------------------------------------------------------------------

TEST(UICoinsTest, SetupShowsTheBalanceAtOnceAndFollowsItsChanges) {
    CoinsScene s;
    // The save has to exist before Open, since the balance is read from it while the application
    // starts.
    s.data.Write("SavedData.json", AppTesting::SavedFileWith({{AppTesting::kCurrency, 250}}));
    s.Open();
    auto& counter = *s.coins->coinsCounter;
    EXPECT_EQ(s.coins->appController.Get(), s.app);
    EXPECT_EQ(counter.currentValue, 250) << "shown at once";
    EXPECT_EQ(counter.targetValue, 250);

    Engine::Transform& loot = s.Source(0.5f, 0.5f);
    s.core->CurrenciesController().WinCurrency(30, &loot);
    EXPECT_EQ(s.app->GetCurrencies(), 280);
    EXPECT_EQ(counter.targetValue, 280) << "the target jumps while the coins fly";
    // No frame has run since the win, so the shown number has not begun to move towards its
    // target.
    EXPECT_EQ(counter.currentValue, 250);
    s.world.RunFor(2, kFrame);
    EXPECT_EQ(counter.currentValue, 280);

    // DebugRich adds 100000 to the 280 already there and DebugPoor empties the balance. The target
    // follows both without a frame in between.
    s.app->DebugRich();
    EXPECT_EQ(counter.targetValue, 100280);
    s.app->DebugPoor();
    EXPECT_EQ(counter.targetValue, 0);
    s.world.RunFor(2, kFrame);
    EXPECT_EQ(counter.currentValue, 0);
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(UICoinsTest, BeforeSetupTheWidgetHearsNothing) {
    CoinsScene s;
    // Opens the scene without calling the widget's Setup, the step that connects it to wins and
    // balance changes.
    s.Open(false);
    Engine::Transform& loot = s.Source(0.5f, 0.5f);
    s.core->CurrenciesController().WinCurrency(3, &loot);
    s.app->DebugRich();
    s.world.RunFor(2, kFrame);
    EXPECT_TRUE(CoinRecorder::popped.empty());
    EXPECT_EQ(s.StartSounds(), 0);
    // Still 0 although the win and DebugRich have both changed the balance.
    EXPECT_EQ(s.coins->coinsCounter->targetValue, 0);
}

TEST(UICoinsTest, AnInactiveWidgetPopsNothingButItsCounterStillFollowsTheBalance) {
    CoinsScene s;
    s.Open();
    // Switched off after Setup, so the widget is already connected. Popping depends on being
    // active; following the balance does not.
    s.hud->SetActive(false);
    Engine::Transform& loot = s.Source(0.5f, 0.5f);
    s.core->CurrenciesController().WinCurrency(3, &loot);
    s.world.RunFor(2, kFrame);
    EXPECT_TRUE(CoinRecorder::popped.empty());
    EXPECT_EQ(s.StartSounds(), 0);
    EXPECT_EQ(s.coins->coinsCounter->targetValue, 3);
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(UICoinsTest, ADestroyedWidgetIsNoLongerCalled) {
    CoinsScene s;
    s.Open();
    // Destroyed after Setup has connected it. The win and the balance change below then cover both
    // kinds of notification that could still reach it.
    Engine::DestroyImmediate(&s.coins->GetSceneObject());
    Engine::Transform& loot = s.Source(0.5f, 0.5f);
    s.core->CurrenciesController().WinCurrency(3, &loot);
    s.app->DebugRich();
    s.world.RunFor(1, kFrame);
    EXPECT_TRUE(CoinRecorder::popped.empty());
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(UICoinsTest, SetupWithoutACounterFailsNamingTheSetting) {
    CoinsScene s;
    s.Open(false);
    s.coins->coinsCounter = nullptr;
    try {
        s.coins->Setup(*s.app);
        // Reached only if Setup returns normally. An exception of a type not caught below leaves
        // the test body and fails the test as well.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("coinsCounter is not set"));
    }
}

}  // namespace
