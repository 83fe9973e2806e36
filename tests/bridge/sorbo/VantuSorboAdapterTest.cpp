// Where each facade operation goes: the ads controller and frequency manager, the cohort provider
// (its cohort kept in the preferences store), the analytics service; every request answered once,
// also when one of the adapter's references is missing.
#include "bridge/VantuSorboAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/bridge/sorbo/SorboBench.h"

namespace {

using Engine::LogLevel;
using Vantu::ISorbo;
using Vantu::SorboBridge::VantuSorboAdapter;
using Vantu::SorboBridge::Ads::AdResult;
using Vantu::SorboBridge::Testing::AdapterRefs;
using Vantu::SorboBridge::Testing::Ask;
using Vantu::SorboBridge::Testing::Bool;
using Vantu::SorboBridge::Testing::Into;
using Vantu::SorboBridge::Testing::Join;
using Vantu::SorboBridge::Testing::SorboBench;

// The key under which the adapter keeps the cohort, spelled out here so that the tests can read
// and write the store directly. With another key, a cohort stored earlier would no longer be
// found.
constexpr const char* kKey = "VantuSorboAdapter_Current_Cohort";

/// The frequency state before each case: 2 games counted and the last ad 10 s of game time ago.
constexpr int kGamesBefore = 2;
/// Games after a case: unchanged, one more counted, or 0 with the clock read again (an ad seen).
constexpr int kSeen = 0;

// The trailing fields have defaults, so a row lists just what it expects beyond them. Omitted
// fields are still compared: a row that names no errors asserts that there are none.
struct Case {
    const char* name;
    // The log is cleared after this step but the provider's calls are not, so a prepare that makes
    // the provider act has to clear b.provider->calls itself.
    std::function<void(SorboBench&)> prepare;  // may be empty
    /// Asks the adapter; the answer as text, "|" then what came once the ad (if any) ended.
    std::function<std::string(SorboBench&)> ask;
    const char* answer;
    std::vector<std::string> providerCalls = {};
    std::vector<std::string> progressions = {};
    std::vector<std::string> errors = {};
    std::vector<std::string> infos = {};  // the adapter's own information lines
    // The value kSeen also selects the clock check: the time of the last ad must then have moved,
    // and with another value it must be unchanged.
    int gamesAfter = kGamesBefore;
};

/// Asks for an ad with ask, then ends it with result on a later frame.
std::string EndAd(SorboBench& b, std::string& out, AdResult result) {
    // The bar goes in once the request has returned, so text to its left came during the call.
    // "cb(false)|" is a refusal at once, "|cb(true)" an answer when the ad ended.
    out += "|";
    b.world.Step();
    // Does nothing if the request never reached the provider, so refused requests can go through
    // the same helper.
    b.provider->End(result);
    return out;
}

std::string Rewarded(SorboBench& b, AdResult result) {
    // The callback holds a reference to this string, so it has to outlive the end of the ad, which
    // EndAd brings about before returning.
    std::string out;
    b.adapter->ShowRewardedVideo(Into(out), "revive");
    return EndAd(b, out, result);
}

std::string Interstitial(SorboBench& b, AdResult result) {
    std::string out;
    // The games counted when onComplete runs: the ad counts as seen only after it.
    b.adapter->ShowInterstitial(
        [&out, &b] { out += "done(games=" + std::to_string(b.frequencies->currentNoAdsGames) + ")"; });
    // The callback reads b.frequencies when it runs, so this helper needs a bench whose manager
    // still exists.
    return EndAd(b, out, result);
}

void AllowInterstitials(SorboBench& b) {
    // Three is the bench's maxNoAdsGames, the count at which an interstitial is due. The pointer
    // is null when a test has destroyed the manager and cleared it from the bench.
    if (b.frequencies) b.frequencies->currentNoAdsGames = 3;
}

const std::vector<Case>& Cases() {
    // The rows capture nothing and get their bench as an argument, so they do not depend on one
    // another or on their order.
    static const std::vector<Case> cases = {
        {"GetAbTests lists the control cohort first", nullptr,
         [](SorboBench& b) { return Join(b.adapter->GetAbTests()); }, "Control,A,B"},
        {"GetPlayerCohort returns the stored cohort", [](SorboBench& b) { b.prefs->values[kKey] = "B"; },
         [](SorboBench& b) { return b.adapter->GetPlayerCohort() + " stored " + b.prefs->values[kKey]; },
         "B stored B"},
        {"SetPlayerCohort stores the cohort", nullptr,
         [](SorboBench& b) {
             // Read back in two ways: from the store, to show the cohort was saved, and through
             // the adapter, to show it is in use at once.
             b.adapter->SetPlayerCohort("A");
             return b.prefs->values[kKey] + " " + b.adapter->GetPlayerCohort();
         },
         "A A"},
        {"IsRewardedVideoAvailable while the provider is ready", nullptr,
         Ask<SorboBench>(&ISorbo::IsRewardedVideoAvailable), "true"},
        {"IsRewardedVideoAvailable while it is not", [](SorboBench& b) { b.provider->rewardedReady = false; },
         Ask<SorboBench>(&ISorbo::IsRewardedVideoAvailable), "false"},
        {"a watched rewarded video answers true and counts as an ad seen",
         nullptr,
         [](SorboBench& b) { return Rewarded(b, AdResult::Finished); },
         "|cb(true)",
         {"ShowRewardedAd"},
         {},
         {},
         {},
         kSeen},
        {"a skipped rewarded video answers false and leaves the frequency alone",
         nullptr,
         [](SorboBench& b) { return Rewarded(b, AdResult::Skipped); },
         "|cb(false)",
         {"ShowRewardedAd"}},
        {"a failed rewarded video answers false",
         nullptr,
         [](SorboBench& b) { return Rewarded(b, AdResult::Failed); },
         "|cb(false)",
         {"ShowRewardedAd"}},
        {"a rewarded video not ready answers false at once",
         [](SorboBench& b) { b.provider->rewardedReady = false; },
         [](SorboBench& b) { return Rewarded(b, AdResult::Finished); }, "cb(false)|"},
        {"an interstitial too soon completes at once", nullptr,
         [](SorboBench& b) { return Interstitial(b, AdResult::Finished); }, "done(games=2)|"},
        {"an interstitial with ads off completes at once",
         [](SorboBench& b) {
             // With three games counted the frequency would allow the ad, so the flag that turns
             // ads off is what stops it.
             AllowInterstitials(b);
             b.ads->DebugSetPremium(true);
             // Turning ads off hides the banner, which the provider records. That call belongs to
             // the preparation, and the row expects none.
             b.provider->calls.clear();
         },
         [](SorboBench& b) { return Interstitial(b, AdResult::Finished); },
         "done(games=3)|",
         {},
         {},
         {},
         {},
         3},
        {"an allowed interstitial completes when it ends, then counts as seen",
         AllowInterstitials,
         [](SorboBench& b) { return Interstitial(b, AdResult::Skipped); },
         "|done(games=3)",
         {"ShowInterstitialAd"},
         {},
         {},
         {"Show interstitial"},
         kSeen},
        {"a failed interstitial also counts as seen",
         AllowInterstitials,
         [](SorboBench& b) { return Interstitial(b, AdResult::Failed); },
         "|done(games=3)",
         {"ShowInterstitialAd"},
         {},
         {},
         {"Show interstitial"},
         kSeen},
        {"an interstitial not ready completes at once and counts as seen",
         [](SorboBench& b) {
             // The frequency allows the ad and the provider has none. The request is still logged
             // as shown and sets the count back to 0, so the next interstitial has to wait again.
             AllowInterstitials(b);
             b.provider->interstitialReady = false;
         },
         [](SorboBench& b) { return Interstitial(b, AdResult::Finished); },
         "done(games=3)|",
         {},
         {},
         {},
         {"Show interstitial"},
         kSeen},
        {"OnGameStarted reports a start",
         nullptr,
         [](SorboBench& b) {
             b.adapter->OnGameStarted("4");
             return std::string();
         },
         "",
         {},
         {"start 4"}},
        {"OnGameFinished reports a completion and counts a game",
         nullptr,
         [](SorboBench& b) {
             // The score 340.9 is reported as 340, and the finished game takes the count from 2 to
             // 3.
             b.adapter->OnGameFinished(true, 340.9f, "4");
             return std::string();
         },
         "",
         {},
         {"complete 4 340"},
         {},
         {},
         kGamesBefore + 1},
        {"OnGameFinished reports a failure truncated toward zero",
         nullptr,
         [](SorboBench& b) {
             // -2.7 becomes -2, where rounding down would give -3. A failed game is counted like a
             // completed one.
             b.adapter->OnGameFinished(false, -2.7f, "5");
             return std::string();
         },
         "",
         {},
         {"fail 5 -2"},
         {},
         {},
         kGamesBefore + 1},
        {"IsPremium follows the ads-off flag",
         [](SorboBench& b) {
             b.ads->PurchasePremium();
             b.provider->calls.clear();
         },
         Ask<SorboBench>(&ISorbo::IsPremium), "true"},
        {"IsPremium is false at the start", nullptr, Ask<SorboBench>(&ISorbo::IsPremium), "false"},
        {"RestorePurchases is not supported",
         nullptr,
         Ask<SorboBench>(&ISorbo::RestorePurchases),
         "",
         {},
         {},
         {"Vantu.SorboBridge.VantuSorboAdapter : Trying to Restore Purchases is not supported."}},
        {"RequestGdprApplicability answers false at once", nullptr,
         [](SorboBench& b) {
             std::string out;
             b.adapter->RequestGdprApplicability(Into(out));
             return out;
         },
         "cb(false)"},
        {"ShowGDPRSettings is not supported",
         nullptr,
         Ask<SorboBench>(&ISorbo::ShowGDPRSettings),
         "",
         {},
         {},
         {"Vantu.SorboBridge.VantuSorboAdapter : Trying to show GDPR settings is not supported."}},
        {"ShowGDPRBanner, ShowCrossPromo, HideCrossPromo do nothing", nullptr,
         [](SorboBench& b) {
             // Asked together because they share one expectation: the row's empty lists require no
             // provider call, no event, no error and no information line.
             b.adapter->ShowGDPRBanner();
             b.adapter->ShowCrossPromo();
             b.adapter->HideCrossPromo();
             return std::string();
         },
         ""},
        {"ShowBanner while ads are on", nullptr, Ask<SorboBench>(&ISorbo::ShowBanner), "", {"ShowBanner"}},
        {"ShowBanner with ads off shows nothing",
         [](SorboBench& b) {
             b.ads->DebugSetPremium(true);
             b.provider->calls.clear();
         },
         Ask<SorboBench>(&ISorbo::ShowBanner), ""},
        {"IsIapReady is false", nullptr, Ask<SorboBench>(&ISorbo::IsIapReady), "false"},
        {"AddListenerIapUpdated drops the callback", nullptr,
         [](SorboBench& b) {
             std::string out;
             b.adapter->AddListenerIapUpdated([&out] { out += "called"; });
             // Gives a callback put off to a later frame the chance to run before the string is
             // read.
             b.world.Step();
             return out;
         },
         ""},
        {"DebugSetPremium turns ads off and hides the banner",
         nullptr,
         [](SorboBench& b) {
             // Set through the adapter and read from the controller, which shows that the flag
             // arrived there. The banner call is not cleared, as hiding it is part of what the row
             // expects.
             b.adapter->DebugSetPremium(true);
             return Bool(b.ads->IsPremium());
         },
         "true",
         {"HideBanner"}},
        {"DebugSetPremium false turns ads back on",
         [](SorboBench& b) {
             // Ads have to be off first, or false would change nothing. The row expects no
             // provider call afterwards: turning ads back on does not show the banner by itself.
             b.ads->PurchasePremium();
             b.provider->calls.clear();
         },
         [](SorboBench& b) {
             b.adapter->DebugSetPremium(false);
             return Bool(b.ads->IsPremium());
         },
         "false"},
        {"PurchasePremium turns ads off with no payment",
         nullptr,
         [](SorboBench& b) {
             b.adapter->PurchasePremium();
             return Bool(b.ads->IsPremium());
         },
         "true",
         {"HideBanner"}},
    };
    return cases;
}

// A row runs on a bench of its own, whose constructor installs new preferences and a new analytics
// service, so no cohort, event or premium flag carries over.
TEST(VantuSorboAdapter, EachOperationGoesWhereItShould) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        SorboBench b;
        // Long enough for a new clock reading to differ from the first one, and well under the 60
        // s after which time alone would allow an interstitial.
        b.world.RunFor(10.0);
        // One game below the limit of 3, so an interstitial is refused unless the row's
        // preparation raises the count.
        b.frequencies->currentNoAdsGames = kGamesBefore;
        // Despite its name this holds a moment, not a duration: it stays the same while time runs
        // and changes when an ad is counted. It is read before prepare and ask so that both are
        // covered.
        const float lastAd = b.frequencies->timeSinceLastAd;
        // A row's nullptr makes an empty std::function, and calling one throws
        // std::bad_function_call.
        if (c.prepare) c.prepare(b);
        b.world.log().Clear();
        EXPECT_EQ(c.ask(b), c.answer);
        EXPECT_EQ(b.provider->calls, c.providerCalls);
        EXPECT_EQ(b.Progressions(), c.progressions);
        EXPECT_EQ(b.world.Errors(), c.errors);
        EXPECT_EQ(b.AdapterInfos(), c.infos);
        EXPECT_EQ(b.frequencies->currentNoAdsGames, c.gamesAfter);
        if (c.gamesAfter == kSeen) {
            EXPECT_GT(b.frequencies->timeSinceLastAd, lastAd) << "the clock read again";
        } else {
            EXPECT_EQ(b.frequencies->timeSinceLastAd, lastAd);
        }
        // A callback left here would be a request whose caller is still waiting.
        EXPECT_TRUE(b.provider->pending.empty());
    }
}

