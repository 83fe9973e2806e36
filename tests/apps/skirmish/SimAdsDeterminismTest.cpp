// sim with the ads substitute filling nothing or everything: the same seed prints the same rounds
// and logs the same ads lines twice, and the fills (drawn from their own generator) leave the
// rounds alone until an ad is ready.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::RunShell;

struct SimRun {
    std::string rounds;  // stdout
    std::string adsLog;  // the scene's ads lines of stderr, in order
};

SimRun Sim(const std::string& fillRate) {
    const std::string command = std::string(SKIRMISH_PROGRAM) +
                                " sim --rounds 3 --seed 5 --json --verbose --ads fillRate=" + fillRate;
    SimRun run;
    run.rounds = RunShell(command + " 2>/dev/null").out;
    // The provider logs with its scene object as context: " (Ads)".
    std::istringstream err(RunShell(command + " 2>&1 >/dev/null").out);
    for (std::string line; std::getline(err, line);)
        if (line.size() > 6 && line.compare(line.size() - 6, 6, " (Ads)") == 0) run.adsLog += line + "\n";
    return run;
}

TEST(SimAdsDeterminism, NoFillAndFullFillEachRepeatForTheSameSeed) {
    // The main menu asks for the banner at every show: twice at launch, then once after each of the
    // three rounds is left; once the banner has loaded, each of those routines ends showing it.
    const std::string start =
        "[info] Waiting for initialize ads skirmish-android (Ads)\n"
        "[info] Waiting for load banner banner (Ads)\n"
        "[info] Waiting for show banner banner (Ads)\n"
        "[info] Waiting for show banner banner (Ads)\n"
        "[info] VantuSorbo : Nexo Ads initialization complete. (Ads)\n";
    // The first interstitial asked for finds no ad loaded yet, whatever the fill.
    const std::string notReady = "[info] Interstitial ad provider not ready (Ads)\n";
    const std::string show = "[info] Waiting for show banner banner (Ads)\n";
    const std::string ready = "[info] VantuSorbo : Banner ready (Ads)\n";
    struct Case {
        const char* fillRate;
        std::string log;
    };
    const Case cases[] = {
        {"0", start + "[info] VantuSorbo : Banner Error: no banner to show for banner (Ads)\n" + show +
                  notReady + show + show},
        {"1", start + "[info] VantuSorbo : Banner Loaded (Ads)\n" + ready + ready + show + ready + notReady +
                  show + ready + show + ready},
    };
    std::string rounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("fillRate=") + c.fillRate);
        const SimRun first = Sim(c.fillRate);
        const SimRun second = Sim(c.fillRate);
        EXPECT_FALSE(first.rounds.empty());
        EXPECT_EQ(second.rounds, first.rounds);
        EXPECT_EQ(second.adsLog, first.adsLog);
        EXPECT_EQ(first.adsLog, c.log);
        if (rounds.empty()) rounds = first.rounds;
        // These three rounds offer no video and show no ad with either fill.
        EXPECT_EQ(first.rounds, rounds) << "the fills alone change nothing in the rounds";
    }
}

}  // namespace
