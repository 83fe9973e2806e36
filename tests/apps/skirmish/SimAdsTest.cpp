// sim asking the publisher facade for ads as the screens do: the revive offer's rewarded video,
// the interstitial on leaving a result, and the autopilot watching or skipping what shows.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using Engine::Testing::RunProgram;
using Engine::Testing::RunShell;
constexpr auto Lines = Engine::Testing::JsonLines;

struct Rounds {
    int exitCode = 0;
    std::vector<nlohmann::ordered_json> rounds;
    nlohmann::ordered_json summary;
};

Rounds Sim(int rounds, int seed, const std::string& ads) {
    const auto run = RunProgram("sim --rounds " + std::to_string(rounds) + " --seed " + std::to_string(seed) +
                                " --json --quiet" + (ads.empty() ? "" : " --ads " + ads));
    Rounds r;
    r.exitCode = run.exitCode;
    auto lines = Lines(run.out);
    if (lines.empty()) return r;
    r.summary = lines.back();
    lines.pop_back();
    r.rounds = std::move(lines);
    return r;
}

/// Rounds per outcome, as the summary should count them.
std::map<std::string, int> Count(const std::vector<nlohmann::ordered_json>& rounds, const char* field) {
    std::map<std::string, int> counts;
    for (const auto& r : rounds) ++counts[r[field].get<std::string>()];
    return counts;
}

void ExpectSummaryCounts(const Rounds& run) {
    for (const char* field : {"rewarded", "interstitial"}) {
        SCOPED_TRACE(field);
        const auto counts = Count(run.rounds, field);
        ASSERT_TRUE(run.summary[field].is_object()) << run.summary.dump();
        for (const auto& [name, count] : run.summary[field].items()) {
            const auto it = counts.find(name);
            EXPECT_EQ(count.get<int>(), it == counts.end() ? 0 : it->second) << name;
        }
        for (const auto& [name, count] : counts) EXPECT_TRUE(run.summary[field].contains(name)) << name;
    }
}

TEST(SimAds, WithoutFillsNoVideoIsOfferedNoAdShowsAndNobodyIsRevived) {
    // Seed 5: two revivable falls in twelve rounds.
    const Rounds run = Sim(12, 5, "fillRate=0");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.rounds.size(), 12u);
    int unavailable = 0;
    for (const auto& r : run.rounds) {
        SCOPED_TRACE(r.dump());
        EXPECT_FALSE(r["revived"].get<bool>());
        const std::string rewarded = r["rewarded"];
        EXPECT_TRUE(rewarded == "none" || rewarded == "unavailable");
        unavailable += rewarded == "unavailable";
        EXPECT_EQ(r["interstitial"], "none");
    }
    EXPECT_EQ(unavailable, 2) << "each fall with a revive allowed found no video";
    ExpectSummaryCounts(run);
}

TEST(SimAds, WatchedVideosReviveAndSkippedOnesDoNot) {
    // One revive per run of the program, and most falls end the team's round: seeds that fall
    // with a revive allowed once a video is loaded (the first ask starts the load).
    std::map<std::string, int> rewarded, interstitial;
    for (int seed : {1, 13, 30}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Rounds run = Sim(12, seed, "fillRate=1");
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.rounds.size(), 12u);
        int revives = 0;
        for (const auto& r : run.rounds) {
            SCOPED_TRACE(r.dump());
            const std::string outcome = r["rewarded"];
            ++rewarded[outcome];
            ++interstitial[r["interstitial"].get<std::string>()];
            EXPECT_EQ(r["revived"].get<bool>(), outcome == "watched")
                << "a revive comes from a watched video only";
            EXPECT_NE(outcome, "unanswered");
            EXPECT_NE(r["interstitial"], "unanswered");
            revives += r["revived"].get<bool>();
        }
        EXPECT_LE(revives, 1);
        ExpectSummaryCounts(run);
    }
    EXPECT_GT(rewarded["watched"], 0);
    EXPECT_GT(rewarded["skipped"], 0);
    EXPECT_GT(rewarded["declined"], 0) << "the offer is taken one time in two";
    EXPECT_GT(interstitial["watched"], 0);
    EXPECT_GT(interstitial["skipped"], 0);
}

TEST(SimAds, AVideoOutlastingTheOffersCountdownStillRevives) {
    // The game's maxReviveDuration is 5 s of real time; this video plays 8. Seed 13 watches one.
    const Rounds run = Sim(12, 13, "adLength=8");
    ASSERT_EQ(run.exitCode, 0);
    int watched = 0;
    for (const auto& r : run.rounds) {
        EXPECT_EQ(r["revived"].get<bool>(), r["rewarded"] == "watched") << r.dump();
        watched += r["rewarded"] == "watched";
    }
    EXPECT_EQ(watched, 1);
}

