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
    struct Case {
        const char* fillRate;
        const char* banner;  // how the banner's load ends
    };
    const Case cases[] = {
        {"0", "[info] VantuSorbo : Banner Error: no banner to show for banner (Ads)"},
        {"1", "[info] VantuSorbo : Banner Loaded (Ads)"},
    };
    std::string rounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("fillRate=") + c.fillRate);
        const SimRun first = Sim(c.fillRate);
        const SimRun second = Sim(c.fillRate);
        EXPECT_FALSE(first.rounds.empty());
        EXPECT_EQ(second.rounds, first.rounds);
        EXPECT_EQ(second.adsLog, first.adsLog);
        EXPECT_EQ(first.adsLog,
                  "[info] Waiting for initialize ads skirmish-android (Ads)\n"
                  "[info] Waiting for load banner banner (Ads)\n"
                  "[info] VantuSorbo : Nexo Ads initialization complete. (Ads)\n" +
                      std::string(c.banner) +
                      "\n"
                      // The first interstitial asked for finds no ad loaded yet, whatever the fill.
                      "[info] Interstitial ad provider not ready (Ads)\n");
        if (rounds.empty()) rounds = first.rounds;
        // These three rounds offer no video and show no ad with either fill.
        EXPECT_EQ(first.rounds, rounds) << "the fills alone change nothing in the rounds";
    }
}

}  // namespace
