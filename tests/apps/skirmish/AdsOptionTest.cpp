// --ads on play and sim: the ads substitute's settings, each key and value checked by name before
// anything runs; the data folder's ads.json uses the same keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::ProgramRun;
using Engine::Testing::RunShell;

// The order of the redirections matters: stderr first takes the place of the captured stdout, then
// stdout goes to /dev/null, so the run's out holds the error text alone.
ProgramRun StderrOf(const std::string& arguments) {
    return RunShell(std::string(SKIRMISH_PROGRAM) + " " + arguments + " 2>&1 >/dev/null");
}

TEST(AdsOption, AnUnknownKeyOrABadValueIsAUsageErrorNamingIt) {
    struct Case {
        const char* ads;
        const char* problem;
    };
    // In the third case adLength=5 is good and comes first, so the error must name canSkip, the
    // setting at fault.
    const Case cases[] = {
        {"fill=1", "--ads: unknown ads setting 'fill'"},
        {"fillRate=1.5", "--ads: ads setting fillRate needs a number from 0 to 1"},
        {"adLength=5,canSkip=maybe", "--ads: ads setting canSkip needs true or false"},
        {"initFailure=late",
         "--ads: ads setting initFailure needs none, unknown, internal, invalidArgument or adBlocker"},
        {"adLength", "--ads: ads setting 'adLength' needs the form key=value"},
    };
    for (const char* command : {"sim", "play"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + " --ads " + c.ads);
            // --rounds 1 and --frames 1 keep a run that wrongly goes ahead short.
            const std::string extra = std::string(command) == "sim" ? " --rounds 1 --max-round-seconds 1"
                                                                    : " --offscreen --frames 1 --no-audio";
            const ProgramRun run = StderrOf(std::string(command) + extra + " --ads " + c.ads);
            EXPECT_EQ(run.exitCode, 2);
            // The whole of stderr is compared, so any extra output fails too. For sim with fill=1
            // it is: skirmish sim: --ads: unknown ads setting 'fill' (try 'skirmish sim --help').
            EXPECT_EQ(run.out, "skirmish " + std::string(command) + ": " + c.problem + " (try 'skirmish " +
                                   command + " --help')\n");
        }
    }
}

// Both runs share the seed and the round count, so the ads settings are the one difference that
// could change the JSON.
TEST(AdsOption, GoodSettingsLeaveTheRoundsAsTheyWere) {
    const std::string plain =
        RunShell(std::string(SKIRMISH_PROGRAM) + " sim --rounds 2 --seed 3 --json 2>/dev/null").out;
    const std::string withAds =
        RunShell(std::string(SKIRMISH_PROGRAM) +
                 " sim --rounds 2 --seed 3 --json --ads fillRate=0.5,adLength=2,canSkip=false 2>/dev/null")
            .out;
    // Two runs that both printed nothing would compare equal below.
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(withAds, plain);
}

TEST(AdsOption, AProblemInTheDataFoldersFileIsLogged) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skirmish-ads-option-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(folder / "ads.json") << R"({"fillRate": 7})";
    const ProgramRun run = StderrOf("sim --rounds 1 --seed 3 --data-dir '" + folder.string() + "'");
    // Removed before the expectations, so a failed one leaves no folder behind.
    std::filesystem::remove_all(folder);
    // A bad value in the file is logged and the run goes on, whereas the same kind of mistake in
    // --ads ends with exit code 2.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("ads settings: " + (folder / "ads.json").string() +
                           ": ads setting fillRate needs a number from 0 to 1"),
              std::string::npos)
        << run.out;
}

}  // namespace