TEST(SimAds, AdsWithoutASkipControlAreNeverSkipped) {
    std::map<std::string, int> rewarded, interstitial;
    for (int seed : {1, 13, 29, 30}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Rounds run = Sim(12, seed, "canSkip=false");
        ASSERT_EQ(run.exitCode, 0);
        for (const auto& r : run.rounds) {
            ++rewarded[r["rewarded"].get<std::string>()];
            ++interstitial[r["interstitial"].get<std::string>()];
            EXPECT_EQ(r["revived"].get<bool>(), r["rewarded"] == "watched") << r.dump();
        }
    }
    EXPECT_EQ(rewarded["skipped"], 0);
    EXPECT_EQ(interstitial["skipped"], 0);
    EXPECT_GT(rewarded["watched"], 0);
    EXPECT_GT(interstitial["watched"], 0);
}

/// A run's stdout and stderr in the order written (the round lines are flushed one by one).
struct Block {
    nlohmann::ordered_json round;
    bool asked = false;     // the facade went for an interstitial on leaving this round
    bool notReady = false;  // ...and found none ready
};

std::vector<Block> VerboseRun(const std::string& arguments) {
    const auto run = RunShell(std::string(SKIRMISH_PROGRAM) + " " + arguments + " --json --verbose 2>&1");
    std::vector<Block> blocks(1);
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"round\"", 0) == 0) {
            blocks.back().round = nlohmann::ordered_json::parse(line);
            blocks.emplace_back();
        } else if (line.find("Show interstitial") != std::string::npos) {
            blocks.back().asked = true;
        } else if (line.find("Interstitial ad provider not ready") != std::string::npos) {
            blocks.back().notReady = true;
        }
    }
    blocks.pop_back();  // the summary's
    return blocks;
}

TEST(SimAds, InterstitialsComeAtTheFrequencyRulesPaceAndEndBeforeTheNextRound) {
    // defs/VantuSorboDef.json: 90 s of game time since the last ad seen. Nothing reports finished
    // games to the facade, so the game count never opens one.
    constexpr double kDelay = 90.0;
    // Frames between a round's end and the next start, and the durations' rounding.
    constexpr double kSlack = 1.0;
    const auto blocks = VerboseRun("sim --rounds 12 --seed 11");
    ASSERT_EQ(blocks.size(), 12u);
    double sinceAd = 0;
    bool known = true;  // a watched rewarded video resets the clock somewhere inside its round
    int checkedAsked = 0, checkedNotAsked = 0, shown = 0;
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.round.dump());
        sinceAd += b.round["duration"].get<double>();
        if (b.round["rewarded"] == "watched") known = false;
        if (known && sinceAd >= kDelay + kSlack) {
            EXPECT_TRUE(b.asked) << sinceAd << " s since the last ad";
            ++checkedAsked;
        } else if (known && sinceAd < kDelay - kSlack) {
            EXPECT_FALSE(b.asked) << sinceAd << " s since the last ad";
            ++checkedNotAsked;
        }
        if (b.asked && !b.notReady) {
            // Played, and over (watched or skipped) before the next round's line.
            EXPECT_TRUE(b.round["interstitial"] == "watched" || b.round["interstitial"] == "skipped");
            ++shown;
        } else {
            EXPECT_EQ(b.round["interstitial"], "none");
        }
        if (b.asked) {
            sinceAd = 0;  // whatever the answer: a failed one restarts the delay too
            known = true;
        }
    }
    EXPECT_GE(checkedAsked, 2);
    EXPECT_GE(checkedNotAsked, 2);
    EXPECT_GE(shown, 1);
}

TEST(SimAds, TheSameSeedAndAdsPrintTheSameRounds) {
    // Seeds whose rounds offer videos and show interstitials, so the autopilot's choices count.
    for (const char* args : {"sim --rounds 12 --seed 7 --quiet",
                             "sim --rounds 12 --seed 1 --quiet --json --ads fillRate=0.5,adLength=2"}) {
        SCOPED_TRACE(args);
        const auto first = RunProgram(args);
        ASSERT_EQ(first.exitCode, 0);
        EXPECT_EQ(RunProgram(args).out, first.out);
        EXPECT_NE(first.out.find("rewarded"), std::string::npos);
        EXPECT_NE(first.out.find("interstitial"), std::string::npos);
    }
}

}  // namespace
