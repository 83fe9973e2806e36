// The provider over the ads service's substitute: one answer per request, whichever ad finishes
// first; the banner loads once the service is initialised and shows without a second request.
#include "bridge/ads/VantuNexoAdsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/ads/VantuAdsController.h"
#include "bridge/ads/VantuAdsListener.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalAnalyticsService.h"
#include "support/TestWorld.h"

namespace {

using namespace Vantu::SorboBridge::Ads;
using Engine::AdsCall;
using Engine::LocalAdsService;
using Engine::LocalAdsSettings;
using Engine::LogLevel;
using Engine::Testing::TestWorld;

// Unlike a quarter second, a sixtieth has no exact binary form, so sums of frames carry a small
// rounding error.
constexpr double kFrame = 1.0 / 60.0;

struct Answers {
    std::vector<AdResult> got;
    AdCallback Callback() {
        // The callback points back to this object, which therefore has to outlive the request it
        // was given to.
        return [this](AdResult r) { got.push_back(r); };
    }
};

// Every test calls Make before anything else, since the three pointers below are null until then.
// Calling it again in a loop adds new objects to the same world and replaces the service.
class VantuNexoAdsProviderTest : public ::testing::Test {
protected:
    TestWorld world;
    std::unique_ptr<VantuSorboDef> def = std::make_unique<VantuSorboDef>();
    // Borrowed: the installed service is owned elsewhere, and the pointer is good until the next
    // Make installs another.
    LocalAdsService* ads = nullptr;
    VantuNexoAdsProvider* provider = nullptr;
    VantuAdsController* controller = nullptr;

    /// The service with these settings, then the provider made with its definitions set (as a
    /// scene loads it), and a controller using it.
    void Make(const std::string& settingsList = "", const std::string& gameId = "1234") {
        LocalAdsSettings settings;
        // Set before the list is applied, so an entry in the list can still replace it. The waits
        // in the tests are chosen to outlast this length.
        settings.adLength = 2.0;
        if (!settingsList.empty()) {
            // ApplyList returns the text of an error. The assertion leaves Make at once, before a
            // service is installed.
            ASSERT_EQ(settings.ApplyList(settingsList), "");
        }
        // The service has to be current before the provider is attached, because the provider
        // turns to it during its creation. The plain pointer is taken first, as the move empties
        // the unique_ptr.
        auto service = std::make_unique<LocalAdsService>(settings);
        ads = service.get();
        Engine::AdsService::SetCurrent(std::move(service));
        Engine::AnalyticsService::SetCurrent(std::make_unique<Engine::LocalAnalyticsService>(
            Engine::LocalAnalyticsSettings{"analytics.jsonl", {}, false}));
        def->androidConf.gameId = gameId;
        // Made outside the world so that the definitions can be assigned before the creation hook
        // runs at Attach. With the usual world.Make the component would be created without them.
        auto object = Engine::SceneObject::CreateDetached("Provider");
        provider = object->AddComponent<VantuNexoAdsProvider>();
        provider->vantuSorboDef = def.get();
        world.runtime().Attach(std::move(object));
        controller = world.Make("Ads")->AddComponent<VantuAdsController>();
        controller->provider = provider;
    }
    void RunReal(double seconds) {
        // The small allowance absorbs the rounding of summed frames. Without it a clock that lands
        // a hair below the target would cost one frame more, say 37 instead of 36 for 0.6 s.
        const double until = world.runtime().RealTime() + seconds - 1e-9;
        while (world.runtime().RealTime() < until) world.Step(kFrame);
    }
    // Counts the calls recorded by the current service, so after another Make the count starts
    // from zero. The comparison adds 1 for each match.
    int Calls(const std::string& name) const {
        int n = 0;
        for (const AdsCall& call : ads->Calls()) n += call.name == name;
        return n;
    }
};

TEST_F(VantuNexoAdsProviderTest, CreationInitialisesWithTheAndroidIdsAndCopiesThePlacements) {
    def->testMode = true;
    def->enablePerPlacementLoad = false;
    def->androidConf.simplePlacementId = "inter";
    // A different id for the other platform, so that the recorded "1234 test" proves which
    // configuration was taken.
    def->iosConf.gameId = "ios-id";
    Make();
    // No frame has run yet: both waiting lines and the Initialize call come from attaching the
    // object alone.
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Waiting for initialize ads 1234"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Waiting for load banner banner"));
    ASSERT_EQ(Calls("Initialize"), 1);
    EXPECT_EQ(ads->Calls().front().detail, "1234 test");
    EXPECT_EQ(provider->simplePlacementId, "inter");
    // The changed placement is copied, while the rewarded one shows the definitions' default.
    EXPECT_EQ(provider->rewardedPlacementId, "rewardedVideo");
    EXPECT_FALSE(provider->nexoAdsIsInitialized);
    // Initialisation takes time in the service: 0.6 s is enough, while the banner test below shows
    // that 0.4 s is not.
    RunReal(0.6);
    EXPECT_TRUE(provider->nexoAdsIsInitialized);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "VantuSorbo : Nexo Ads initialization complete."));
}

