// The program's command line, run as the real program: the global options work after a
// command's name as before it, a word no command knows and a bad value are usage errors (exit 2,
// one line naming the option), and each command's help lists every option it takes.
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
using Engine::Testing::TempDataFolder;
using ::testing::HasSubstr;

struct ProgramOutput {
    int exitCode;
    std::string out;
    std::string err;
};

/// stdout and stderr kept apart; the stderr file is in scratch.
ProgramOutput RunSkirmish(const TempDataFolder& scratch, const std::string& arguments) {
    const std::filesystem::path errors = scratch / "stderr.txt";
    const auto run = RunShell(std::string(SKIRMISH_PROGRAM) + " " + arguments + " 2>" + errors.string());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {run.exitCode, run.out, text.str()};
}

bool HasFiles(const std::filesystem::path& folder) {
    return std::filesystem::is_directory(folder) && !std::filesystem::is_empty(folder);
}

TEST(CommandLine, AGlobalOptionAfterTheCommandWorksAsBeforeIt) {
    TempDataFolder scratch;
    const std::string assets = std::string("--assets ") + SKIRMISH_ASSETS_DIR;
    struct Case {
        const char* name;
        std::string global;   // put before the command's name, then after its options
        std::string command;  // the command and its own options
        bool information;     // the log's information lines show
        bool keepsData;       // the run saves into the --data-dir folder
    };
    const std::string data = "--data-dir " + (scratch / "data").string();
    const Case cases[] = {
        {"sim --data-dir", data, "sim --rounds 2 --seed 7 --json", false, true},
        {"sim -v", "-v", "sim --rounds 1 --seed 3 --max-round-seconds 1 --json", true, false},
        {"levels --verbose", "--verbose", "levels --seed 3 --warmups 0,1", true, false},
        {"levels --data-dir", data, "levels --seed 3", false, true},
        {"play --data-dir -v", data + " -v", "play --offscreen --frames 3 --no-audio --seed 5", true, true},
        {"check --data-dir --verbose", data + " --verbose", "check " + assets, false, false},
        // Each command that takes them defines these; before its name they reach it the same.
        {"levels --seed", "--seed 3", "levels --warmups 0,1", false, false},
        {"sim --seed --device", "--seed 7 --device ios", "sim --rounds 2 --json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(scratch / "data");
        const ProgramOutput before = RunSkirmish(scratch, c.global + " " + c.command);
        EXPECT_EQ(before.exitCode, 0) << before.err;
        EXPECT_EQ(HasFiles(scratch / "data"), c.keepsData);
        std::filesystem::remove_all(scratch / "data");
        const ProgramOutput after = RunSkirmish(scratch, c.command + " " + c.global);
        EXPECT_EQ(after.exitCode, 0) << after.err;
        EXPECT_EQ(after.out, before.out);
        EXPECT_EQ(HasFiles(scratch / "data"), c.keepsData);
        for (const ProgramOutput* run : {&before, &after})
            EXPECT_EQ(run->err.find("[info] ") != std::string::npos, c.information) << run->err;
    }
}

TEST(CommandLine, AnUnknownWordOrABadValueIsAUsageErrorNamingIt) {
    TempDataFolder scratch;
    struct Case {
        std::string arguments;
        const char* error;  // the whole stderr
    };
    // --rounds 1 and a short timeout keep a run that wrongly goes ahead short.
    const std::string sim = "sim --rounds 1 --max-round-seconds 1 --seed 1";
    const Case cases[] = {
        // Unknown words, also after a global option that follows the command's name.
        {sim + " --verbose --bogus", "skirmish sim: unknown option '--bogus' (try 'skirmish sim --help')\n"},
        {"check -v --nope", "skirmish check: unknown option '--nope' (try 'skirmish check --help')\n"},
        {sim + " --json=3", "skirmish sim: --json takes no value (try 'skirmish sim --help')\n"},
        {"--verbose=yes levels", "skirmish: --verbose takes no value (try 'skirmish --help')\n"},
        {"--bogus check", "skirmish check: unknown option '--bogus' (try 'skirmish check --help')\n"},
        {"levels --data-dir " + (scratch / "d").string() + " --frames 3",
         "skirmish levels: unknown option '--frames' (try 'skirmish levels --help')\n"},
        // Bad values of a global option given after the command's name.
        {sim + " --data-dir ''", "skirmish sim: --data-dir needs a folder (try 'skirmish sim --help')\n"},
        {"levels --seed 1 --data-dir",
         "skirmish levels: --data-dir needs a folder (try 'skirmish levels --help')\n"},
        {"sim -v --rounds x",
         "skirmish sim: --rounds needs a whole number above 0 (try 'skirmish sim --help')\n"},
        {"play --verbose --frames 0",
         "skirmish play: --frames needs a count above 0 (try 'skirmish play --help')\n"},
        // --seed and --device before the name of a command, which refuses them as after it.
        {"--seed x levels", "skirmish levels: --seed needs a whole number (try 'skirmish levels --help')\n"},
        {"--device phone " + sim,
         "skirmish sim: --device needs android, ios or desktop (try 'skirmish sim --help')\n"},
        {"--seed 3 check", "skirmish check: unknown option '--seed' (try 'skirmish check --help')\n"},
        {"--device ios levels",
         "skirmish levels: unknown option '--device' (try 'skirmish levels --help')\n"},
        // Before any command.
        {"--data-dir ''", "skirmish: --data-dir needs a folder (try 'skirmish --help')\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramOutput run = RunSkirmish(scratch, c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, EachCommandsHelpListsEveryOptionItTakes) {
    TempDataFolder scratch;
    struct Case {
        const char* command;
        std::vector<const char*> options;
    };
    // The global options are in every command's help, as is -h, --help.
    const std::vector<const char*> global = {"--assets DIR", "--data-dir DIR", "--verbose", "-h, --help"};
    const Case cases[] = {
        {"play",
         {"--window WxH", "--editor", "--device KIND", "--seed S", "--script FILE", "--go", "--offscreen",
          "--frames N", "--screenshot FILE", "--bench-draw N", "--no-audio", "--no-overlay"}},
        {"sim",
         {"--rounds N", "--seed S", "--level L", "--fps F", "--max-round-seconds T", "--device KIND",
          "--json", "--quiet", "--bench"}},
        {"levels", {"--seed S", "--warmups LIST"}},
        {"check", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Also after a global option that follows the command's name.
        for (const std::string& arguments :
             {std::string(c.command) + " --help", std::string(c.command) + " -v -h"}) {
            const ProgramOutput help = RunSkirmish(scratch, arguments);
            EXPECT_EQ(help.exitCode, 0) << arguments;
            for (const char* option : c.options) EXPECT_THAT(help.out, HasSubstr(option)) << arguments;
            for (const char* option : global) EXPECT_THAT(help.out, HasSubstr(option)) << arguments;
        }
    }
}

}  // namespace
