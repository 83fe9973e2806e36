// The program in surroundings that do not cooperate, run as the real program: a data folder that
// cannot be written, a screenshot that could not be saved, no display, a script with raw bytes,
// the log's information lines behind --verbose. Each is told at the start, before any frame.
// Tests run as root here, so the unwritable folders are ones that fail for root too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::Testing::RunShell;
using ::testing::HasSubstr;
using ::testing::Not;

// Keeping the two streams in separate strings lets a test parse out as JSON lines while it counts
// warnings in err.
struct ProgramOutput {
    int exitCode;
    std::string out;
    std::string err;
};

/// The program with arguments (a shell command line) and environment assignments before it,
/// stdout and stderr kept apart.
ProgramOutput RunProgramAndErrors(const Engine::Testing::TempDataFolder& scratch,
                                  const std::string& arguments, const std::string& environment = "") {
    // The error stream goes to a file inside the test's own folder, so scratch itself must be
    // writable even when the data folder under test is not. Each run truncates the same file, so
    // the text returned belongs to the latest run alone.
    const std::filesystem::path errors = scratch / "stderr.txt";
    // The environment text comes first on the command line, so it may be plain assignments or a
    // whole "env -u NAME" prefix, as the no-display case uses. Nothing is quoted: a path with a
    // space in it would be split by the shell.
    const auto run =
        RunShell(environment + " " + SKIRMISH_PROGRAM + " " + arguments + " 2>" + errors.string());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {run.exitCode, run.out, text.str()};
}

// Counts matches that do not overlap, since each search resumes after the end of the last match:
// "aa" is found once in "aaa". The part must not be empty, because the position would then stay
// put and the loop would not end.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A closing newline adds no empty line at the end, and empty text gives an empty vector.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(UnwritableDataFolder, SimSaysSoOnceAtTheStartPlaysTheRoundsAndFails) {
    Engine::Testing::TempDataFolder scratch;
    // A regular file used as a folder in a path fails for root as well, because it is the kind of
    // file that stops the path and not its permissions.
    scratch.Write("file", "a regular file");
    struct Case {
        const char* name;
        std::string folder;
    };
    const Case cases[] = {
        {"a path through a regular file", (scratch / "file" / "data").string()},
        {"under /proc", "/proc/skirmish-test/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramOutput run =
            RunProgramAndErrors(scratch, "--data-dir " + c.folder + " sim --rounds 2 --seed 7 --json");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // Two rounds give three JSON lines, one more than the rounds asked for, so the output is
        // complete although the exit code is 1.
        EXPECT_EQ(Engine::Testing::JsonLines(run.out).size(), 3u) << "the rounds are still played";
        const std::string said =
            "skirmish sim: cannot write the data folder " + c.folder + ": progress will not be kept";
        EXPECT_EQ(Count(run.err, said), 1u) << run.err;
        // With a start position of 0, rfind can match at the very beginning or not at all, which
        // makes this a prefix test. Together with the count above it proves that the warning comes
        // first and is not repeated when the rounds end.
        EXPECT_EQ(run.err.rfind(said, 0), 0u) << "the first line of the run:\n" << run.err;
    }
    // The same run into a folder that can be written: nothing said, success.
    const ProgramOutput fine = RunProgramAndErrors(
        scratch, "--data-dir " + (scratch / "fine").string() + " sim --rounds 2 --seed 7 --json");
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    EXPECT_THAT(fine.err, Not(HasSubstr("cannot write")));
    EXPECT_TRUE(std::filesystem::exists(scratch / "fine" / "SavedData.json"));
}

TEST(UnwritableDataFolder, PlayWarnsInItsLogAndGoesOn) {
    Engine::Testing::TempDataFolder scratch;
    scratch.Write("file", "a regular file");
    // Both elements must have the same type for the list to be deduced, hence the explicit
    // std::string around the second. The list lives as long as the loop, so the reference stays
    // valid.
    for (const std::string& folder :
         {(scratch / "file" / "data").string(), std::string("/proc/skirmish-test")}) {
        SCOPED_TRACE(folder);
        const ProgramOutput run =
            RunProgramAndErrors(scratch, "--data-dir " + folder + " play --offscreen --frames 5 --no-audio");
        // The same condition that makes sim exit with 1 leaves play successful: here it is a
        // warning, not a failure.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Count(run.err,
                        "[warning] cannot write the data folder " + folder + ": progress will not be kept"),
                  1u)
            << run.err;
    }
}