TEST(VantuSorboAdapter, CreationKeepsTheCohortInThePreferencesStore) {
    SorboBench b;
    // The draw is random, so the test accepts each possible outcome, the empty cohort included,
    // and compares later answers with the one drawn.
    const std::string cohort = b.adapter->GetPlayerCohort();
    EXPECT_TRUE(cohort.empty() || cohort == "Control" || cohort == "A" || cohort == "B") << cohort;
    // Looks for the key, not for a value, because an empty cohort has to be stored too. Without
    // the entry the player would be drawn again on the next run.
    ASSERT_EQ(b.prefs->values.count(kKey), 1u) << "a first ask draws and stores";
    EXPECT_EQ(b.prefs->values[kKey], cohort);
    b.prefs->values[kKey] = "A";
    // The provider knows its cohort for the run; a new set-up reads the store again.
    EXPECT_EQ(b.adapter->GetPlayerCohort(), cohort);
    // Handing the provider the delegates it already holds makes it read the same store again, as a
    // new run would.
    b.cohorts->Setup(b.cohorts->getSavedCohortDelegate, b.cohorts->saveCohortDelegate);
    EXPECT_EQ(b.adapter->GetPlayerCohort(), "A");
}

TEST(VantuSorboAdapter, ScoresAreTruncatedTowardZeroWithinIntsRange) {
    struct Score {
        float score;
        int reported;
    };
    // Converting a float outside int's range is undefined in C++, so the limits need their own
    // rows. 2147483648 is one above the largest int and gives that largest int, while -2147483648
    // is itself the smallest int. NaN fails every ordered comparison, so a range check alone would
    // not catch it.
    const std::vector<Score> scores = {
        {0.0f, 0},
        {12.99f, 12},
        {-12.99f, -12},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, std::numeric_limits<int>::max()},
        {1e20f, std::numeric_limits<int>::max()},
        {-2147483648.0f, std::numeric_limits<int>::min()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {std::nanf(""), 0},
    };
    for (const Score& s : scores) {
        SCOPED_TRACE(s.score);
        EXPECT_EQ(VantuSorboAdapter::ScoreToInt(s.score), s.reported);
    }
    SorboBench b;
    // The same limit has to hold on the way to the analytics event, not just in the helper: 1e20
    // arrives as 2147483647.
    b.adapter->OnGameFinished(true, 1e20f, "9");
    EXPECT_EQ(b.Progressions(), std::vector<std::string>{"complete 9 2147483647"});
}

}  // namespace