TEST_F(VantuNexoAdsProviderTest, AnEmptyGameIdOrAnUnsupportedDeviceDisablesTheProviderSilently) {
    for (const auto& [settings, gameId] :
         std::vector<std::pair<std::string, std::string>>{{"", ""}, {"supported=false", "1234"}}) {
        SCOPED_TRACE(settings + " / '" + gameId + "'");
        // Cleared before Make, not after, because creation itself must stay silent too.
        world.log().Clear();
        Make(settings, gameId);
        RunReal(3.0);
        EXPECT_TRUE(ads->Calls().empty());
        EXPECT_TRUE(world.log().Texts().empty());
        // Neither the initialisation nor the banner leaves a routine waiting, so a disabled
        // provider costs nothing per frame.
        EXPECT_EQ(provider->RunningRoutineCount(), 0);
        Answers answers;
        controller->ShowVideoAd(answers.Callback());
        // The controller does have a provider here, yet the request is refused within the call, as
        // no frame runs before this check.
        EXPECT_EQ(answers.got, std::vector<AdResult>{AdResult::Failed});
    }
}

TEST_F(VantuNexoAdsProviderTest, AFailedInitialisationIsLoggedAndTheBannerRoutineKeepsWaiting) {
    Make("initFailure=internal");
    RunReal(5.0);
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Info, "Nexo Ads initialization failed : INTERNAL_ERROR - the network refused to start"));
    EXPECT_FALSE(provider->nexoAdsIsInitialized);
    // The routine left is the one that loads the banner. It waits for an initialisation that does
    // not come, and so LoadBanner is not reached.
    EXPECT_EQ(provider->RunningRoutineCount(), 1);
    EXPECT_EQ(Calls("LoadBanner"), 0);
}

