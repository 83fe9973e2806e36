// A screen whose content root keeps clear of the ad banner, drawn offscreen: its bottom button is
// drawn above the banner strip while the banner shows, not under it, and back at the bottom once
// the banner hides; a root without it has its button covered. The screen that keeps clear is read
// from a scene file, which names the component by its type.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "UiWindowFixture.h"
#include "platform/ads/LocalAdsOverlay.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/ui/Image.h"
#include "support/InstantAds.h"

namespace {

using Engine::LocalAdsOverlay;
using Engine::LocalAdsService;
using Engine::LocalAdsSettings;
using FrontendTesting::RectLayout;
using FrontendTesting::UiWindow;
using FrontendTesting::ViewRect;

constexpr Engine::Color kButton{0.1f, 0.7f, 0.3f, 1.0f};

class AdsBannerSafeAreaDraw : public ::testing::Test {
protected:
    UiWindow w;
    LocalAdsService* ads = nullptr;

    void SetUp() override {
        ads = &Engine::Testing::UseInstantAds();
        ads->Initialize("1234", false, false, nullptr);
        ads->LoadBanner("banner", nullptr, nullptr);
        for (int i = 0; i < 3; ++i) w.Step();
    }
    /// A scaled screen (1080 x 1920 reference: half size in the 540 x 960 view) whose content
    /// root holds a 400 x 120 button on its bottom edge; the one keeping clear is read from data.
    void MakeScreen(bool keepClear) {
        if (keepClear) {
            ASSERT_EQ(w.Load("scenes/BannerSafeArea.json").size(), 1u);
            return;
        }
        Engine::SceneObject& canvas = w.MakeCanvas("Screen", 10, true);
        auto& root =
            w.Make<Engine::RectTransform>("Content", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        w.Make<Engine::Image>("Button", root.GetSceneObject(),
                              {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {400, 120}, {0, 0}})
            .color = kButton;
    }
};

TEST_F(AdsBannerSafeAreaDraw, TheBottomButtonIsDrawnAboveTheBannerStrip) {
    MakeScreen(true);
    w.Step();
    w.ExpectFilled(ViewRect{170, 0, 370, 60}, kButton, "the button at the bottom, no banner");

    ads->ShowBanner("banner");
    w.Step();
    // The strip is 75 px; the button's 60 px sit right above it.
    // The strip's corners (its middle carries its label).
    for (const auto& [x, y] : {std::pair{4.0f, 4.0f}, {536.0f, 72.0f}, {172.0f, 72.0f}, {368.0f, 4.0f}})
        EXPECT_TRUE(FrontendTesting::SameColour(w.At(x, y), LocalAdsOverlay::kBannerColor))
            << "(" << x << ", " << y << ") is " << FrontendTesting::Show(w.At(x, y));
    w.ExpectFilled(ViewRect{170, 75, 370, 135}, kButton, "the button above the strip");

    ads->HideBanner();
    w.Step();
    w.ExpectFilled(ViewRect{170, 0, 370, 60}, kButton, "the button back at the bottom");
}

TEST_F(AdsBannerSafeAreaDraw, WithoutItTheBannerCoversTheButton) {
    MakeScreen(false);
    ads->ShowBanner("banner");
    w.Step();
    EXPECT_TRUE(FrontendTesting::SameColour(w.At(270, 30), LocalAdsOverlay::kBannerColor));
    EXPECT_FALSE(FrontendTesting::SameColour(w.At(270, 100), kButton));
}

}  // namespace
