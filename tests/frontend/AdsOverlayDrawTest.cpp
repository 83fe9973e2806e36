// The ads substitute's full-screen ad and banner, drawn offscreen by the window's UI drawing: the
// ad covers every canvas of the game with its backdrop, progress bar and Skip control; the banner
// is a strip along the bottom.
#include <gtest/gtest.h>

#include <memory>

#include "UiWindowFixture.h"
#include "platform/ads/LocalAdsOverlay.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/ui/Image.h"
#include "support/InstantAds.h"

namespace {

using Engine::LocalAdsOverlay;
using Engine::LocalAdsService;
using Engine::LocalAdsSettings;
using FrontendTesting::RectLayout;
using FrontendTesting::SameColour;
using FrontendTesting::Show;
using FrontendTesting::UiWindow;

class AdsOverlayDraw : public ::testing::Test {
protected:
    UiWindow w;
    LocalAdsService* ads = nullptr;

    void SetUp() override {
        LocalAdsSettings settings;
        settings.adLength = 4.0;
        ads = &Engine::Testing::UseInstantAds(settings);
        Engine::AnalyticsService::SetCurrent(std::make_unique<Engine::LocalAnalyticsService>(
            Engine::LocalAnalyticsSettings{"analytics.jsonl", {}, false}));
        ads->Initialize("1234", false, false, nullptr);
        w.Step();
        w.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Step();
    }
    void ExpectColour(float x, float y, Engine::Color colour, const char* what) {
        EXPECT_TRUE(SameColour(w.At(x, y), colour))
            << what << " at (" << x << ", " << y << ") is " << Show(w.At(x, y));
    }
};

TEST_F(AdsOverlayDraw, TheAdCoversTheGameWithItsProgressAndSkipControl) {
    // A game screen of its own, red, with a high sorting order.
    Engine::SceneObject& game = w.MakeCanvas("Game", 100);
    w.Make<Engine::Image>("Red", game, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).color =
        Engine::Color::Red();
    (void)ads->IsReady("video");
    Frames(2);
    ASSERT_TRUE(ads->IsReady("video"));
    ads->Show("video");
    Frames(1 + 120);  // the start, then 2 s of the 4 s ad
    ASSERT_NE(ads->PlayingPlacement(), nullptr);
    // 540 x 960 is half the reference screen: the bar is 12 px high, 100 px above the bottom.
    ExpectColour(20, 500, LocalAdsOverlay::kBackdropColor, "the backdrop");
    ExpectColour(20, 940, LocalAdsOverlay::kBackdropColor, "the backdrop's top left");
    ExpectColour(20, 106, LocalAdsOverlay::kProgressColor, "the bar's done half");
    ExpectColour(240, 106, LocalAdsOverlay::kProgressColor, "the bar just before half way");
    ExpectColour(300, 106, LocalAdsOverlay::kBackdropColor, "the bar's remaining half");
    ExpectColour(385, 877, LocalAdsOverlay::kSkipColor, "the Skip control's bottom left");
    ExpectColour(505, 927, LocalAdsOverlay::kSkipColor, "the Skip control's top right");
    ExpectColour(375, 902, LocalAdsOverlay::kBackdropColor, "left of the Skip control");
    Frames(130);
    EXPECT_EQ(ads->PlayingPlacement(), nullptr);
    ExpectColour(20, 500, Engine::Color::Red(), "the game again once the ad closed");
}

TEST_F(AdsOverlayDraw, TheBannerIsAStripAlongTheBottom) {
    ads->LoadBanner("banner", nullptr, nullptr);
    Frames(2);
    ads->ShowBanner("banner");
    Frames(1);
    // 150 reference units: 75 px.
    ExpectColour(4, 4, LocalAdsOverlay::kBannerColor, "the banner's bottom left");
    ExpectColour(536, 72, LocalAdsOverlay::kBannerColor, "the banner's top right");
    ExpectColour(20, 80, UiWindow::kBackground, "above the banner");
    ads->HideBanner();
    Frames(1);
    ExpectColour(4, 4, UiWindow::kBackground, "the hidden banner");
}

}  // namespace
