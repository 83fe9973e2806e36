// The --device option of play and sim, run as the real program: listed in the help, bad values
// refused as every usage error is, and simulated rounds the same on every device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::RunProgram;
using Engine::Testing::RunShell;
using ::testing::HasSubstr;
using ::testing::Not;

/// stderr only (stdout dropped) and the exit code.
Engine::Testing::ProgramRun RunForErrors(const std::string& arguments) {
    // The order of the redirections matters: stderr is first pointed at the captured stdout, then
    // stdout alone goes to /dev/null. The other way round both would be dropped.
    return RunShell(std::string(SKIRMISH_PROGRAM) + " " + arguments + " 2>&1 >/dev/null");
}

TEST(DeviceOption, BothCommandsListItAndRefuseAnythingButTheThreeDevices) {
    for (const std::string command : {"play", "sim"}) {
        SCOPED_TRACE(command);
        const auto help = RunProgram(command + " --help");
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_THAT(help.out, HasSubstr("--device KIND"));
        // The two commands have different defaults, android for play and desktop for sim, so the
        // expected text depends on the command.
        EXPECT_THAT(help.out, HasSubstr(command == "play" ? "android (default" : "desktop (default"));
        // No value, an unknown word, a known name in the wrong case and an empty value. The shell
        // turns '' into an empty argument, which is not the same as leaving the argument out.
        for (const char* bad : {"--device", "--device phone", "--device Android", "--device ''"}) {
            SCOPED_TRACE(bad);
            const auto run = RunForErrors(command + " " + bad);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "skirmish " + command +
                                   ": --device needs android, ios or desktop (try 'skirmish " + command +
                                   " --help')\n");
        }
    }
}

TEST(DeviceOption, PlayHelpSaysWhatTheEditorKeysDo) {
    const auto help = RunProgram("play --help");
    EXPECT_THAT(help.out, HasSubstr("R restarts the round, Q leaves it and"));
    EXPECT_THAT(help.out, HasSubstr("U skips to the next level"));
    EXPECT_THAT(help.out, Not(HasSubstr("character")));
}

// Takes the run without the option as the reference and compares the whole stdout, so a single
// differing byte fails.
TEST(DeviceOption, SimulatedRoundsAreTheSameOnEveryDevice) {
    const std::string rounds = "sim --rounds 4 --seed 7 --json --quiet";
    const auto byDefault = RunProgram(rounds);
    ASSERT_EQ(byDefault.exitCode, 0);
    // Makes sure the reference run got as far as its summary; otherwise two equally cut-off
    // outputs could pass as the same.
    ASSERT_THAT(byDefault.out, HasSubstr("\"summary\":true"));
    for (const char* device : {"android", "ios", "desktop"}) {
        SCOPED_TRACE(device);
        const auto run = RunProgram(rounds + " --device " + device);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, byDefault.out);
    }
}

}  // namespace
