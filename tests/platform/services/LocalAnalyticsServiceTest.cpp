// The analytics substitute: progression events and the build name as JSON lines in the data folder.
#include "platform/services/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::AnalyticsService;
using Engine::LocalAnalyticsService;
using Engine::LocalAnalyticsSettings;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::ProgressionStatus;
using Engine::Testing::TempDataFolder;

// The service and the data folder belong to a run.
class LocalAnalyticsServiceTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test gets its own run. As a member
    // it exists before the test body starts and outlives the folder and log locals declared there.
    Engine::Runtime run;
};

// A round as the analytics front reports it: build tag, then start, then the outcome.
void ReportRound(AnalyticsService& analytics) {
    // Set first so that the four events after it carry the build name. With the build itself that
    // makes five events, two of them with a score, one of which is negative.
    analytics.ConfigureBuild("2.5");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "level_1");
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "game", 340);
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "level_1", -7);
}

TEST_F(LocalAnalyticsServiceTest, EveryEventBecomesOneJsonLineAndOneLogEntry) {
    TempDataFolder folder;
    LogCapture log;
    ReportRound(AnalyticsService::Current());
    // The whole text is compared, so the order of keys counts: the score appears only when one was
    // given, and the build comes last in progression lines.
    EXPECT_EQ(
        folder.Read("analytics.jsonl"),
        "{\"event\":\"build\",\"build\":\"2.5\"}\n"
        "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"game\",\"build\":\"2.5\"}\n"
        "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_1\",\"build\":\"2.5\"}\n"
        "{\"event\":\"progression\",\"status\":\"complete\",\"progression\":\"game\",\"score\":340,"
        "\"build\":\"2.5\"}\n"
        "{\"event\":\"progression\",\"status\":\"fail\",\"progression\":\"level_1\",\"score\":-7,"
        "\"build\":\"2.5\"}\n");
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Analytics: build 2.5", "Analytics: progression start game",
                                        "Analytics: progression start level_1",
                                        "Analytics: progression complete game score 340",
                                        "Analytics: progression fail level_1 score -7"}));
}

TEST_F(LocalAnalyticsServiceTest, EventsAreKeptInMemoryAndTheFileOnlyGrows) {
    TempDataFolder folder;
    LogCapture log;
    // Separate from the run's own service, but it writes to the same data folder under the default
    // file name.
    LocalAnalyticsService analytics;
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game");  // before any build name
    ReportRound(analytics);
    // One early event plus the five of the round, since setting the build counts as an event too.
    // Index 0 is the early start, 1 the build, 2 and 3 the starts, 4 and 5 the outcomes.
    ASSERT_EQ(analytics.Events().size(), 6u);
    EXPECT_EQ(analytics.Events()[0].build, "");
    // With no build name set yet, the key is left out instead of being written with an empty
    // value.
    EXPECT_EQ(analytics.Events()[0].ToJsonLine(),
              "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"game\"}");
    EXPECT_EQ(analytics.Events()[4].status, ProgressionStatus::Complete);
    EXPECT_EQ(analytics.Events()[4].score, 340);
    EXPECT_FALSE(analytics.Events()[2].score.has_value());
    EXPECT_EQ(analytics.Build(), "2.5");
    LocalAnalyticsService later;  // a later launch appends
    later.AddProgressionEvent(ProgressionStatus::Start, "game");
    const std::string text = folder.Read("analytics.jsonl");
    // Six lines from the first service and one from the second. The new instance must append to
    // the existing file, and it doesn't inherit the build name, so its line ends without one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    const std::string last = "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"game\"}\n";
    // Must hold before the subtraction below: sizes are unsigned, so a text shorter than the
    // expected line would wrap round to a huge offset.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(LocalAnalyticsServiceTest, SettingsChooseTheFileOrNone) {
    TempDataFolder folder;
    LogCapture log;
    // The last setting turns the file off. Events are still collected in memory, and no file
    // appears in the data folder.
    LocalAnalyticsService quiet(LocalAnalyticsSettings{"analytics.jsonl", {}, false});
    ReportRound(quiet);
    EXPECT_EQ(quiet.Events().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));

    // The test doesn't create "sub" itself, so the line can be read back only if the service makes
    // the missing folder.
    LocalAnalyticsService elsewhere(LocalAnalyticsSettings{"events.jsonl", folder / "sub", true});
    elsewhere.ConfigureBuild("1.0");
    EXPECT_EQ(folder.Read("sub/events.jsonl"), "{\"event\":\"build\",\"build\":\"1.0\"}\n");
}

TEST_F(LocalAnalyticsServiceTest, ALineThatCannotBeWrittenIsLoggedAndTheEventKept) {
    TempDataFolder folder;
    // A directory under the file's name makes opening it for append fail without relying on access
    // rights.
    std::filesystem::create_directories(folder / "analytics.jsonl");
    LocalAnalyticsService analytics;
    LogCapture log;
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Analytics: cannot append to"));
    // The event is kept even though its line was lost, so a failed write costs only the file entry
    // and the caller sees no exception.
    EXPECT_EQ(analytics.Events().size(), 1u);
}

}  // namespace
