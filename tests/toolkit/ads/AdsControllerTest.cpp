// The toolkit's ads controller passes requests to its provider when that is set and ready, and
// otherwise answers Failed at once; the fake provider puts up its placeholder screens and the
// empty service provider fails every request.
#include "toolkit/ads/AdsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAdsScene.h"
#include "support/RecordingAdsProvider.h"
#include "support/TestWorld.h"
#include "toolkit/ads/FakeAdsProvider.h"
#include "toolkit/ads/NexoMonetV3AdsProvider.h"

namespace {

using AdsTesting::Answers;
using AdsTesting::FakeAdsScene;
using Engine::LogLevel;
using Engine::Testing::TestWorld;
using Strings = std::vector<std::string>;
using Results = std::vector<Vantu::Toolkit::Ads::AdResult>;
using namespace Vantu::Toolkit::Ads;

using RecordingProvider = Engine::Testing::RecordingAdsProvider<IAdsProvider, AdCallback>;

// Sends ad requests through the controller to three kinds of provider and checks who answers,
// when, and what is logged. A request passes from the caller to the controller, which checks for a
// provider and its readiness before handing on the callback. The recording provider notes each
// call and holds the callback in pending until the test answers it, so an immediate refusal can be
// told from a request still waiting. The fixture leaves the controller's provider unset, and each
// test attaches it as needed. The fake and the empty provider are tried both through the
// controller and directly.
class AdsControllerTest : public ::testing::Test {
protected:
    TestWorld world;
    AdsController* controller = world.Make("Ads")->AddComponent<AdsController>();
    RecordingProvider* provider = world.Make("Provider")->AddComponent<RecordingProvider>();
};

TEST_F(AdsControllerTest, ShowRequestsGoToAReadyProviderAndAreOtherwiseAnsweredFailedAtOnce) {
    // One row per request: the provider's state, then the answers and log lines expected before
    // any ad has finished. An empty atOnce means the request was passed on and its answer is still
    // to come.
    struct Case {
        const char* name;
        bool withProvider;
        bool ready;
        bool rewarded;
        Results atOnce;
        Strings infos;
        Strings errors;
    };
    const std::vector<Case> cases = {
        {"interstitial without provider",
         false,
         true,
         false,
         {AdResult::Failed},
         {"ShowVideoAd"},
         {"No video provider defined"}},
        {"rewarded without provider",
         false,
         true,
         true,
         {AdResult::Failed},
         {"ShowRewardedAd"},
         {"No video provider defined"}},
        {"interstitial not ready",
         true,
         false,
         false,
         {AdResult::Failed},
         {"ShowVideoAd", "Interstitial ad provider not ready"},
         {}},
        {"rewarded not ready",
         true,
         false,
         true,
         {AdResult::Failed},
         {"ShowRewardedAd", "Rewarded ad provider not ready"},
         {}},
        {"interstitial ready", true, true, false, {}, {"ShowVideoAd"}, {}},
        {"rewarded ready", true, true, true, {}, {"ShowRewardedAd"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->provider = c.withProvider ? provider : nullptr;
        // The other kind is ready: each request must ask about its own.
        provider->interstitialReady = c.rewarded || c.ready;
        // For "rewarded not ready" these two lines give interstitialReady true and rewardedReady
        // false. A controller that asked about the wrong kind would pass the request on and fail
        // the row.
        provider->rewardedReady = !c.rewarded || c.ready;
        // The provider serves all rows, so its lists are emptied here; otherwise pending.front()
        // below could be the callback of an earlier row.
        provider->pending.clear();
        provider->calls.clear();
        world.log().Clear();
        Answers answers;
        if (c.rewarded)
            controller->ShowRewardedAd(answers.Callback());
        else
            controller->ShowVideoAd(answers.Callback());
        // Looked at before the provider has answered, so for a ready provider the list must still
        // be empty.
        EXPECT_EQ(answers.got, c.atOnce);
        EXPECT_EQ(world.log().Texts(LogLevel::Info), c.infos);
        EXPECT_EQ(world.log().Texts(LogLevel::Error), c.errors);
        if (c.atOnce.empty()) {
            // The controller's ShowVideoAd arrives at the provider as ShowInterstitialAd. The
            // ASSERT also guards pending.front(), which needs a recorded request.
            ASSERT_EQ(provider->calls, Strings{c.rewarded ? "ShowRewardedAd" : "ShowInterstitialAd"});
            // The provider got the caller's own callback.
            provider->pending.front()(AdResult::Skipped);
            // Skipped is a result the controller doesn't give in these rows, so seeing it proves
            // that the provider's answer came through unchanged.
            EXPECT_EQ(answers.got, Results{AdResult::Skipped});
        } else {
            EXPECT_TRUE(provider->calls.empty());
        }
    }
}

TEST_F(AdsControllerTest, ARequestWithoutCallbackIsRefusedQuietly) {
    // No provider is attached yet, so this takes the first way of being refused; the request below
    // takes the second, a provider that isn't ready. Both would answer Failed and must cope with
    // having nobody to tell.
    controller->ShowVideoAd(nullptr);
    controller->provider = provider;
    provider->rewardedReady = false;
    controller->ShowRewardedAd(nullptr);
    // Two refusals but one error: a missing provider is logged as an error, one that isn't ready
    // only as information.
    EXPECT_EQ(world.log().Texts(LogLevel::Error), Strings{"No video provider defined"});
    EXPECT_TRUE(provider->calls.empty());
}

TEST_F(AdsControllerTest, ReadinessIsTheProvidersAnswerAndFalseWithoutOneUnlogged) {
    struct Case {
        const char* name;
        bool withProvider;
        bool rewardedReady;
        bool bannerReady;
    };
    // In the first row both flags are true on a provider that isn't attached, so the false answers
    // must come from the controller. The last two rows set one flag each, which shows up a mix-up
    // of the two.
    const std::vector<Case> cases = {
        {"no provider", false, true, true},
        {"nothing ready", true, false, false},
        {"rewarded ready", true, true, false},
        {"banner ready", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->provider = c.withProvider ? provider : nullptr;
        provider->rewardedReady = c.rewardedReady;
        provider->bannerReady = c.bannerReady;
        world.log().Clear();
        EXPECT_EQ(controller->RewardedVideoReady(), c.withProvider && c.rewardedReady);
        EXPECT_EQ(controller->BannerReady(), c.withProvider && c.bannerReady);
        // Asking for readiness leaves no trace even without a provider, where a show request would
        // log an error.
        EXPECT_TRUE(world.log().Entries().empty());
    }
}

TEST_F(AdsControllerTest, TheBannerIsShownWhenReadyAndHiddenByAnyProvider) {
    struct Case {
        const char* name;
        bool withProvider;
        bool ready;
        bool show;  // else hide
        Strings calls;
        Strings infos;
        Strings errors;
    };
    // Showing depends on bannerReady but hiding doesn't: "hide not ready" still expects the call
    // to reach the provider. Banner requests take no callback, so a refusal can be seen only in
    // the log and in the missing call.
    const std::vector<Case> cases = {
        {"show without provider", false, true, true, {}, {"ShowBanner"}, {"No video provider defined"}},
        {"hide without provider", false, true, false, {}, {"HideBanner"}, {"No video provider defined"}},
        {"show not ready", true, false, true, {}, {"ShowBanner", "Banner ad provider not ready"}, {}},
        {"show ready", true, true, true, {"ShowBanner"}, {"ShowBanner"}, {}},
        {"hide not ready", true, false, false, {"HideBanner"}, {"HideBanner"}, {}},
        {"hide ready", true, true, false, {"HideBanner"}, {"HideBanner"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->provider = c.withProvider ? provider : nullptr;
        provider->bannerReady = c.ready;
        provider->calls.clear();
        world.log().Clear();
        if (c.show)
            controller->ShowBanner();
        else
            controller->HideBanner();
        EXPECT_EQ(provider->calls, c.calls);
        EXPECT_EQ(world.log().Texts(LogLevel::Info), c.infos);
        EXPECT_EQ(world.log().Texts(LogLevel::Error), c.errors);
    }
}

TEST_F(AdsControllerTest, CheckProviderAnswersFailedOnlyWithoutAProvider) {
    Answers answers;
    EXPECT_FALSE(controller->CheckProvider(answers.Callback()));
    EXPECT_EQ(answers.got, Results{AdResult::Failed});
    // Leaving the callback out and passing null must both give a plain false, with no answer sent
    // to anyone.
    EXPECT_FALSE(controller->CheckProvider());
    EXPECT_FALSE(controller->CheckProvider(nullptr));
    // Three copies of the message, one for each refused check; the parentheses choose the vector
    // constructor that takes a count.
    EXPECT_EQ(world.log().Texts(LogLevel::Error), Strings(3, "No video provider defined"));

    controller->provider = provider;
    world.log().Clear();
    EXPECT_TRUE(controller->CheckProvider(answers.Callback()));
    EXPECT_TRUE(controller->CheckProvider());
    // The one Failed is left over from the check without a provider. With a provider present the
    // callback is not called, since the answer is then the provider's to give.
    EXPECT_EQ(answers.got, Results{AdResult::Failed}) << "nothing more";
    EXPECT_TRUE(world.log().Entries().empty());
}

TEST_F(AdsControllerTest, AProviderDestroyedCountsAsNone) {
    controller->provider = provider;
    // The controller's field is not reset here. It still refers to the destroyed component and
    // must count as empty, both for requests and for readiness.
    Engine::DestroyImmediate(&provider->GetSceneObject());
    Answers answers;
    controller->ShowRewardedAd(answers.Callback());
    EXPECT_EQ(answers.got, Results{AdResult::Failed});
    EXPECT_FALSE(controller->RewardedVideoReady());
    EXPECT_EQ(world.log().Texts(LogLevel::Error), Strings{"No video provider defined"});
}

// --- The fake provider ----------------------------------------------------------------------------

TEST(FakeAdsProviderTest, EachKindIsReadyWithItsScreenAndShowsThatScreen) {
    struct Case {
        const char* name;
        bool rewarded;
        bool screenSet;
    };
    // The fake provider's readiness comes down to whether the screen of that kind is set, so the
    // rows try each kind with and without it.
    const std::vector<Case> cases = {
        {"interstitial", false, true},
        {"rewarded", true, true},
        {"interstitial without its screen", false, false},
        {"rewarded without its screen", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so that a screen taken away in one row is back in the next.
        FakeAdsScene s;
        // The conditional picks the field itself and not a copy, so null is assigned to the screen
        // of the kind under test. The other kind keeps its screen and must stay ready.
        if (!c.screenSet)
            (c.rewarded ? s.provider->fakeRewardedVideoAdObj : s.provider->fakeVideoAdObj) = nullptr;
        EXPECT_EQ(c.rewarded ? s.provider->RewardedReady() : s.provider->InterstitialReady(), c.screenSet);
        EXPECT_TRUE(c.rewarded ? s.provider->InterstitialReady() : s.provider->RewardedReady())
            << "the other kind";
        s.world.log().Clear();
        Answers answers;
        if (c.rewarded)
            s.controller->ShowRewardedAd(answers.Callback());
        else
            s.controller->ShowVideoAd(answers.Callback());
        EXPECT_EQ(s.rewarded.Shown(), c.rewarded && c.screenSet);
        EXPECT_EQ(s.video.Shown(), !c.rewarded && c.screenSet);
        // With the screen up the answer is still open, so nothing has arrived yet. Without it the
        // controller answers Failed at once.
        EXPECT_EQ(answers.got, c.screenSet ? Results{} : Results{AdResult::Failed});
        if (!c.screenSet) {
            EXPECT_TRUE(s.world.log().Contains(LogLevel::Info, c.rewarded
                                                                   ? "Rewarded ad provider not ready"
                                                                   : "Interstitial ad provider not ready"));
            // Asked directly, past the readiness check, it still answers.
            Answers direct;
            if (c.rewarded)
                s.provider->ShowRewardedAd(direct.Callback());
            else
                s.provider->ShowInterstitialAd(direct.Callback());
            // Here no controller stands in front, so the provider itself has to answer for its
            // missing screen; otherwise the caller would wait for ever.
            EXPECT_EQ(direct.got, Results{AdResult::Failed});
        }
    }
}

TEST(FakeAdsProviderTest, HasNoBanner) {
    FakeAdsScene s;
    s.world.log().Clear();
    EXPECT_FALSE(s.controller->BannerReady());
    s.controller->ShowBanner();
    s.controller->HideBanner();
    // Showing stops at the readiness check, while hiding is passed to the provider without one.
    // That is why only the show request leaves a "not ready" line.
    EXPECT_EQ(s.world.log().Texts(LogLevel::Info),
              (Strings{"ShowBanner", "Banner ad provider not ready", "HideBanner"}));
    EXPECT_TRUE(s.world.Errors().empty());
}

// --- The empty service provider ---------------------------------------------------------------------

TEST(NexoMonetV3AdsProviderTest, KeepsItsDefaultSettingsAndFailsEveryShowRequestAtOnce) {
    TestWorld world;
    auto* nexo = world.Make("Provider")->AddComponent<NexoMonetV3AdsProvider>();
    EXPECT_EQ(nexo->rewardedPlacementId, "rewardedVideo");
    EXPECT_EQ(nexo->simplePlacementId, "video");
    EXPECT_EQ(nexo->bannerPlacementId, "banner");
    EXPECT_EQ(nexo->androidGameId, "");
    EXPECT_EQ(nexo->iosGameId, "");
    EXPECT_FALSE(nexo->debugMode);
    // Since no kind is ever reported ready, the controller would stop a request before it got
    // here. The show methods are therefore called directly below.
    EXPECT_FALSE(nexo->InterstitialReady());
    EXPECT_FALSE(nexo->RewardedReady());
    EXPECT_FALSE(nexo->BannerReady());

    Answers interstitial, rewarded;
    nexo->ShowInterstitialAd(interstitial.Callback());
    nexo->ShowRewardedAd(rewarded.Callback());
    EXPECT_EQ(interstitial.got, Results{AdResult::Failed});
    EXPECT_EQ(rewarded.got, Results{AdResult::Failed});
    // A null callback must be accepted without a failure, though there is nobody to answer.
    nexo->ShowInterstitialAd(nullptr);
    nexo->ShowBanner();
    nexo->HideBanner();
    // Lets the world run on, so that an answer given late would turn up. Comparing the whole list
    // also catches a second Failed after the first.
    world.Steps(3);
    EXPECT_EQ(interstitial.got, Results{AdResult::Failed}) << "nothing answers later";
    EXPECT_EQ(rewarded.got, Results{AdResult::Failed});
    EXPECT_TRUE(world.log().Entries().empty());
}

TEST(NexoMonetV3AdsProviderTest, ThroughTheControllerEveryRequestFails) {
    TestWorld world;
    auto* controller = world.Make("Ads")->AddComponent<AdsController>();
    controller->provider = world.Make("Provider")->AddComponent<NexoMonetV3AdsProvider>();
    Answers interstitial, rewarded;
    controller->ShowVideoAd(interstitial.Callback());
    controller->ShowRewardedAd(rewarded.Callback());
    controller->ShowBanner();
    // This Failed comes from the controller's readiness check and not from the provider, as the
    // "not ready" lines below show.
    EXPECT_EQ(interstitial.got, Results{AdResult::Failed});
    EXPECT_EQ(rewarded.got, Results{AdResult::Failed});
    EXPECT_FALSE(controller->RewardedVideoReady());
    // Each request logs its own name first and then the refusal. For the banner that line is the
    // only sign, as there is no callback.
    EXPECT_EQ(world.log().Texts(LogLevel::Info),
              (Strings{"ShowVideoAd", "Interstitial ad provider not ready", "ShowRewardedAd",
                       "Rewarded ad provider not ready", "ShowBanner", "Banner ad provider not ready"}));
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