namespace {

/// One operation as the missing-reference table asks it: answered text as in the table above.
struct Needing {
    // Appears in the expected error as "(name)" and is looked up in Missing::answers, so it must
    // be the bare operation name, without the descriptive words the Case rows use.
    const char* name;
    std::function<std::string(SorboBench&)> ask;
    // Spelled like Missing::field. An empty list means that the operation must log no error
    // whichever reference is missing.
    std::vector<std::string> needs;  // the references it goes through
    // Null where no single answer fits: either the operation needs no reference, or the answer
    // depends on which one is missing and Missing::answers supplies it.
    const char* answerWithout;       // the answer when one of them is missing
};

const std::vector<Needing>& Needings() {
    static const std::vector<Needing> ops = {
        {"GetAbTests", [](SorboBench& b) { return Join(b.adapter->GetAbTests()); }, {"cohortProvider"}, ""},
        {"GetPlayerCohort",
         [](SorboBench& b) { return b.adapter->GetPlayerCohort(); },
         {"cohortProvider"},
         ""},
        {"SetPlayerCohort",
         [](SorboBench& b) {
             b.adapter->SetPlayerCohort("A");
             // Creating the bench stores no cohort, so 0 entries shows that the request did not
             // reach the store.
             return std::to_string(b.prefs->values.count(kKey));
         },
         {"cohortProvider"},
         "0"},
        {"IsRewardedVideoAvailable",
         [](SorboBench& b) { return Bool(b.adapter->IsRewardedVideoAvailable()); },
         {"vantuAdsController"},
         "false"},
        // A watched video needs the frequency manager only once it has ended.
        {"ShowRewardedVideo",
         [](SorboBench& b) { return Rewarded(b, AdResult::Finished); },
         {"vantuAdsController", "vantuAdsFrequenciesManager"},
         nullptr},
        {"ShowInterstitial",
         [](SorboBench& b) {
             // Without this the request could complete as "too soon", which gives the same "done|"
             // and would hide whether the missing reference was handled.
             AllowInterstitials(b);
             std::string out;
             b.adapter->ShowInterstitial([&out] { out += "done"; });
             return EndAd(b, out, AdResult::Finished);
         },
         {"vantuAdsController", "vantuAdsFrequenciesManager"},
         "done|"},
        {"OnGameFinished",
         [](SorboBench& b) {
             // The event must still go out when the game cannot be counted: analytics does not
             // depend on the frequency manager.
             b.adapter->OnGameFinished(true, 5.0f, "1");
             return Join(b.Progressions());
         },
         {"vantuAdsFrequenciesManager"},
         "complete 1 5"},
        {"IsPremium",
         [](SorboBench& b) {
             // Where the controller still exists its flag is turned on first, so the expected
             // false shows that the adapter did not reach it. The pointer is null once the
             // controller has been destroyed.
             if (b.ads) b.ads->PurchasePremium();
             return Bool(b.adapter->IsPremium());
         },
         {"vantuAdsController"},
         "false"},
        {"ShowBanner",
         [](SorboBench& b) {
             b.adapter->ShowBanner();
             return Join(b.provider->calls);
         },
         {"vantuAdsController"},
         ""},
        {"DebugSetPremium",
         [](SorboBench& b) {
             b.adapter->DebugSetPremium(true);
             // Reads the flag from the controller itself, if it is still there: the adapter's own
             // IsPremium would log a second error.
             return Bool(b.ads && b.ads->IsPremium());
         },
         {"vantuAdsController"},
         "false"},
        {"PurchasePremium",
         [](SorboBench& b) {
             b.adapter->PurchasePremium();
             return Bool(b.ads && b.ads->IsPremium());
         },
         {"vantuAdsController"},
         "false"},
        {"RequestGdprApplicability",
         [](SorboBench& b) {
             std::string out;
             b.adapter->RequestGdprApplicability(Into(out));
             return out;
         },
         {},
         nullptr},
        {"IsIapReady", [](SorboBench& b) { return Bool(b.adapter->IsIapReady()); }, {}, nullptr},
        {"OnGameStarted",
         [](SorboBench& b) {
             b.adapter->OnGameStarted("1");
             return Join(b.Progressions());
         },
         {},
         nullptr},
    };
    return ops;
}

struct Missing {
    // Has to match the adapter's wording in "... is not set", as well as the entries in
    // Needing::needs.
    const char* field;
    // Used in two ways: to build a bench without the reference, or to pick which object to destroy
    // afterwards. Exactly one flag must be false, since one object is destroyed per run.
    AdapterRefs refs;
    /// Answers that differ from the table's, for this missing field.
    std::vector<std::pair<std::string, std::string>> answers;
};

TEST(VantuSorboAdapter, AMissingReferenceStillAnswersEveryRequestWithAnError) {
    const std::vector<Missing> missing = {
        {"cohortProvider", {false, true, true}, {}},
        {"vantuAdsController", {true, false, true}, {{"ShowRewardedVideo", "cb(false)|"}}},
        // The video is watched: the caller hears so, only the ad cannot be counted.
        {"vantuAdsFrequenciesManager", {true, true, false}, {{"ShowRewardedVideo", "|cb(true)"}}},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(std::string(m.field) + " missing");
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(destroyed ? "destroyed after creation" : "never set");
            for (const Needing& op : Needings()) {
                SCOPED_TRACE(op.name);
                // Destroyed: every reference set at creation, then the missing one's object goes.
                SorboBench b(destroyed ? AdapterRefs{} : m.refs);
                // The cohort provider is already used in Awake, so its absence is reported at
                // creation, before an operation is asked.
                if (!destroyed && std::string(m.field) == "cohortProvider") {
                    EXPECT_EQ(b.world.Errors(),
                              std::vector<std::string>{
                                  "VantuSorboAdapter on 'Sorbo': cohortProvider is not set (Awake)"});
                }
                if (destroyed) {
                    // The bench forgets what it destroyed, so that no check reads it.
                    Engine::Component* gone = nullptr;
                    // std::exchange hands over the pointer and leaves null in the bench, which is
                    // what the table's lambdas and AllowInterstitials test for. The adapter keeps
                    // its own reference to the object about to go.
                    if (!m.refs.cohorts) gone = std::exchange(b.cohorts, nullptr);
                    if (!m.refs.ads) gone = std::exchange(b.ads, nullptr);
                    if (!m.refs.frequencies) gone = std::exchange(b.frequencies, nullptr);
                    b.world.runtime().DestroyImmediate(&gone->GetSceneObject());
                }
                // Removes the error from Awake, so that the list below holds what the operation
                // itself logged.
                b.world.log().Clear();
                const std::string answer = op.ask(b);
                const bool needs = std::find(op.needs.begin(), op.needs.end(), m.field) != op.needs.end();
                if (needs) {
                    // Exactly one error, naming the missing field and the operation. An operation
                    // with two needs must not complain about the one that is present.
                    EXPECT_EQ(b.world.Errors(), std::vector<std::string>{
                                                    "VantuSorboAdapter on 'Sorbo': " + std::string(m.field) +
                                                    " is not set (" + op.name + ")"});
                    // A std::string cannot be built from a null pointer, so null becomes empty
                    // text before the row's own answer, if there is one, replaces it.
                    std::string expected = op.answerWithout ? op.answerWithout : "";
                    for (const auto& [name, text] : m.answers)
                        if (name == op.name) expected = text;
                    EXPECT_EQ(answer, expected);
                } else {
                    // Just the absence of errors is checked here; what these operations answer is
                    // covered by the table of cases.
                    EXPECT_TRUE(b.world.Errors().empty()) << "this operation does not use " << m.field;
                }
                EXPECT_TRUE(b.provider->pending.empty()) << "no request left waiting";
            }
        }
    }
}

