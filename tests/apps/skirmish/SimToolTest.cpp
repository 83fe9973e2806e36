// The simulator, run as the real program: whole rounds played by the autopilot through the game
// scene, reproducible from the seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::RunProgram;
constexpr auto Lines = Engine::Testing::JsonLines;

TEST(SimTool, TwentyRoundsAreWonAndLostWithoutTimeoutsAndRepeatFromTheSeed) {
    const auto first = RunProgram("sim --rounds 20 --seed 7 --json --quiet");
    ASSERT_EQ(first.exitCode, 0);
    const auto lines = Lines(first.out);
    // Twenty rounds and the summary. The loop below indexes the first twenty, so a short output
    // must stop the test here.
    ASSERT_EQ(lines.size(), 21u) << first.out;
    int won = 0, lost = 0;
    // Tracks the saved level from 0: results of won, lost, won must show levelIdx 0, 1, 1, and the
    // round after them 2.
    int64_t expectedLevel = 0;
    for (size_t i = 0; i < 20; ++i) {
        const auto& r = lines[i];
        EXPECT_EQ(r["round"], static_cast<int>(i) + 1);
        // With timeouts ruled out here, the else branch below can take every result other than
        // "won" as a defeat.
        ASSERT_NE(r["result"], "timeout") << r.dump();
        EXPECT_EQ(r["levelIdx"], expectedLevel) << "a victory advances the saved level, a defeat replays it";
        EXPECT_GT(r["duration"].get<double>(), 1.0);
        EXPECT_GE(r["kills"].size(), 2u);
        EXPECT_FALSE(r["section"].get<std::string>().empty());
        if (r["result"] == "won") {
            ++won;
            ++expectedLevel;
            // With three teams or more the opponents can also fell each other, so a victory proves
            // a kill by team 0 only when there are exactly two.
            if (r["kills"].size() == 2) {
                EXPECT_GT(r["kills"][0].get<int>(), 0) << "two teams: every opponent fell to team 0";
            }
        } else {
            ++lost;
            EXPECT_EQ(r["playerHp"], 0) << "the player's team was wiped out";
        }
        // The test on i comes first because i - 1 would wrap around for the first round.
        if (i > 0 && lines[i - 1]["result"] == "lost") {
            EXPECT_EQ(r["seed"], lines[i - 1]["seed"]) << "a retry replays the level's seed";
        }
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
    const auto& summary = lines.back();
    EXPECT_EQ(summary["rounds"], 20);
    EXPECT_EQ(summary["won"], won);
    EXPECT_EQ(summary["lost"], lost);
    EXPECT_EQ(summary["timeouts"], 0);

    const auto second = RunProgram("sim --rounds 20 --seed 7 --json --quiet");
    // Compares the whole output as text, so even a difference in number formatting or member order
    // counts as a failure to repeat.
    EXPECT_EQ(second.out, first.out) << "the same seed plays the same rounds";
    const auto human = RunProgram("sim --rounds 3 --seed 7 --quiet");
    EXPECT_THAT(human.out, ::testing::HasSubstr("3 rounds (seed 7)"));
}

TEST(SimTool, StartsAtTheLevelAskedAndTimesOutUndecidedRounds) {
    // One second is too short to decide the round, which forces the timeout. The output is then
    // one round line and the summary, and both must report it.
    const auto run = RunProgram("sim --rounds 1 --seed 3 --level 12 --max-round-seconds 1 --json --quiet");
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["levelIdx"], 12);
    EXPECT_EQ(lines[0]["result"], "timeout");
    EXPECT_EQ(lines[1]["timeouts"], 1);
}

// Team sizes and the character count are fixed by the bench and compared exactly. Speed, time and
// memory depend on the machine, so they need only be above zero.
TEST(SimTool, TheBenchReportMeasuresTheStandardRoundAndTheStressArena) {
    const auto run = RunProgram("sim --bench --json --seed 1");
    ASSERT_EQ(run.exitCode, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const auto& report = lines[0];
    EXPECT_EQ(report["standardRound"]["teams"], 2);
    EXPECT_EQ(report["standardRound"]["teamSize"], 3);
    EXPECT_GT(report["standardRound"]["framesPerWallSecond"].get<double>(), 0.0);
    EXPECT_EQ(report["stress"]["characters"], 240);
    EXPECT_GT(report["warmupMedianMs"].get<double>(), 0.0);
    EXPECT_GT(report["peakResidentMb"].get<double>(), 0.0);
    // Zero allocations would be a valid result, so only the presence of a number is checked.
    EXPECT_TRUE(report["standardRound"]["allocationsPerFrame"].is_number());
    EXPECT_TRUE(report["stress"]["allocationsPerFrame"].is_number());
}

// Covers a count below the minimum, a missing value, a value that is no number, an unknown flag
// and a negative level. Exit code 2 keeps these apart from the 1 of a run that fails; asking for
// help is no error and gives 0.
TEST(SimTool, BadUsageExitsTwo) {
    for (const char* args :
         {"sim --rounds 0", "sim --rounds", "sim --fps x", "sim --bogus", "sim --level -1"})
        EXPECT_EQ(RunProgram(args).exitCode, 2) << args;
    EXPECT_EQ(RunProgram("sim --help").exitCode, 0);
}

}  // namespace
