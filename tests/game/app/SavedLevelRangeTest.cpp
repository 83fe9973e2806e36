// The saved level index stays within 0 to 2^31: a file holding one outside is unreadable data
// (kept aside as .corrupt, the game starts afresh), and winning at the last index replays it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppFixture.h"

namespace {

using AppTesting::AppScene;
using AppTesting::kBestScore;
using AppTesting::kCurrency;
using AppTesting::kFirstLaunchFile;
using AppTesting::kLevel;
using AppTesting::SavedFileWith;
using ::testing::HasSubstr;

// One more than the largest 32-bit signed integer, so level indices and anything computed from
// them need 64 bits.
constexpr long long kMaxLevel = 2147483648LL;  // 2^31

TEST(SavedLevelRange, AFileWithALevelIndexOutsideTheRangeIsKeptAsideAndTheGameStartsAfresh) {
    struct Case {
        const char* name;
        long long level;
    };
    // The cases lie just outside and far outside both ends. The 64-bit bottom is written as a
    // difference because 9223372036854775808 does not fit a signed 64-bit literal before the minus
    // is applied.
    const Case cases[] = {
        {"negative", -7},
        {"one past the last", kMaxLevel + 1},
        {"the 64-bit top", 9223372036854775807LL},
        {"the 64-bit bottom", -9223372036854775807LL - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppScene s;
        // The currency of 30 is valid by itself. Reading 0 after the launch shows that one bad
        // level discards the record around it.
        const std::string bad = SavedFileWith({{kCurrency, 30}, {kLevel, c.level}});
        s.data.Write("SavedData.json", bad);
        s.Launch();
        EXPECT_EQ(s.app->GetPlayerLevel(), 0);
        EXPECT_EQ(s.app->GetCurrencies(), 0) << "the whole record is unreadable, not just its level";
        EXPECT_EQ(s.core->CurrentLevelIdx(), 0);
        // The tracking index counts from 1: level index 0 is reported as "1".
        EXPECT_EQ(s.analytics->GetLevelTrackingIndex(), "1");
        EXPECT_EQ(s.SavedFile(), kFirstLaunchFile);
        EXPECT_EQ(s.data.Read("SavedData.json.corrupt"), bad);
        // Stops the case here if nothing was logged, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(s.world.Errors().empty());
        EXPECT_THAT(s.world.Errors().front(),
                    HasSubstr("inventory: the level index " + std::to_string(c.level) +
                              " is out of range (0 <= value <= 2147483648)"));
    }
}

TEST(SavedLevelRange, TheEndsOfTheRangeLoad) {
    for (long long level : {0LL, kMaxLevel - 1, kMaxLevel}) {
        SCOPED_TRACE(level);
        AppScene s;
        s.data.Write("SavedData.json", SavedFileWith({{kLevel, level}}));
        s.Launch();
        EXPECT_EQ(s.app->GetPlayerLevel(), level);
        EXPECT_EQ(s.core->CurrentLevelIdx(), level);
        // At the top of the range this is "2147483649", so the added 1 must not be computed in 32
        // bits.
        EXPECT_EQ(s.analytics->GetLevelTrackingIndex(), std::to_string(level + 1));
        EXPECT_FALSE(std::filesystem::exists(s.data / "SavedData.json.corrupt"));
        EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
    }
}

// Both ways to advance, a won round and the debug command, add 1 and stop at the top: 2147483647
// becomes 2147483648, and 2147483648 stays. Going past it would write a file that the next launch
// rejects.
TEST(SavedLevelRange, WinningCountsUpToTheLastIndexAndThenReplaysIt) {
    struct Case {
        const char* name;
        long long before;
        long long after;
        bool debugCommand;  // the debug screen's next level instead of a won round
    };
    const Case cases[] = {
        {"a win below the last", kMaxLevel - 1, kMaxLevel, false},
        {"a win at the last", kMaxLevel, kMaxLevel, false},
        {"next level below the last", kMaxLevel - 1, kMaxLevel, true},
        {"next level at the last", kMaxLevel, kMaxLevel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppScene s;
        s.data.Write("SavedData.json", SavedFileWith({{kLevel, c.before}}));
        s.Launch();
        if (c.debugCommand) {
            s.app->DebugNextLevel();
            // The debug command plays no round, so the file gains no best score, unlike after the
            // win below.
            EXPECT_EQ(s.SavedFile(), SavedFileWith({{kLevel, c.after}}));
        } else {
            s.Play();
            s.Win(340);
            ASSERT_EQ(s.State(), &s.core->GS_WON);
            EXPECT_EQ(s.SavedFile(), SavedFileWith({{kLevel, c.after}, {kBestScore, 340}}));
            // In GS_WON the file already holds the next level while analytics still names the
            // round just won: a win at index 2147483647 is tracked as "2147483648".
            EXPECT_EQ(s.analytics->GetLevelTrackingIndex(), std::to_string(c.before + 1));
            // The core's level is compared below only after this quit, once the won round has been
            // left.
            s.app->Quit();
        }
        EXPECT_EQ(s.app->GetPlayerLevel(), c.after);
        EXPECT_EQ(s.core->CurrentLevelIdx(), c.after);
        EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
    }
}

}  // namespace
