// The log's minimum level and sink decide which entries are written, and Enabled tells a caller
// beforehand whether an entry of a level would be.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using Engine::Log;
using Engine::LogLevel;

/// Puts the default minimum level back (tests may run in any order).
struct MinimumLevel {
    explicit MinimumLevel(LogLevel level) { Log::SetMinimumLevel(level); }
    ~MinimumLevel() { Log::SetMinimumLevel(LogLevel::Info); }
};

TEST(LogLevels, EnabledSaysWhichLevelsReachTheSinkAndWriteKeepsToIt) {
    struct Case {
        LogLevel minimum;
        bool info, warning, error;
    };
    const Case cases[] = {{LogLevel::Info, true, true, true},
                          {LogLevel::Warning, false, true, true},
                          {LogLevel::Error, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("minimum " + std::string(Engine::LogLevelName(c.minimum)));
        Engine::LogCapture capture;
        const MinimumLevel minimum(c.minimum);
        EXPECT_EQ(Log::Enabled(LogLevel::Info), c.info);
        EXPECT_EQ(Log::Enabled(LogLevel::Warning), c.warning);
        EXPECT_EQ(Log::Enabled(LogLevel::Error), c.error);
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(capture.Count(LogLevel::Info), c.info ? 1u : 0u);
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warning ? 1u : 0u);
        EXPECT_EQ(capture.Count(LogLevel::Error), c.error ? 1u : 0u);
    }
}

TEST(LogLevels, NothingIsEnabledWithoutASink) {
    const MinimumLevel minimum(LogLevel::Info);
    const Log::Sink previous = Log::SetSink({});
    const bool enabled = Log::Enabled(LogLevel::Error);
    Log::SetSink(previous);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(Log::Enabled(LogLevel::Error)) << "the sink is back";
}

}  // namespace
