#pragma once
// RectTransform: the rectangle of a UI object, a component beside its Transform.
//
// Spaces and units (canvas units throughout, x right, y up):
// - A rectangle's own space has its origin at its pivot: GetRect() runs from -pivot * size to
//   (1 - pivot) * size. Graphics describe their geometry in this space.
// - The anchors are fractions of the parent rectangle ((0, 0) its bottom-left corner, (1, 1) its
//   top-right one). anchorMin and anchorMax mark two points of it; the size is the distance
//   between them plus sizeDelta. The anchor reference point lies between the two points at the
//   pivot's fractions (it is the anchor point itself when they coincide), and anchoredPosition is
//   the pivot's offset from it.
// - The Transform's localPosition (x, y) is the pivot's place in the parent rectangle's own space:
//   anchor reference point + anchoredPosition; z is left alone. Without a parent rectangle the
//   parent counts as an empty rectangle at its origin, so localPosition = anchoredPosition.
// - Under a screen-space canvas, world space is screen pixels with the origin at the bottom left,
//   as touches are; canvas units are pixels divided by the canvas's scale factor (Canvas.h).
//
// Consistency with the Transform, both ways: the setters move the Transform at once. Code that
// writes the Transform (localPosition, the world position, a parent change keeping the world
// placement) is read back as the matching anchoredPosition at the next read of this rectangle or
// the next layout pass. Fields written directly (data, copies, property tracks) take effect the
// same way; when both the field and the Transform changed since the last read, the field wins.
// After a change of parent, a localPosition left as it was keeps the anchoredPosition (copies of a
// template under a new parent are laid out as the template is). A fresh rectangle (just read or
// copied) places its Transform from its anchoredPosition: the x and y of a UI object's position
// in data are overwritten.
//
// When a rectangle changes through a setter or a layout, its children are re-laid at once. What
// changes outside (a new parent, a written Transform or field, a resized screen) is taken in
// when the rectangle or one below it is read, or at the layout pass (UiSystem.h). The
// anchoredPosition field of a live object reflects the last read or pass, so a copy made right
// after its Transform was written takes the older value.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace Engine {

class Canvas;
class Transform;
class UiBehaviour;

class RectTransform final : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    /// Counts the rectangles made and destroyed so far: an answer about where rectangles are in a
    /// hierarchy (a canvas's nesting, a missing parent rectangle) stays true while it is unchanged
    /// and the hierarchy walked is the same.
    static uint64_t Epoch() { return epoch_; }

    /// An edge of the parent rectangle, for SetInsetAndSizeFromParentEdge.
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 AnchorMin() const;
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const;
    void SetAnchorMax(Vector2 anchor);
    /// The pivot as fractions of the rectangle ((0.5, 0.5): its centre).
    Vector2 Pivot() const;
    void SetPivot(Vector2 pivot);
    /// Size added to the distance between the anchor points.
    Vector2 SizeDelta() const;
    void SetSizeDelta(Vector2 size);
    /// The pivot's offset from the anchor reference point, read back from the Transform.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The rectangle in its own space (relative to its pivot).
    Rect GetRect() const;
    /// Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Corners in its own space, same order.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// True when a world point (a screen point for a screen-space canvas) falls inside the
    /// rectangle, its Transform's rotation and scale included.
    bool ContainsWorldPoint(Vector2 point) const;

    /// Places the rectangle at inset from one edge of its parent with size along that axis: the
    /// anchors of that axis move to the edge (layout groups place children so).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    template <class V>
    static void Fields(V& v) {
        v("anchorMin", &RectTransform::anchorMin_);
        v("anchorMax", &RectTransform::anchorMax_);
        v("anchoredPosition", &RectTransform::anchoredPosition_);
        v("sizeDelta", &RectTransform::sizeDelta_);
        v("pivot", &RectTransform::pivot_);
    }

protected:
    void Awake() override { Refresh(); }

private:
    friend class Canvas;
    friend class HorizontalOrVerticalLayoutGroup;
    friend class UiBehaviour;

    struct ChildEntry {
        Transform* transform = nullptr;
        Ref<RectTransform> rect;
    };

    /// Brings this rectangle and its Transform up to date, its ancestors first.
    void Refresh() const;
    const RectTransform& Fresh() const {
        Refresh();
        return *this;
    }
    void Set(Vector2 RectTransform::*field, Vector2 value);
    /// The same with the parent rectangle known to be up to date (nullptr: none).
    void ApplyWith(const RectTransform* parent) const;
    /// The parent object's rectangle, or nullptr.
    const RectTransform* ParentRect() const;
    /// The enabled canvas driving this rectangle (a screen-space canvas at the root), or nullptr.
    Canvas* DrivingCanvas() const;
    /// The children's rectangles in order (an entry without one has an empty rect). Kept between
    /// calls and checked against the Transform's children, so the layout pass searches no
    /// components while the hierarchy stays as it is.
    const std::vector<ChildEntry>& ChildRects() const;

    // Mutable: reading a rectangle brings it up to date (a canvas drives its own, a moved
    // Transform rewrites anchoredPosition), as reading a Transform's world values does.
    mutable Vector2 anchorMin_{0.5f, 0.5f};
    mutable Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 pivot_{0.5f, 0.5f};

    // State of the last layout, to tell what changed since.
    mutable Rect rect_;
    mutable bool laidOut_ = false;
    mutable Vector2 laidLocal_;     // the Transform's local x, y as left by the last layout
    mutable Vector2 laidAnchored_;  // anchoredPosition_ as of the last layout
    mutable Ref<Transform> parentRectOwner_;
    mutable Ref<RectTransform> parentRect_;
    mutable uint64_t parentSearchEpoch_ = 0;  // Epoch() when the parent was found to have none
    mutable Ref<Canvas> canvas_;
    mutable std::vector<ChildEntry> children_;
    // The enabled UI behaviours of this object, in the order they were enabled.
    std::vector<UiBehaviour*> behaviours_;

    static uint64_t epoch_;
};

}  // namespace Engine