/// What play must refuse before it loads anything: the data folder stays empty.
TEST(PlayChecksFirst, WhatWouldFailLaterFailsBeforeTheSceneIsLoaded) {
    Engine::Testing::TempDataFolder scratch;
    scratch.Write("file", "a regular file");
    scratch.Write("escape.txt", "0.5 down 10 10\n1.0 jump\x1b[2J\n");
    const std::string data = "--data-dir " + (scratch / "data").string();
    struct Case {
        const char* name;
        std::string environment;
        std::string arguments;
        // The text expected somewhere in the error stream. For the script case it holds a
        // backslash, an x and two digits in place of the single escape byte.
        std::string said;
    };
    const Case cases[] = {
        {"a screenshot into a missing folder", "",
         "play --offscreen --frames 600 --screenshot " + (scratch / "missing" / "shot.png").string(),
         (scratch / "missing" / "shot.png").string() + ": cannot write the file (No such file or directory)"},
        {"a screenshot through a regular file", "",
         "play --offscreen --frames 600 --screenshot " + (scratch / "file" / "shot.png").string(),
         (scratch / "file" / "shot.png").string() + ": cannot write the file (Not a directory)"},
        {"a screenshot where a folder is", "",
         "play --offscreen --frames 600 --screenshot " + scratch.Path().string(),
         scratch.Path().string() + ": cannot write the file (Is a directory)"},
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "play --frames 600",
         "skirmish play: no display to open a window on"},
        {"a script with an escape byte", "",
         "play --offscreen --frames 600 --script " + (scratch / "escape.txt").string(),
         "script line 2 '1.0 jump\\x1b[2J': unknown event 'jump\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the folder first ties the later check for SavedData.json to this case alone. On
        // the first pass there is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all(scratch / "data");
        const ProgramOutput run = RunProgramAndErrors(scratch, data + " " + c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr(c.said));
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no raw escape byte reaches the terminal";
        // The saved data file serves as the trace of a loaded scene: if a check moved behind the
        // loading, the exit code and message could still match, but this file would exist.
        EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "SavedData.json"))
            << "the scene was loaded (and its saved data written) before the failure was told";
    }
    // The counterpart with nothing wrong: the same kind of command succeeds and leaves its
    // picture, so the refusals above come from their surroundings and not from the options used.
    const ProgramOutput good = RunProgramAndErrors(
        scratch, data + " play --offscreen --frames 5 --screenshot " + (scratch / "shot.png").string());
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_TRUE(std::filesystem::exists(scratch / "shot.png"));
}

TEST(LogLevels, InformationLinesNeedVerboseAndVibrationsStayOutOfThem) {
    Engine::Testing::TempDataFolder scratch;
    struct Case {
        const char* name;
        std::string arguments;
        // Whether information lines are expected in this run.
        bool information;
    };
    // Both commands act as an android device, and play also starts a game with --go, so that the
    // vibration check below has runs to look at in which a phone is simulated.
    const std::string sim = "sim --rounds 2 --seed 7 --device android";
    const std::string play = "play --offscreen --go --frames 300 --seed 5 --device android --no-audio";
    const Case cases[] = {
        {"sim", sim, false},
        {"sim -v", "-v " + sim, true},
        {"play", play, false},
        {"play --verbose", "--verbose " + play, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run starts without saved data from the one before, so the quiet and the verbose run
        // of a command differ in the flag alone.
        std::filesystem::remove_all(scratch / "data");
        const ProgramOutput run =
            RunProgramAndErrors(scratch, "--data-dir " + (scratch / "data").string() + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = LinesOf(run.err);
        size_t information = 0, vibrations = 0;
        for (const std::string& line : lines) {
            // The tag counts at the start of a line only, so a message that merely quotes "[info]
            // " further on is not counted.
            if (line.rfind("[info] ", 0) == 0) ++information;
            // The shortened word matches "Vibrate", "Vibration" and "Vibrating" alike, anywhere in
            // the line and at whatever level it was logged.
            if (line.find("Vibrat") != std::string::npos) ++vibrations;
        }
        // This holds for the verbose runs too: the flag does not bring vibrations into the log.
        EXPECT_EQ(vibrations, 0u) << run.err;
        if (c.information) {
            // One known line is enough to prove the level is on, and it applies to sim as well,
            // which loads the same scene.
            EXPECT_THAT(run.err, HasSubstr("[info] Loaded scene scenes/Game.json"));
        } else {
            EXPECT_EQ(information, 0u) << run.err;
        }
    }
    // Warnings show without --verbose.
    const ProgramOutput warned =
        RunProgramAndErrors(scratch, "--data-dir /proc/skirmish-test play --offscreen --frames 2");
    EXPECT_THAT(warned.err, HasSubstr("[warning] cannot write the data folder"));
    // The help text is looked for on standard output, so plain RunShell is enough here.
    const auto help = RunShell(std::string(SKIRMISH_PROGRAM) + " --help");
    EXPECT_THAT(help.out, HasSubstr("-v, --verbose"));
}

}  // namespace
