// A rectangle with AdsBannerSafeArea keeps clear of the ads substitute's banner: its edge at the
// banner's side moves in by the banner's height in its own canvas units while the banner shows,
// in the frame the game shows it, and back when the banner hides or moves; a root animated into
// place takes the banner in once.
#include "platform/ads/AdsBannerSafeArea.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../ui/UiFixture.h"
#include "apps/skirmish/AllocationCounter.h"
#include "platform/ads/LocalAdsOverlay.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "support/InstantAds.h"

namespace Engine::Testing {
namespace {

namespace Allocations = Skirmish::AllocationCounter;

/// Runs a call at the next frame's routine step, after every Update: where the provider's
/// routine shows the banner.
class CallInRoutine final : public Behaviour {
public:
    void CallNextFrame(std::function<void()> call) { StartRoutine(Run(std::move(call))); }

private:
    static Routine Run(std::function<void()> call) {
        co_await NextFrame();
        call();
    }
};

constexpr RectLayout kStretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
constexpr RectLayout kAtBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 100}, {0, 40}};
constexpr RectLayout kAtTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 100}, {0, -40}};

/// One screen canvas with a content root keeping clear of the banner and a child at each edge.
struct Screen {
    SceneObject* canvas = nullptr;
    RectTransform* content = nullptr;
    AdsBannerSafeArea* safeArea = nullptr;
    RectTransform* bottomChild = nullptr;
    RectTransform* topChild = nullptr;

    float BottomChildBottom() const { return bottomChild->GetWorldCorners()[0].y; }
    float TopChildTop() const { return topChild->GetWorldCorners()[1].y; }
};

class AdsBannerSafeAreaTest : public ::testing::Test {
protected:
    UiWorld ui{540, 960};
    LocalAdsService* ads = nullptr;
    CallInRoutine* caller = nullptr;

    void SetUp() override {
        ads = &Engine::Testing::UseInstantAds();
        ads->Initialize("1234", false, false, nullptr);
        ads->LoadBanner("banner", nullptr, nullptr);
        ui.world().Steps(3);
    }

    /// A canvas of its own beside the fixture's (which stays empty), with the given scaler.
    Screen MakeScreen(const std::string& name, CanvasScaler::ScaleMode mode, Vector2 reference,
                      float factor = 1.0f) {
        Screen s;
        s.canvas = ui.world().Make(name);
        s.canvas->AddComponent<Canvas>();
        auto* scaler = s.canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = mode;
        scaler->referenceResolution = reference;
        scaler->scaleFactor = factor;
        s.content = &ui.Make("Content", kStretched, s.canvas);
        s.safeArea = s.content->GetSceneObject().AddComponent<AdsBannerSafeArea>();
        s.bottomChild = &ui.Make("Bottom", kAtBottom, &s.content->GetSceneObject());
        s.topChild = &ui.Make("Top", kAtTop, &s.content->GetSceneObject());
        return s;
    }
    /// The next frame, with call made at its routine step.
    void FrameCalling(std::function<void()> call) {
        if (!caller) caller = ui.world().Make("Caller")->AddComponent<CallInRoutine>();
        caller->CallNextFrame(std::move(call));
        ui.Step();
    }
    /// The banner strip's height in screen pixels, as the overlay lays it out.
    float StripPixels() const {
        const auto corners = ads->Overlay()
                                 ->BannerCanvas()
                                 ->GetTransform()
                                 .GetChild(0)
                                 ->GetSceneObject()
                                 .GetComponent<RectTransform>()
                                 ->GetWorldCorners();
        return corners[1].y - corners[0].y;
    }
};

TEST_F(AdsBannerSafeAreaTest, TheServiceSaysWhereTheBannerIs) {
    EXPECT_FALSE(ads->BannerPlace().visible);
    FrameCalling([&] { ads->ShowBanner("banner"); });
    AdsBannerPlace place = ads->BannerPlace();
    EXPECT_TRUE(place.visible);
    EXPECT_EQ(place.position, AdsBannerPosition::BottomCenter);
    // 150 reference units of a 1080 x 1920 screen on a 540 x 960 one: 75 px, the full width.
    EXPECT_EQ(place.screenRect, (Rect{0, 0, 540, 75}));
    ads->SetBannerPosition(AdsBannerPosition::TopCenter);
    place = ads->BannerPlace();
    EXPECT_EQ(place.position, AdsBannerPosition::TopCenter);
    EXPECT_EQ(place.screenRect, (Rect{0, 885, 540, 75}));
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerPlace().visible);
    EXPECT_EQ(ads->BannerPlace().screenRect, Rect{});
}

