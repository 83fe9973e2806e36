// The ads controller answers every request once, through its provider when that is set and
// ready; the frequency manager allows an interstitial by games counted or by game-clock delay.
#include "bridge/ads/VantuAdsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/ads/VantuAdsFrequenciesManager.h"
#include "bridge/ads/VantuSorboDef.h"
#include "support/RecordingAdsProvider.h"
#include "support/TestWorld.h"

namespace {

using namespace Vantu::SorboBridge::Ads;
using Engine::LogLevel;
using Engine::Testing::TestWorld;

/// The bridge's provider, recording; its banner is not ready until a test says so.
class FakeProvider : public Engine::Testing::RecordingAdsProvider<VantuIAdsProvider, AdCallback> {
public:
    // Only the banner flag is changed. The interstitial flag keeps the base's starting value,
    // which the readiness test below relies on being true.
    FakeProvider() { bannerReady = false; }
};

/// Every result a callback got.
struct Answers {
    // Kept as a list and not as a last value, so that a second answer to one request shows up as
    // an extra element.
    std::vector<AdResult> got;
    AdCallback Callback() {
        // The callback holds a pointer to this object, so an Answers must stay in place and
        // outlive every callback that may still be called.
        return [this](AdResult r) { got.push_back(r); };
    }
};

class VantuAdsControllerTest : public ::testing::Test {
protected:
    // Declared first because the two components below are made through it during construction.
    TestWorld world;
    // The controller and the provider start unconnected. A test that wants the provider used
    // assigns it to controller->provider itself.
    VantuAdsController* controller = world.Make("Ads")->AddComponent<VantuAdsController>();
    FakeProvider* provider = world.Make("Provider")->AddComponent<FakeProvider>();
};

TEST_F(VantuAdsControllerTest, EveryShowRequestIsAnsweredOnce) {
    struct Case {
        const char* name;
        bool withProvider;
        bool ready;
        bool rewarded;
        // The answers present when the call returns. An empty list means the request was handed on
        // to the provider, which selects the second half of the checks.
        std::vector<AdResult> atOnce;
        const char* log;  // the line logged, at the level below
        LogLevel level;
    };
    // The cases without a provider still set ready to true, so the refusal there can come only
    // from the missing provider. A missing provider is logged as an error, one that is not ready
    // as mere information.
    const std::vector<Case> cases = {
        {"interstitial without provider",
         false,
         true,
         false,
         {AdResult::Failed},
         "No video provider defined",
         LogLevel::Error},
        {"rewarded without provider",
         false,
         true,
         true,
         {AdResult::Failed},
         "No video provider defined",
         LogLevel::Error},
        {"interstitial not ready",
         true,
         false,
         false,
         {AdResult::Failed},
         "Interstitial ad provider not ready",
         LogLevel::Info},
        {"rewarded not ready",
         true,
         false,
         true,
         {AdResult::Failed},
         "Rewarded ad provider not ready",
         LogLevel::Info},
        {"interstitial ready", true, true, false, {}, nullptr, LogLevel::Info},
        {"rewarded ready", true, true, true, {}, nullptr, LogLevel::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->provider = c.withProvider ? provider : nullptr;
        provider->interstitialReady = provider->rewardedReady = c.ready;
        // Callbacks left from the previous case point to an Answers that no longer exists, so they
        // are dropped before anything could call them.
        provider->pending.clear();
        provider->calls.clear();
        // The log check below compares the full list of texts at one level, so lines from earlier
        // cases must be gone.
        world.log().Clear();
        Answers answers;
        if (c.rewarded)
            controller->ShowRewardedAd(answers.Callback());
        else
            controller->ShowVideoAd(answers.Callback());
        // A refused request is answered before the call returns.
        EXPECT_EQ(answers.got, c.atOnce);
        if (c.log) {
            EXPECT_EQ(world.log().Texts(c.level), std::vector<std::string>{c.log});
        }
        if (c.atOnce.empty()) {
            // An assertion that stops the test, since front() on an empty list would be undefined.
            ASSERT_EQ(provider->pending.size(), 1u);
            EXPECT_EQ(provider->calls.front(), c.rewarded ? "ShowRewardedAd" : "ShowInterstitialAd");
            // The test plays the provider's part and answers late. Skipped differs from the Failed
            // used for refusals, so its arrival shows that the provider's own result is passed
            // through unchanged.
            provider->pending.front()(AdResult::Skipped);
            EXPECT_EQ(answers.got, std::vector<AdResult>{AdResult::Skipped});
        } else {
            // A refused request leaves no callback behind, so no second answer can follow later.
            EXPECT_TRUE(provider->pending.empty());
        }
    }
}

TEST_F(VantuAdsControllerTest, ReadinessAndBannerGoThroughTheProvider) {
    EXPECT_FALSE(controller->VideoAdReady());
    EXPECT_FALSE(controller->RewardedVideoReady());
    EXPECT_FALSE(controller->BannerReady());
    controller->ShowBanner();
    controller->HideBanner();
    // Three readiness questions and two banner calls make five errors, one for each call.
    // CheckProvider is asked after the count and is not part of it.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 5u);
    EXPECT_FALSE(controller->CheckProvider());

    controller->provider = provider;
    provider->bannerReady = true;
    EXPECT_TRUE(controller->VideoAdReady());
    EXPECT_TRUE(controller->BannerReady());
    controller->ShowBanner();
    // The whole list is compared: the readiness questions before it were answered without being
    // recorded as calls.
    EXPECT_EQ(provider->calls, std::vector<std::string>{"ShowBanner"});
}

TEST_F(VantuAdsControllerTest, PremiumHidesTheBannerAndStays) {
    controller->provider = provider;
    EXPECT_FALSE(controller->IsPremium());
    controller->PurchasePremium();
    EXPECT_TRUE(controller->IsPremium());
    // PurchasePremium takes effect within the call: no frame is run between it and these checks.
    EXPECT_EQ(provider->calls, std::vector<std::string>{"HideBanner"});
    controller->DebugSetPremium(false);
    EXPECT_FALSE(controller->IsPremium());
    EXPECT_EQ(provider->calls.size(), 1u) << "clearing the flag does not show the banner again";
    controller->DebugSetPremium(true);
    // Setting the flag again through the debug method reaches the provider once more, so the count
    // goes from 1 to 2.
    EXPECT_EQ(provider->calls.size(), 2u);
    // The listener fails the test if it is run, which shows that registering it does not call it.
    controller->AddListenerIapUpdated([] { FAIL() << "no purchases to follow"; });
}

// Frames of 0.25 s add up exactly, so the bound is met exactly.
constexpr double kQuarter = 0.25;

class VantuAdsFrequenciesTest : public ::testing::Test {
protected:
    TestWorld world;
    // The manager gets a raw pointer to these definitions, so they have to live as long as it is
    // queried.
    std::unique_ptr<VantuSorboDef> def = std::make_unique<VantuSorboDef>();
    VantuAdsFrequenciesManager* manager = nullptr;

    // The definitions are filled in and assigned before the first frame, because the start hook
    // runs in that frame. In a new world the frame also moves the game clock to 0.25, which
    // becomes the moment the delay is measured from.
    void StartManager(int maxNoAdsGames, float minDelay) {
        def->maxNoAdsGames = maxNoAdsGames;
        def->minDelayBetweenAds = minDelay;
        manager = world.Make("Frequencies")->AddComponent<VantuAdsFrequenciesManager>();
        manager->vantuSorboDef = def.get();
        world.Step(kQuarter);  // the start hook
    }
    void RunGame(double seconds) {
        // The end is fixed from the current clock and reached in whole frames: 59.75 s take 239 of
        // them at normal speed, and a length that is no multiple of 0.25 would run over.
        const double until = world.runtime().GameTime() + seconds;
        while (world.runtime().GameTime() < until) world.Step(kQuarter);
    }
};

TEST_F(VantuAdsFrequenciesTest, GamesOrGameTimeAllowTheNextInterstitial) {
    // Each step acts, then the answer is read.
    struct Step {
        const char* what;
        int games;       // UpdateNoAdsGamesNumber calls
        double seconds;  // game time run
        bool seen;       // AdsSeen
        bool can;
    };
    // The ad is seen at clock 0.25. After 59.75 s the clock shows 60.0, still 0.25 s short; one
    // more frame gives 60.25 and the full delay. The next ad resets the games as well as the time,
    // so three new games are needed, and a fourth does not close the gate again.
    const std::vector<Step> steps = {
        {"right after the start", 0, 0, false, false},
        {"two games", 2, 0, false, false},
        {"the third game", 1, 0, false, true},
        {"an ad seen", 0, 0, true, false},
        {"59.75 s later", 0, 59.75, false, false},
        {"exactly 60 s after the ad", 0, 0.25, false, true},
        {"another ad", 0, 0, true, false},
        {"three more games", 3, 0, false, true},
        {"and one more", 1, 0, false, true},
    };
    StartManager(3, 60.0f);
    // Within a step the games are counted first, then time runs, then the ad is seen. All steps
    // share one manager, so every row depends on the rows above it.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (int i = 0; i < s.games; ++i) manager->UpdateNoAdsGamesNumber();
        if (s.seconds > 0) RunGame(s.seconds);
        if (s.seen) manager->AdsSeen();
        EXPECT_EQ(manager->CanShowInterstitial(), s.can);
    }
}

TEST_F(VantuAdsFrequenciesTest, TheDelayIsInclusiveFromTheStart) {
    StartManager(3, 60.0f);
    // Despite its name the field holds a moment on the game clock, not a length of time: here the
    // clock after the start frame.
    EXPECT_EQ(manager->timeSinceLastAd, 0.25f);
    RunGame(59.75);
    EXPECT_FALSE(manager->CanShowInterstitial());
    world.Step(kQuarter);  // game clock 60.25 = start + 60
    EXPECT_EQ(world.runtime().GameTime(), 60.25);
    EXPECT_TRUE(manager->CanShowInterstitial());
}

TEST_F(VantuAdsFrequenciesTest, NoGamesNeededWhenTheCountIsZeroOrLess) {
    // The delay of 600 s rules out the other condition, so the answer can come only from the game
    // count. The second pass adds another manager to the same world and reads that one.
    for (const int games : {0, -2}) {
        StartManager(games, 600.0f);
        EXPECT_TRUE(manager->CanShowInterstitial()) << games;
    }
}

TEST_F(VantuAdsFrequenciesTest, ASlowedGameClockStretchesTheDelay) {
    StartManager(3, 60.0f);
    // The scale is set after the start frame, so the delay still counts from 0.25. From here a
    // frame of 0.25 s adds 0.125 s of game time.
    world.runtime().SetTimeScale(0.5);
    // 100 s of real time are 50 s of game time: still too soon.
    for (int i = 0; i < 400; ++i) world.Step(kQuarter);
    EXPECT_FALSE(manager->CanShowInterstitial());
    // 80 more frames add 10 s of game time to the 50 already run, which meets the 60 s exactly.
    for (int i = 0; i < 80; ++i) world.Step(kQuarter);
    EXPECT_TRUE(manager->CanShowInterstitial());
}

TEST_F(VantuAdsFrequenciesTest, ASkippedRewardedVideoLeavesTheFrequencyStateAlone) {
    StartManager(3, 60.0f);
    // One game of three and 10 s of 60 leave both counters part of the way, so either a reset or
    // an advance would be noticed.
    manager->UpdateNoAdsGamesNumber();
    RunGame(10.0);
    const int games = manager->currentNoAdsGames;
    const float last = manager->timeSinceLastAd;
    auto* controller = world.Make("Ads")->AddComponent<VantuAdsController>();
    auto* provider = world.Make("Provider")->AddComponent<FakeProvider>();
    controller->provider = provider;
    Answers answers;
    controller->ShowRewardedAd(answers.Callback());
    ASSERT_EQ(provider->pending.size(), 1u);
    // A second of game time passes while the answer is pending, so a moment rewritten on the
    // answer would differ from the saved one.
    world.Steps(4, kQuarter);
    provider->pending.front()(AdResult::Skipped);
    EXPECT_EQ(answers.got, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_EQ(manager->currentNoAdsGames, games);
    EXPECT_EQ(manager->timeSinceLastAd, last);
    // One game and 11 s still satisfy neither condition.
    EXPECT_FALSE(manager->CanShowInterstitial());
}

TEST_F(VantuAdsFrequenciesTest, WithoutDefinitionsTheQueryFails) {
    // StartManager is left out on purpose of the case: the pointer to the definitions stays unset,
    // the start frame passes without them, and the query is what throws.
    manager = world.Make("Frequencies")->AddComponent<VantuAdsFrequenciesManager>();
    world.Step(kQuarter);
    EXPECT_THROW((void)manager->CanShowInterstitial(), std::runtime_error);
}

}  // namespace
