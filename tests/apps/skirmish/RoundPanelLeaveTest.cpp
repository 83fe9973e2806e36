// play's round panel over the shipped scene: Continue leaves a round's result through the
// publisher facade's interstitial (MetaSorbo, the adapter, the ads controller and provider, the
// ads substitute), quitting once the ad closes, or at once when no ad is allowed; while the ad is
// out the panel offers no Continue and a queued second press changes nothing.
#include "apps/skirmish/RoundPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "bridge/MetaSorbo.h"
#include "bridge/ads/VantuAdsFrequenciesManager.h"
#include "game/app/AppController.h"
#include "game/scenario/GameSceneFixture.h"
#include "platform/ads/LocalAdsService.h"

namespace {

using ScenarioTesting::GameScene;
using ScenarioTesting::Outcome;

int Requests(const Engine::LocalAdsService& ads, const std::string& name) {
    int n = 0;
    for (const Engine::AdsCall& call : ads.Calls())
        n += call.kind == Engine::AdsCall::Kind::Request && call.name == name && call.placement == "video";
    return n;
}

struct LeaveCase {
    const char* name;
    bool adAllowed;  // the frequency rule lets an interstitial through
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class RoundPanelLeave : public ::testing::TestWithParam<LeaveCase> {
protected:
    GameScene g{4};
    AppController* app = g.session.App();
    Skirmish::RoundPanel panel{*g.core, app};
    int quits = 0;

    void SetUp() override {
        ASSERT_NE(app, nullptr);
        app->onGameExited.AddListener([this] { ++quits; });
        g.core->Go();
        Autopilot pilot(4);
        ASSERT_NE(g.Play(&pilot, 240.0), Outcome::Undecided);
    }
    Frontend::OverlayModel Model() {
        Frontend::OverlayModel model;
        panel.Fill(model);
        return model;
    }
    Engine::LocalAdsService& Ads() {
        auto* ads = dynamic_cast<Engine::LocalAdsService*>(&Engine::AdsService::Current());
        EXPECT_NE(ads, nullptr);
        return *ads;
    }
};

TEST_P(RoundPanelLeave, ContinueQuitsOnceAfterTheInterstitialAndIsNotOfferedWhileItPlays) {
    Engine::LocalAdsService& ads = Ads();
    Vantu::MetaSorbo* sorbo = Vantu::MetaSorbo::Instance().Get();
    ASSERT_NE(sorbo, nullptr);
    auto* frequencies = sorbo->source->vantuAdsFrequenciesManager.Get();
    ASSERT_NE(frequencies, nullptr);
    frequencies->AdsSeen();  // the delay starts now: no ad is due
    if (GetParam().adAllowed)
        for (int i = 0; i < 3; ++i) frequencies->UpdateNoAdsGamesNumber();  // three games without one
    ASSERT_EQ(frequencies->CanShowInterstitial(), GetParam().adAllowed);
    // An interstitial loaded, so that an allowed one plays rather than failing at once.
    (void)ads.IsReady("video");
    for (int i = 0; i < 90; ++i) g.Step();
    ASSERT_TRUE(ads.IsReady("video"));

    Frontend::OverlayModel result = Model();
    ASSERT_FALSE(result.result.empty());
    ASSERT_TRUE(result.leave);
    const std::function<void()> press = result.leave;
    press();

    if (!GetParam().adAllowed) {
        EXPECT_EQ(quits, 1) << "no ad allowed: the panel leaves at once";
        EXPECT_EQ(Requests(ads, "Show"), 0);
        EXPECT_FALSE(panel.IsLeaving());
        EXPECT_EQ(g.core->GameStateMachine().CurrentState(), &g.core->GS_WARMUP);
        return;
    }
    EXPECT_EQ(quits, 0) << "the round is left after the ad, not before";
    EXPECT_TRUE(panel.IsLeaving());
    EXPECT_EQ(Requests(ads, "Show"), 1);
    g.Step();
    g.Step();
    ASSERT_NE(ads.PlayingPlacement(), nullptr);
    // While the ad is out: the result still shows, without Continue; a press already queued
    // asks for nothing.
    Frontend::OverlayModel during = Model();
    EXPECT_FALSE(during.result.empty());
    EXPECT_FALSE(during.leave) << "Continue offered while the interstitial plays";
    press();
    EXPECT_EQ(Requests(ads, "Show"), 1) << "a second interstitial";
    EXPECT_EQ(quits, 0);

    int frames = 0;
    while (ads.PlayingPlacement() && frames < 60 * 10) {
        g.Step();
        ++frames;
    }
    g.Step();
    EXPECT_EQ(quits, 1) << "exactly one Quit";
    EXPECT_FALSE(panel.IsLeaving());
    EXPECT_EQ(g.core->GameStateMachine().CurrentState(), &g.core->GS_WARMUP);
    Frontend::OverlayModel after = Model();
    EXPECT_TRUE(after.result.empty());
    EXPECT_TRUE(after.go) << "the next round waits for Play";
    EXPECT_TRUE(g.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Frequencies, RoundPanelLeave,
                         ::testing::Values(LeaveCase{"ad_allowed", true}, LeaveCase{"ad_too_soon", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