TEST_F(VantuNexoAdsProviderTest, EveryRequestGetsExactlyOneAnswer) {
    struct Case {
        const char* name;
        const char* settings;
        bool provider;
        bool skip;  // the player skips the ad
        bool rewarded;
        AdResult result;
        const char* log;  // an information line expected, if any
    };
    // The first case takes its provider away after the preparation, the second keeps ads from
    // loading with a fill rate of 0. The two show failures both end as Failed, but the error also
    // leaves a log line.
    const std::vector<Case> cases = {
        {"no provider", "", false, false, true, AdResult::Failed, nullptr},
        {"not ready", "fillRate=0", true, false, false, AdResult::Failed,
         "Interstitial ad provider not ready"},
        {"finished", "", true, false, true, AdResult::Finished, nullptr},
        {"skipped", "", true, true, true, AdResult::Skipped, nullptr},
        {"failed", "showFailure=failed", true, false, false, AdResult::Failed, nullptr},
        {"error", "showFailure=error", true, false, true, AdResult::Failed,
         "Nexo Ads Error : playback of rewardedVideo failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.log().Clear();
        Make(c.settings);
        // The time is split into stages: 0.6 s to initialise, then the two questions that start
        // the loading, then 1.1 s for the ads to arrive. Asking before the service is ready would
        // not prepare the ads in the same way.
        RunReal(0.6);
        (void)controller->VideoAdReady();  // the network starts loading what is asked about
        (void)controller->RewardedVideoReady();
        RunReal(1.1);
        // Removed only now, so this case goes through the same preparation as the others.
        if (!c.provider) controller->provider = nullptr;
        Answers answers;
        if (c.rewarded)
            controller->ShowRewardedAd(answers.Callback());
        else
            controller->ShowVideoAd(answers.Callback());
        if (c.skip) {
            // The ad needs these frames to start playing before it can be skipped.
            world.Steps(2, kFrame);
            ads->Skip();
        }
        // Longer than the 2 s ad, so that a late second answer would also be caught by the
        // comparison below.
        RunReal(5.0);
        EXPECT_EQ(answers.got, std::vector<AdResult>{c.result});
        EXPECT_EQ(ads->ShowListenerCount(), 0) << "the listener left after its answer";
        if (c.log) {
            EXPECT_TRUE(world.log().Contains(LogLevel::Info, c.log)) << c.log;
        }
    }
}

TEST_F(VantuNexoAdsProviderTest, AListenerAnswersForWhicheverAdEndsFirst) {
    Make();
    RunReal(0.6);
    (void)controller->VideoAdReady();
    (void)controller->RewardedVideoReady();
    RunReal(1.1);
    Answers first, second;
    controller->ShowVideoAd(first.Callback());
    world.Steps(3, kFrame);
    // The scenario depends on the first ad being on screen when the second request arrives.
    ASSERT_NE(ads->PlayingPlacement(), nullptr);
    // A second request while the first ad plays: the network refuses it, and both listeners take
    // that refusal as their answer; the first ad then finishes with nobody left to hear it.
    controller->ShowRewardedAd(second.Callback());
    // The refusal is delivered in a later frame, not inside the call.
    EXPECT_TRUE(second.got.empty());
    world.Steps(2, kFrame);
    // The first request is told Failed although its ad is still playing: listeners do not check
    // which placement an event is about.
    EXPECT_EQ(first.got, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(second.got, std::vector<AdResult>{AdResult::Failed});
    RunReal(3.0);
    // The first ad does run to its end, but its Finished result changes neither list, because both
    // listeners have left after their one answer.
    EXPECT_EQ(Calls("Finish"), 1);
    EXPECT_EQ(first.got.size(), 1u);
    EXPECT_EQ(second.got.size(), 1u);
}

TEST_F(VantuNexoAdsProviderTest, AListenerLeftRegisteredAnswersTheNextAdOfAnyPlacement) {
    Make();
    RunReal(0.6);
    (void)controller->VideoAdReady();
    RunReal(1.1);
    Answers stale, request;
    // Registers a listener without asking for an ad, so whatever it hears must come from someone
    // else's request.
    VantuAdsListener::Create(stale.Callback());  // a request whose answer never came
    controller->ShowVideoAd(request.Callback());
    RunReal(3.0);
    // One finished interstitial answers both, and both listeners are gone afterwards.
    EXPECT_EQ(stale.got, std::vector<AdResult>{AdResult::Finished});
    EXPECT_EQ(request.got, std::vector<AdResult>{AdResult::Finished});
    EXPECT_EQ(ads->ShowListenerCount(), 0);
}

TEST_F(VantuNexoAdsProviderTest, TheBannerAskedForBeforeInitialisationShowsWithoutASecondRequest) {
    Make();
    controller->ShowBanner();
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Waiting for show banner banner"));
    EXPECT_FALSE(ads->BannerVisible());
    // The request is kept by a waiting routine: in this time it neither shows the banner nor makes
    // the service load one.
    RunReal(0.4);  // not initialised yet
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_EQ(Calls("LoadBanner"), 0);
    RunReal(3.0);  // initialised, loaded, ready
    EXPECT_TRUE(provider->bannerIsLoaded);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "VantuSorbo : Banner Loaded"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "VantuSorbo : Banner ready"));
    EXPECT_TRUE(ads->BannerVisible());
    EXPECT_EQ(ads->BannerPosition(), Engine::AdsBannerPosition::BottomCenter);
    // One request made before initialisation led to exactly one show and one load, with no further
    // call from the test.
    EXPECT_EQ(Calls("ShowBanner"), 1);
    EXPECT_EQ(Calls("LoadBanner"), 1);
    controller->HideBanner();
    EXPECT_FALSE(ads->BannerVisible());
    // The loaded state survives hiding, so this request has nothing to wait for but its own
    // routine.
    controller->ShowBanner();
    RunReal(1.0);
    EXPECT_TRUE(ads->BannerVisible());
    EXPECT_EQ(Calls("LoadBanner"), 1) << "shown again without a new load";
}

TEST_F(VantuNexoAdsProviderTest, EveryShowBannerStartsItsOwnRoutine) {
    Make();
    controller->ShowBanner();
    controller->ShowBanner();
    EXPECT_EQ(provider->RunningRoutineCount(), 3);  // the banner load and two shows
    // Two lines come from creation, for the initialisation and the banner load, and one from each
    // ShowBanner.
    EXPECT_EQ(world.log().Texts(LogLevel::Info).size(), 4u);
    RunReal(4.0);
    // The requests are not merged: each routine makes its own call once the banner is loaded, and
    // then all three end.
    EXPECT_EQ(Calls("ShowBanner"), 2);
    EXPECT_TRUE(ads->BannerVisible());
    EXPECT_EQ(provider->RunningRoutineCount(), 0);
}

TEST_F(VantuNexoAdsProviderTest, ABannerErrorIsLoggedAndTheShowRoutinePollsOn) {
    Make("bannerFailure=true");
    controller->ShowBanner();
    RunReal(5.0);
    EXPECT_TRUE(
        world.log().Contains(LogLevel::Info, "VantuSorbo : Banner Error: no banner to show for banner"));
    EXPECT_FALSE(provider->bannerIsLoaded);
    EXPECT_FALSE(ads->BannerVisible());
    // The load routine has ended with the error. The show routine stays, as it waits for
    // bannerIsLoaded, which remains false.
    EXPECT_EQ(provider->RunningRoutineCount(), 1);
    // The failed load is not tried again during the 5 s.
    EXPECT_EQ(Calls("LoadBanner"), 1);
}

}  // namespace