// The same frames on canvases that scale differently: the child moves by the banner's pixels,
// which are a different number of units on each.
struct ScaleCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    Vector2 reference;
    float factor;
    float unitsPerPixel;  // the canvas's
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class AdsBannerSafeAreaScales : public AdsBannerSafeAreaTest,
                                public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(AdsBannerSafeAreaScales, ABottomChildMovesUpByTheBannersHeightInTheFrameItShowsAndBack) {
    const ScaleCase& c = GetParam();
    Screen s = MakeScreen("Screen", c.mode, c.reference, c.factor);
    ui.Step();
    const float before = s.BottomChildBottom();
    const float topBefore = s.TopChildTop();
    ASSERT_NEAR(before, 40.0f / c.unitsPerPixel, 1e-3f);

    FrameCalling([&] { ads->ShowBanner("banner"); });
    ASSERT_TRUE(ads->BannerVisible());
    const float strip = StripPixels();
    ASSERT_NEAR(strip, 75.0f, 1e-3f);
    EXPECT_NEAR(s.BottomChildBottom() - before, strip, 1e-3f) << "the child clears the strip";
    EXPECT_NEAR(s.safeArea->BottomInset(), strip * c.unitsPerPixel, 1e-3f);
    EXPECT_NEAR(s.TopChildTop(), topBefore, 1e-3f) << "the top edge stays";
    ui.world().Steps(3);
    EXPECT_NEAR(s.BottomChildBottom() - before, strip, 1e-3f) << "steady frames move nothing further";

    FrameCalling([&] { ads->HideBanner(); });
    EXPECT_NEAR(s.BottomChildBottom(), before, 1e-3f);
    EXPECT_NEAR(s.content->SizeDelta().y, 0.0f, 1e-3f);
    EXPECT_NEAR(s.content->AnchoredPosition().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, AdsBannerSafeAreaScales,
    ::testing::Values(
        ScaleCase{"reference_1080x1920", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, 1, 2.0f},
        ScaleCase{"reference_540x960", CanvasScaler::ScaleMode::ScaleWithScreenSize, {540, 960}, 1, 1.0f},
        ScaleCase{
            "reference_720x1280", CanvasScaler::ScaleMode::ScaleWithScreenSize, {720, 1280}, 1, 4.0f / 3.0f},
        ScaleCase{"constant_factor_2", CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 1920}, 2, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsBannerSafeAreaTest, ATopBannerMovesTheTopEdgeDownAndMovingItSwapsTheEdges) {
    Screen s = MakeScreen("Screen", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920});
    ui.Step();
    const float bottom = s.BottomChildBottom(), top = s.TopChildTop();
    ads->SetBannerPosition(AdsBannerPosition::TopCenter);
    FrameCalling([&] { ads->ShowBanner("banner"); });
    EXPECT_NEAR(s.TopChildTop(), top - 75.0f, 1e-3f);
    EXPECT_NEAR(s.BottomChildBottom(), bottom, 1e-3f);
    EXPECT_NEAR(s.safeArea->TopInset(), 150.0f, 1e-3f);

    FrameCalling([&] { ads->SetBannerPosition(AdsBannerPosition::BottomCenter); });
    EXPECT_NEAR(s.TopChildTop(), top, 1e-3f);
    EXPECT_NEAR(s.BottomChildBottom(), bottom + 75.0f, 1e-3f);
}

TEST_F(AdsBannerSafeAreaTest, TwoCanvasesWithDifferentReferencesEachClearTheSameStrip) {
    Screen big = MakeScreen("Big", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920});
    Screen small = MakeScreen("Small", CanvasScaler::ScaleMode::ScaleWithScreenSize, {540, 960});
    ui.Step();
    FrameCalling([&] { ads->ShowBanner("banner"); });
    // Both children 40 of their units above the strip's top edge, in their own units.
    EXPECT_NEAR(big.BottomChildBottom(), 75.0f + 20.0f, 1e-3f);
    EXPECT_NEAR(small.BottomChildBottom(), 75.0f + 40.0f, 1e-3f);
    EXPECT_NEAR(big.safeArea->BottomInset(), 150.0f, 1e-3f);
    EXPECT_NEAR(small.safeArea->BottomInset(), 75.0f, 1e-3f);
}

