// The program stopped by SIGINT or SIGTERM, and sim's progress bar on a terminal, run as the real
// program in the background. No clock: the test waits for what the program writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::Testing::ChildProcess;
using ::testing::HasSubstr;

std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder)) entries.push_back(e.path());
    return entries;
}

struct StopCase {
    const char* name;
    std::vector<std::string> arguments;
    int signal;
    /// Written once the run is under way: the test sends the signal then.
    const char* waitFor;
    bool onStdout;
    /// The line that says so; with a count after it when total is above 0.
    const char* said;
    /// Rounds or frames the run was asked for: a run that ignored the flag would reach them.
    int total;
    /// play keeps a data folder (given here, away from the player's); sim makes a throw-away one.
    bool givenDataFolder;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunCleanlyAndDiesOfTheSignal) {
    const StopCase& c = GetParam();
    // The system's temporary folder of this run only, to see the throw-away data folder go.
    Engine::Testing::TempDataFolder temporary;
    Engine::Testing::TempDataFolder data;
    std::vector<std::string> arguments = c.arguments;
    if (c.givenDataFolder) arguments.insert(arguments.begin(), {"--data-dir", data.Path().string()});
    ChildProcess program(arguments, {"TMPDIR=" + temporary.Path().string()});
    ASSERT_TRUE(program.Started());
    const std::string waitFor = c.waitFor;
    ASSERT_TRUE(program.ReadUntil([&] {
        return (c.onStdout ? program.Out() : program.Err()).find(waitFor) != std::string::npos;
    })) << program.Err();
    program.Send(c.signal);
    const int status = program.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
        << "as a shell expects: status " << Engine::Testing::ShellStatus(status) << "\n"
        << program.Err();
    const size_t said = program.Err().find(c.said);
    ASSERT_NE(said, std::string::npos) << program.Err();
    if (c.total > 0) {
        const int done = std::atoi(program.Err().c_str() + said + std::string(c.said).size());
        EXPECT_LT(done, c.total) << "stopped at once, not after the run's end";
    }
    EXPECT_TRUE(Entries(temporary.Path()).empty()) << "left behind: " << Entries(temporary.Path()).front();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StopSignal,
    ::testing::Values(StopCase{"sim_SIGINT",
                               {"sim", "--rounds", "100000", "--seed", "7"},
                               SIGINT,
                               "\n",
                               true,
                               "skirmish sim: stopped by SIGINT after ",
                               100000,
                               false},
                      StopCase{"sim_SIGTERM",
                               {"sim", "--rounds", "100000", "--seed", "7", "--json"},
                               SIGTERM,
                               "\n",
                               true,
                               "skirmish sim: stopped by SIGTERM after ",
                               100000,
                               false},
                      StopCase{"sim_bench_SIGTERM",
                               {"sim", "--bench", "--seed", "1"},
                               SIGTERM,
                               "standard round",
                               false,
                               "skirmish sim: stopped by SIGTERM",
                               0,
                               false},
                      // Finite, so that a run that ignores the signal ends (and fails) on its own.
                      StopCase{"play_offscreen_SIGTERM",
                               {"-v", "play", "--offscreen", "--go", "--frames", "20000", "--no-audio"},
                               SIGTERM,
                               "Loaded scene",
                               false,
                               "skirmish play: stopped by SIGTERM after ",
                               20000,
                               true},
                      StopCase{"play_offscreen_SIGINT",
                               {"-v", "play", "--offscreen", "--frames", "20000"},
                               SIGINT,
                               "Loaded scene",
                               false,
                               "skirmish play: stopped by SIGINT after ",
                               20000,
                               true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

/// On a terminal the bar is drawn on the lines' terminal too; every line a player sees there is
/// whole: a round, the summary or a log line, never the rest of a bar before it.
TEST(ProgressBarOnATerminal, NeverSharesALineWithWhatIsWrittenAfterIt) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool logLines;
    };
    Engine::Testing::TempDataFolder scratch;
    scratch.Write("file", "a regular file");
    const Case cases[] = {
        {"rounds", {"sim", "--rounds", "3", "--seed", "7"}, false},
        // Every failed save writes an error line between the rounds.
        {"rounds and log lines",
         {"--data-dir", (scratch / "file" / "data").string(), "sim", "--rounds", "3", "--seed", "7"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess program(c.arguments, {}, /*terminal=*/true);
        ASSERT_TRUE(program.Started());
        program.Wait();
        const std::vector<std::string> lines = Engine::Testing::TerminalLines(program.Out());
        int rounds = 0, errors = 0;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            if (line.rfind("round ", 0) == 0) ++rounds;
            if (line.rfind("[error] ", 0) == 0) ++errors;
            EXPECT_TRUE(line.rfind("round ", 0) == 0 || line.rfind("3 rounds (seed 7)", 0) == 0 ||
                        line.rfind("[", 0) == 0 || line.rfind("skirmish sim: ", 0) == 0)
                << "a line that does not start as written";
            EXPECT_EQ(line.find("] 1/3"), std::string::npos);
            EXPECT_EQ(line.find("] 2/3"), std::string::npos);
            EXPECT_EQ(line.find("] 3/3"), std::string::npos) << "the finished bar is cleared too";
        }
        EXPECT_EQ(rounds, 3) << program.Out();
        EXPECT_EQ(errors > 0, c.logLines) << program.Out();
    }
}

}  // namespace
