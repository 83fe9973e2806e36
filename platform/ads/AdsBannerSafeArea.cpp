#include "platform/ads/AdsBannerSafeArea.h"

#include <cmath>

#include "platform/ads/AdsService.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// Read-back values may differ from the written ones by rounding; a real change is larger.
constexpr float kSameValue = 1e-3f;

bool Changed(float now, float written) { return std::abs(now - written) > kSameValue; }

}  // namespace

void AdsBannerSafeArea::OnEnable() {
    placed_ = false;
    bottom_ = top_ = 0.0f;
    LateUpdate();
}

void AdsBannerSafeArea::OnDisable() {
    if (placed_) Apply(0.0f, 0.0f);
    placed_ = false;
}

void AdsBannerSafeArea::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    const Transform* parent = GetTransform().GetParent();
    if (!rect || !parent) return;
    // Reading the rectangle first brings the canvas above up to date (screen size, scale).
    (void)rect->SizeDelta();
    const AdsBannerPlace place = AdsService::Current().BannerPlace();
    float bottom = 0.0f, top = 0.0f;
    // Screen pixels to the parent's units, which the edges are measured in: under a screen canvas
    // the parent's world scale is the canvas's scale factor (times any scale in between).
    const float pixelsPerUnit = parent->LossyScale().y;
    if (place.visible && pixelsPerUnit > 0.0f) {
        const float height = place.screenRect.height / pixelsPerUnit;
        (place.position == AdsBannerPosition::TopCenter ? top : bottom) = height;
    }
    Apply(bottom, top);
}

void AdsBannerSafeArea::Apply(float bottom, float top) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 position = rect->AnchoredPosition();
    Vector2 size = rect->SizeDelta();
    if (!placed_ || Changed(position.y, writtenY_)) designY_ = position.y;
    if (!placed_ || Changed(size.y, writtenHeight_)) designHeight_ = size.y;
    placed_ = true;
    // Bottom edge = y - height * pivot, top edge = y + height * (1 - pivot): shrink by both
    // insets and shift so that each edge moves by its own.
    const float pivot = rect->Pivot().y;
    const float y = designY_ + bottom * (1.0f - pivot) - top * pivot;
    const float height = designHeight_ - bottom - top;
    bottom_ = bottom;
    top_ = top;
    if (y == position.y && height == size.y) {
        writtenY_ = y;
        writtenHeight_ = height;
        return;
    }
    position.y = y;
    size.y = height;
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    writtenY_ = y;
    writtenHeight_ = height;
}

}  // namespace Engine
