#include "platform/ui/RectTransform.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine {

uint64_t RectTransform::epoch_ = 1;

RectTransform::RectTransform() { ++epoch_; }
RectTransform::~RectTransform() { ++epoch_; }

// Readers see the rectangle brought up to date; each setter first takes in what moved since the
// last layout (a Transform written by code), so that the new value lands on top of it.
Vector2 RectTransform::AnchorMin() const { return Fresh().anchorMin_; }
Vector2 RectTransform::AnchorMax() const { return Fresh().anchorMax_; }
Vector2 RectTransform::Pivot() const { return Fresh().pivot_; }
Vector2 RectTransform::SizeDelta() const { return Fresh().sizeDelta_; }
Vector2 RectTransform::AnchoredPosition() const { return Fresh().anchoredPosition_; }
Rect RectTransform::GetRect() const { return Fresh().rect_; }

void RectTransform::Set(Vector2 RectTransform::*field, Vector2 value) {
    Refresh();
    this->*field = value;
    Refresh();
}
void RectTransform::SetAnchorMin(Vector2 anchor) { Set(&RectTransform::anchorMin_, anchor); }
void RectTransform::SetAnchorMax(Vector2 anchor) { Set(&RectTransform::anchorMax_, anchor); }
void RectTransform::SetPivot(Vector2 pivot) { Set(&RectTransform::pivot_, pivot); }
void RectTransform::SetSizeDelta(Vector2 size) { Set(&RectTransform::sizeDelta_, size); }
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Set(&RectTransform::anchoredPosition_, position);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    // The Top edge is at anchor 1 and insets count downwards from it, as they do from Right.
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    auto on = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    const float pivot = on(pivot_);
    const float position = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    // Layout groups place every child at every pass: leave a rectangle alone that is in place.
    if (on(anchorMin_) == anchor && on(anchorMax_) == anchor && on(sizeDelta_) == size &&
        on(anchoredPosition_) == position && laidOut_)
        return;
    Refresh();
    on(anchorMin_) = anchor;
    on(anchorMax_) = anchor;
    on(sizeDelta_) = size;
    on(anchoredPosition_) = position;
    Refresh();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform& t = GetTransform();
    for (Vector3& c : corners) c = t.TransformPoint(c);
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Rect r = GetRect();
    const Vector3 local = GetTransform().InverseTransformPoint(Vector3(point.x, point.y, 0.0f));
    return r.Contains({local.x, local.y});
}

const RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().GetParent();
    if (!parent) return nullptr;
    // A parent without a rectangle (a canvas carried by a scene object) is searched again only
    // once rectangles were made or destroyed since.
    if (parentRectOwner_.Get() != parent || (!parentRect_ && parentSearchEpoch_ != epoch_)) {
        parentRectOwner_ = parent;
        parentRect_ = parent->GetSceneObject().GetComponent<RectTransform>();
        parentSearchEpoch_ = epoch_;
    }
    return parentRect_.Get();
}

Canvas* RectTransform::DrivingCanvas() const {
    if (!canvas_) canvas_ = GetSceneObject().GetComponent<Canvas>();
    Canvas* canvas = canvas_.Get();
    return canvas && canvas->IsEnabled() ? canvas : nullptr;
}

void RectTransform::Refresh() const {
    const RectTransform* parent = ParentRect();
    if (parent) parent->Refresh();
    ApplyWith(parent);
}

void RectTransform::ApplyWith(const RectTransform* parent) const {
    bool driven = false;
    if (!parent)
        if (Canvas* canvas = DrivingCanvas()) {
            canvas->Drive(*this);
            driven = true;
        }

    const Vector2 parentMin = parent ? parent->rect_.Min() : Vector2();
    const Vector2 parentSize = parent ? parent->rect_.Size() : Vector2();
    const Vector2 lower = parentMin + Vector2::Scale(parentSize, anchorMin_);
    const Vector2 upper = parentMin + Vector2::Scale(parentSize, anchorMax_);
    const Vector2 size = upper - lower + sizeDelta_;
    const Vector2 reference = lower + Vector2::Scale(upper - lower, pivot_);
    const Rect rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);

    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    const Vector2 localXY(local.x, local.y);
    const bool transformMoved = laidOut_ && localXY != laidLocal_;
    // A canvas's own placement follows the screen whatever its Transform says.
    const bool fieldMoved = driven || anchoredPosition_ != laidAnchored_;
    Vector2 placed = localXY;
    if (transformMoved && !fieldMoved) {
        // Code moved the Transform: its place is the truth, relative to the parent's pivot.
        anchoredPosition_ = localXY - reference;
    } else {
        placed = reference + anchoredPosition_;
        if (placed != localXY) t.SetLocalPosition(Vector3(placed.x, placed.y, local.z));
    }
    laidOut_ = true;
    laidLocal_ = placed;
    laidAnchored_ = anchoredPosition_;

    if (rect == rect_) return;
    rect_ = rect;
    // The children's reference points follow this rectangle.
    for (const ChildEntry& child : ChildRects())
        if (RectTransform* childRect = child.rect.Get()) childRect->ApplyWith(this);
}

const std::vector<RectTransform::ChildEntry>& RectTransform::ChildRects() const {
    const std::vector<Transform*>& children = GetTransform().Children();
    bool same = children.size() == children_.size();
    for (size_t i = 0; same && i < children.size(); ++i) same = children_[i].transform == children[i];
    if (!same) {
        children_.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i) children_[i] = {children[i], nullptr};
    }
    // A rectangle destroyed since, or one that a child has gained, is looked up again.
    for (ChildEntry& entry : children_)
        if (!entry.rect) entry.rect = entry.transform->GetSceneObject().GetComponent<RectTransform>();
    return children_;
}

}  // namespace Engine
