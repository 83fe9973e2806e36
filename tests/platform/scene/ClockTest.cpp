/*
 * Checks where the clock takes its tick count from: the system's monotonic count, or a source put
 * in its place while a Runtime exists. A scoped override installs a source on construction and
 * brings back the previous one on destruction, so overrides nest. The source goes away with its
 * run, and without a run the clock reads the system count and refuses a new source.
 */
#include "platform/scene/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

// The clock's source belongs to a run: every case has one.
class ClockTest : public ::testing::Test {
protected:
    Runtime run;
};

TEST_F(ClockTest, OverrideSuppliesTheTicks) {
    int64_t now = 1000;
    ScopedClockOverride scoped([&now] { return now; });
    EXPECT_EQ(Clock::TickCountMs(), 1000);
    now = -5;
    EXPECT_EQ(Clock::TickCountMs(), -5);
    // A value above 32 bits must come through without being cut.
    now = int64_t{1} << 40;
    EXPECT_EQ(Clock::TickCountMs(), int64_t{1} << 40);
}

// The system source is bracketed by two direct reads, so it must fall between them.
void ExpectSystemSource() {
    const int64_t before = Clock::SystemTickCountMs();
    const int64_t tick = Clock::TickCountMs();
    const int64_t after = Clock::SystemTickCountMs();
    EXPECT_LE(before, tick);
    EXPECT_LE(tick, after);
}

TEST_F(ClockTest, DefaultSourceIsTheMonotonicSystemCount) {
    ExpectSystemSource();
    int64_t previous = Clock::TickCountMs();
    for (int i = 0; i < 1000; ++i) {
        const int64_t tick = Clock::TickCountMs();
        // Equal neighbours are allowed, since many reads fall within one millisecond.
        ASSERT_GE(tick, previous);
        previous = tick;
    }
}

TEST_F(ClockTest, ScopedOverridesNestAndRestore) {
    {
        ScopedClockOverride outer([] { return int64_t{10}; });
        {
            ScopedClockOverride inner([] { return int64_t{20}; });
            EXPECT_EQ(Clock::TickCountMs(), 20);
        }
        EXPECT_EQ(Clock::TickCountMs(), 10);
    }
    ExpectSystemSource();
}

TEST_F(ClockTest, SettingAnEmptySourceRestoresTheSystemCount) {
    Clock::SetSource([] { return int64_t{-1}; });
    EXPECT_EQ(Clock::TickCountMs(), -1);
    Clock::SetSource({});
    ExpectSystemSource();
}

// These cases do without the fixture, because its Runtime member would put a run in place.
TEST(ClockOutsideARunTest, ReadsTheSystemCountAndRefusesAnOverride) {
    ASSERT_EQ(Runtime::Current(), nullptr);
    ExpectSystemSource();
    EXPECT_THROW(Clock::SetSource([] { return int64_t{1}; }), std::logic_error);
    EXPECT_THROW(ScopedClockOverride([] { return int64_t{1}; }), std::logic_error);
}

TEST(ClockOutsideARunTest, AnOverrideOutlivingItsRunHasNothingToRestore) {
    auto run = std::make_unique<Runtime>();
    // The override is held by pointer so that the test can end the run first and the override
    // after it.
    auto scoped = std::make_unique<ScopedClockOverride>([] { return int64_t{5}; });
    EXPECT_EQ(Clock::TickCountMs(), 5);
    run.reset();
    ExpectSystemSource();
    scoped.reset();  // its run is gone: nothing is written anywhere
    // A new run must start on the system count and not inherit the old override.
    Runtime next;
    ExpectSystemSource();
}

}  // namespace
}  // namespace Engine
