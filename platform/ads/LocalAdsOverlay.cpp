/*
 * Builds the substitute's ad and banner from ordinary UI objects and switches them on and off.
 * Create makes the root object and calls Build, which fills the references that the other methods
 * check before use. The service then drives the ad with ShowAd, UpdateAd as time passes and
 * HideAd; the banner has its own pair of calls and its own canvas. A press on Skip travels the
 * other way, through onSkip.
 */
#include "platform/ads/LocalAdsOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

// The defaults centre a rectangle in its parent. The size is a sizeDelta: where the two anchors
// differ on an axis it is added to the span between them, so 0 means the parent's full extent.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size;
    Vector2 position;
};

SceneObject& UiObject(const std::string& name, SceneObject& parent, const Place& place) {
    SceneObject* o = SceneObject::Create(name, &parent.GetTransform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchorMin(place.anchorMin);
    rect->SetAnchorMax(place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return *o;
}

SceneObject& ScreenCanvas(const std::string& name, SceneObject& parent, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name, &parent.GetTransform());
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<CanvasScaler>();
    // Children are built under an inactive canvas, so nothing shows until ShowAd or ShowBanner
    // switches it on.
    o->SetActive(false);
    return *o;
}

Text& Label(const std::string& name, SceneObject& parent, const Place& place, int fontSize, Color colour,
            const std::string& text) {
    auto* label = UiObject(name, parent, place).AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = TextAnchor::MiddleCenter;
    // The label on the Skip button covers it and would otherwise take the ray cast in its place.
    label->raycastTarget = false;
    return *label;
}

constexpr Place kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

}  // namespace

LocalAdsOverlay& LocalAdsOverlay::Create() {
    SceneObject* root = SceneObject::Create("Ads");
    auto* overlay = root->AddComponent<LocalAdsOverlay>();
    overlay->Build();
    return *overlay;
}

void LocalAdsOverlay::Build() {
    SceneObject& root = GetSceneObject();
    // Without an event system nothing would take the backdrop's ray casts.
    if (!EventSystem::Current()) root.AddComponent<EventSystem>();

    SceneObject& ad = ScreenCanvas("Ad", root, kAdSortingOrder);
    ad_ = &ad;
    auto* backdrop = UiObject("Backdrop", ad, kFill).AddComponent<Image>();
    backdrop->color = kBackdropColor;
    SceneObject& panel = backdrop->GetSceneObject();
    // Anchor and pivot are at the top centre, so offsets run down from the panel's top edge: the
    // title spans 260 to 400 units, and the placement line starts at 420.
    Label("Title", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {1000, 140}, {0, -260}}, 84, Color::White(),
          "Advertisement");
    placement_ = &Label("Placement", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {1000, 80}, {0, -420}}, 44,
                        Color{0.75f, 0.78f, 0.85f, 1.0f}, "");
    countdown_ = &Label("Countdown", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 160}, {0, 0}},
                        72, Color::White(), "");
    // Anchored along the bottom edge with its pivot at its own bottom, the bar spans the panel's
    // width from 200 to 224 units up.
    auto* bar =
        UiObject("Progress", panel, {{0, 0}, {1, 0}, {0.5f, 0}, {0, kProgressHeight}, {0, kProgressBottom}})
            .AddComponent<Image>();
    bar->color = kProgressColor;
    // A filled image draws only the fillAmount share of itself, so progress changes no layout.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    bar->raycastTarget = false;
    progress_ = bar;

    SceneObject& skip = UiObject("Skip", panel, {{1, 1}, {1, 1}, {1, 1}, {260, 110}, {-60, -60}});
    auto* skipImage = skip.AddComponent<Image>();
    skipImage->color = kSkipColor;
    auto* button = skip.AddComponent<Button>();
    button->targetGraphic = skipImage;
    // onSkip is read at the press, not now: the service sets it only after Build has returned and
    // clears it in its destructor.
    button->onClick.AddListener([this] {
        if (onSkip) onSkip();
    });
    skip_ = button;
    Label("Label", skip, kFill, 52, Color{0.1f, 0.1f, 0.1f, 1.0f}, "Skip");

    SceneObject& banner = ScreenCanvas("Banner", root, kBannerSortingOrder);
    banner_ = &banner;
    SceneObject& strip = UiObject("Strip", banner, {{0, 0}, {1, 0}, {0.5f, 0}, {0, kBannerHeight}, {0, 0}});
    strip.AddComponent<Image>()->color = kBannerColor;
    bannerStrip_ = &strip;
    bannerText_ = &Label("Label", strip, kFill, 48, Color{0.1f, 0.1f, 0.1f, 1.0f}, "");
}

void LocalAdsOverlay::ShowAd(const std::string& placement, bool canSkip) {
    if (!ad_) return;
    placement_->text = "placement " + placement;
    skip_->GetSceneObject().SetActive(canSkip);
    // No countdown value is -1, so the first UpdateAd writes the text even if the last ad stopped
    // on the same second.
    shownSeconds_ = -1;
    ad_->SetActive(true);
}

// Taking off 1e-9 before rounding up keeps rounding noise from adding a second: 4.2 reads 5,
// 5.0000000001 also reads 5 and not 6, and anything at or below 0 reads 0.
void LocalAdsOverlay::UpdateAd(double remainingSeconds, double progress) {
    if (!countdown_ || !progress_) return;
    // Whole seconds, rounded up, as a countdown reads: the text changes once a second.
    const int seconds = static_cast<int>(std::ceil(std::max(remainingSeconds, 0.0) - 1e-9));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->text = "Ad ends in " + std::to_string(seconds);
    }
    // A frame rarely ends exactly with the ad, so the last progress passed in can be above 1.
    progress_->fillAmount = static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

void LocalAdsOverlay::HideAd() {
    if (ad_) ad_->SetActive(false);
}

bool LocalAdsOverlay::AdVisible() const { return ad_ && ad_->ActiveSelf(); }

void LocalAdsOverlay::ShowBanner(const std::string& placement, AdsBannerPosition position) {
    if (!banner_ || !bannerStrip_) return;
    auto* rect = bannerStrip_->GetComponent<RectTransform>();
    // One value serves anchors and pivot: at 0 the strip sits on the bottom edge and reaches up,
    // at 1 it hangs from the top edge and reaches down. Size and offset stay as Build set them.
    const float edge = position == AdsBannerPosition::TopCenter ? 1.0f : 0.0f;
    rect->SetAnchorMin({0, edge});
    rect->SetAnchorMax({1, edge});
    rect->SetPivot({0.5f, edge});
    bannerText_->text = "Ad banner: " + placement;
    banner_->SetActive(true);
}

void LocalAdsOverlay::HideBanner() {
    if (banner_) banner_->SetActive(false);
}

bool LocalAdsOverlay::BannerVisible() const { return banner_ && banner_->ActiveSelf(); }

Rect LocalAdsOverlay::BannerScreenRect() const {
    if (!BannerVisible() || !bannerStrip_) return {};
    // Reading the corners lays the strip out at the screen's size of now: a banner shown this
    // frame, or a screen resized, is answered before the drawing step has run.
    const auto corners = bannerStrip_->GetComponent<RectTransform>()->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so their difference is the width and
    // height.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

}  // namespace Engine
