#pragma once
// LocalAdsOverlay: what the ads substitute shows in the window, built as UI objects in the run's
// scene (drawn by the UI drawing like any canvas). Two screen canvases in front of every other:
// - the full-screen ad: a backdrop that takes every ray cast (touches never reach the game or the
//   UI behind it), "Advertisement", the placement, a countdown ("Ad ends in 5"), a progress bar
//   along the bottom and, when the ad can be skipped, a Skip control at the top right;
// - the banner: a strip across the bottom (or the top) of the screen.
// The overlay only shows what the service tells it; the Skip control goes back to the service.
// It adds an event system to its own object when the scene has none, so that its ray casts stop
// touches.

#include <functional>
#include <string>

#include "platform/ads/AdsService.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class Button;
class Image;
class SceneObject;
class Text;

class LocalAdsOverlay final : public Behaviour {
public:
    /// In front of every canvas of the game.
    static constexpr int kAdSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31999;
    static constexpr Color kBackdropColor{0.10f, 0.12f, 0.20f, 1.0f};
    static constexpr Color kProgressColor{0.30f, 0.80f, 1.00f, 1.0f};
    static constexpr Color kSkipColor{0.90f, 0.90f, 0.90f, 1.0f};
    static constexpr Color kBannerColor{0.96f, 0.78f, 0.20f, 1.0f};
    /// Heights in the canvas's reference units (a 1080 x 1920 screen).
    static constexpr float kBannerHeight = 150.0f;
    static constexpr float kProgressHeight = 24.0f;
    static constexpr float kProgressBottom = 200.0f;

    /// Makes the overlay's objects as a new root of the current run's scene, hidden.
    static LocalAdsOverlay& Create();

    /// Shows the full-screen ad of a placement from its start.
    void ShowAd(const std::string& placement, bool canSkip);
    /// Moves the countdown and the progress bar on (progress from 0 to 1).
    void UpdateAd(double remainingSeconds, double progress);
    void HideAd();
    [[nodiscard]] bool AdVisible() const;

    void ShowBanner(const std::string& placement, AdsBannerPosition position);
    void HideBanner();
    [[nodiscard]] bool BannerVisible() const;
    /// The banner strip in screen pixels (origin at the bottom left), as it is laid out now at
    /// the screen's current size; empty while hidden.
    Rect BannerScreenRect() const;

    /// What the Skip control calls.
    std::function<void()> onSkip;

    SceneObject* AdCanvas() const { return ad_.Get(); }
    SceneObject* BannerCanvas() const { return banner_.Get(); }
    Button* SkipButton() const { return skip_.Get(); }
    Text* CountdownText() const { return countdown_.Get(); }
    Image* ProgressImage() const { return progress_.Get(); }

private:
    void Build();

    Ref<SceneObject> ad_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> bannerStrip_;
    Ref<Button> skip_;
    Ref<Text> placement_;
    Ref<Text> countdown_;
    Ref<Text> bannerText_;
    Ref<Image> progress_;
    int shownSeconds_ = -1;
};

}  // namespace Engine
