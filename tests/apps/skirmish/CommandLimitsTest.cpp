// Command-line values of sim and levels have ranges: a value outside is a usage error (exit 2,
// what is wrong and where to read more on stderr) before anything runs; the ends still run.
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::JsonLines;
using Engine::Testing::ProgramRun;
using Engine::Testing::RunProgram;
using Engine::Testing::RunShell;

/// The program's stderr (stdout dropped) and exit code.
ProgramRun StderrOf(const std::string& arguments) {
    return RunShell(std::string(SKIRMISH_PROGRAM) + " " + arguments + " 2>&1 >/dev/null");
}

TEST(CommandLimits, AValueOutsideItsRangeIsAUsageError) {
    struct Case {
        const char* arguments;
        const char* error;  // the whole stderr
    };
    // --rounds 1 and a short timeout keep a run that wrongly goes ahead short.
    const Case cases[] = {
        {"levels --warmups -1",
         "skirmish levels: --warmups needs level indices from 0 to 2147483648, such as 0,0,1 (try 'skirmish "
         "levels --help')\n"},
        {"levels --warmups 0,2147483649",
         "skirmish levels: --warmups needs level indices from 0 to 2147483648, such as 0,0,1 (try 'skirmish "
         "levels --help')\n"},
        {"sim --rounds 1 --max-round-seconds 1 --level -1",
         "skirmish sim: --level needs a level index from 0 to 2147483648 (try 'skirmish sim --help')\n"},
        {"sim --rounds 1 --max-round-seconds 1 --level 2147483649",
         "skirmish sim: --level needs a level index from 0 to 2147483648 (try 'skirmish sim --help')\n"},
        {"sim --rounds 1 --max-round-seconds 1 --fps 1000000",
         "skirmish sim: --fps needs a whole number from 1 to 1000 (try 'skirmish sim --help')\n"},
        {"sim --rounds 1 --max-round-seconds 1 --fps 1001",
         "skirmish sim: --fps needs a whole number from 1 to 1000 (try 'skirmish sim --help')\n"},
        {"sim --rounds 1 --max-round-seconds 3601 --seed 1",
         "skirmish sim: --max-round-seconds needs a whole number from 1 to 3600 (try 'skirmish sim "
         "--help')\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = StderrOf(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, c.error);
    }
}

TEST(CommandLimits, TheEndsOfTheRangesRun) {
    const ProgramRun levels = RunProgram("levels --seed 3 --warmups 0,2147483648");
    ASSERT_EQ(levels.exitCode, 0);
    const auto lines = JsonLines(levels.out);
    ASSERT_EQ(lines.size(), 2u) << levels.out;
    EXPECT_EQ(lines[0]["levelIdx"], 0);
    EXPECT_EQ(lines[1]["levelIdx"], 2147483648LL);

    const ProgramRun sim = RunProgram(
        "sim --rounds 1 --seed 3 --level 2147483648 --fps 1000 --max-round-seconds 1 --json --quiet");
    ASSERT_EQ(sim.exitCode, 0);
    const auto rounds = JsonLines(sim.out);
    ASSERT_EQ(rounds.size(), 2u) << sim.out;
    EXPECT_EQ(rounds[0]["levelIdx"], 2147483648LL);
}

}  // namespace