TEST_F(AdsBannerSafeAreaTest, AResizedScreenKeepsTheChildJustAboveTheStrip) {
    Screen s = MakeScreen("Screen", CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 1920}, 1);
    FrameCalling([&] { ads->ShowBanner("banner"); });
    EXPECT_NEAR(s.BottomChildBottom(), 75.0f + 40.0f, 1e-3f);
    ui.SetScreen(1080, 1920);  // the banner's own canvas scales up: 150 px
    ui.Step();
    EXPECT_NEAR(StripPixels(), 150.0f, 1e-3f);
    EXPECT_NEAR(s.BottomChildBottom(), 150.0f + 40.0f, 1e-3f);
}

TEST_F(AdsBannerSafeAreaTest, ANewDesignSetWhileTheBannerShowsIsMovedInAndDisablingPutsItBack) {
    Screen s = MakeScreen("Screen", CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 1920}, 1);
    FrameCalling([&] { ads->ShowBanner("banner"); });
    ASSERT_NEAR(s.BottomChildBottom(), 115.0f, 1e-3f);
    // An animation or a script places the root anew: 200 units in from the bottom.
    s.content->SetSizeDelta({0, -200});
    s.content->SetAnchoredPosition({0, 100});
    ui.Step();
    EXPECT_NEAR(s.BottomChildBottom(), 200.0f + 75.0f + 40.0f, 1e-3f);
    EXPECT_NEAR(s.TopChildTop(), 960.0f - 40.0f, 1e-3f);
    s.safeArea->SetEnabled(false);
    EXPECT_NEAR(s.BottomChildBottom(), 240.0f, 1e-3f);
    EXPECT_NEAR(s.content->SizeDelta().y, -200.0f, 1e-3f);
    EXPECT_NEAR(s.content->AnchoredPosition().y, 100.0f, 1e-3f);
}

TEST_F(AdsBannerSafeAreaTest, ARootSlidInByItsAnimatorEndsJustAboveTheStripOnce) {
    Screen s = MakeScreen("Screen", CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 1920}, 1);
    FrameCalling([&] { ads->ShowBanner("banner"); });
    ASSERT_NEAR(s.BottomChildBottom(), 115.0f, 1e-3f);
    // The screen's show animation slides the root up from 400 below, writing its anchoredPosition
    // every frame.
    AnimationClip show{"Show"};
    PropertyTrack track;
    track.type = "RectTransform";
    track.field = "anchoredPosition.y";
    track.curve = AnimationCurve::Linear(0, -400, 0.3f, 0);
    show.tracks = {track};
    AnimatorController controller{"Screen"};
    AnimatorState state;
    state.name = "Show";
    state.length = 0.3f;
    state.clip = &show;
    controller.states = {state};
    auto* animator = s.content->GetSceneObject().AddComponent<Animator>();
    animator->controller = &controller;
    ui.world().Steps(9);
    const float midway = s.BottomChildBottom();
    EXPECT_LT(midway, 115.0f);
    EXPECT_GT(midway, 115.0f - 400.0f);
    ui.world().Steps(20);
    EXPECT_NEAR(s.BottomChildBottom(), 115.0f, 1e-3f) << "the strip's height taken in once";
    EXPECT_NEAR(s.TopChildTop(), 960.0f - 40.0f, 1e-3f);
    FrameCalling([&] { ads->HideBanner(); });
    EXPECT_NEAR(s.BottomChildBottom(), 40.0f, 1e-3f);
}

TEST_F(AdsBannerSafeAreaTest, SteadyFramesWithTheBannerShownAllocateNothing) {
    Screen s = MakeScreen("Screen", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920});
    FrameCalling([&] { ads->ShowBanner("banner"); });
    ui.world().Steps(4);
    Allocations::SetCounting(true);
    const std::int64_t before = Allocations::Count();
    ui.world().Steps(20);
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);
    EXPECT_EQ(allocations, 0);
    EXPECT_NEAR(s.safeArea->BottomInset(), 150.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine::Testing