// Both requests are waiting at the provider when the adapter goes. Their callbacks must still
// answer, and the ad must still be counted, without relying on the adapter being alive.
TEST(VantuSorboAdapter, AnAdEndingAfterTheAdapterIsGoneIsStillAnswered) {
    for (const AdResult result : {AdResult::Finished, AdResult::Skipped}) {
        SCOPED_TRACE(static_cast<int>(result));
        SorboBench b;
        b.world.RunFor(5.0);
        b.frequencies->currentNoAdsGames = 2;
        std::string rewarded;
        b.adapter->ShowRewardedVideo(Into(rewarded));
        AllowInterstitials(b);
        // Writes into the same string as the rewarded callback, so the result shows the order too:
        // the provider ends ads in the order they were requested.
        b.adapter->ShowInterstitial([&rewarded] { rewarded += "done"; });
        b.world.Step();
        // The facade sits on the same object and goes with it, so neither b.adapter nor b.meta may
        // be used below. Provider, controller and manager have objects of their own and stay.
        b.world.runtime().DestroyImmediate(&b.adapter->GetSceneObject());
        b.world.Step();
        b.provider->End(result);
        EXPECT_EQ(rewarded, result == AdResult::Finished ? "cb(true)done" : "cb(false)done");
        // The count was 3 when the interstitial was requested. In the skipped run the rewarded
        // video does not touch it, so the 0 comes from the interstitial.
        EXPECT_EQ(b.frequencies->currentNoAdsGames, 0) << "the interstitial counts as seen";
    }
}

TEST(VantuSorboAdapter, AnAdEndingAfterTheFrequencyManagerIsGoneIsStillAnswered) {
    SorboBench b;
    // The interstitial has to be allowed, or it would complete at once and no ad would be pending
    // when the manager goes.
    AllowInterstitials(b);
    std::string out;
    b.adapter->ShowInterstitial([&out] { out += "done"; });
    b.adapter->ShowRewardedVideo(Into(out));
    b.world.Step();
    // The adapter stays alive this time, with a reference to a manager that no longer exists when
    // the ads end.
    b.world.runtime().DestroyImmediate(&b.frequencies->GetSceneObject());
    b.world.Step();
    b.world.log().Clear();
    b.provider->End(AdResult::Finished);
    // The interstitial was requested first, so its "done" comes before the answer to the video.
    EXPECT_EQ(out, "donecb(true)");
    // One error for two ads: the video's end reports the missing manager, while the interstitial
    // completes without logging an error.
    EXPECT_EQ(b.world.Errors(),
              std::vector<std::string>{"VantuSorboAdapter on 'Sorbo': vantuAdsFrequenciesManager "
                                       "is not set (ShowRewardedVideo)"});
}

}  // namespace
