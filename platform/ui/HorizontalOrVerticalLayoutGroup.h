#pragma once
// HorizontalOrVerticalLayoutGroup: places the active children of its object's rectangle one after
// the other, left to right (HorizontalLayoutGroup) or top to bottom (VerticalLayoutGroup), inside
// the padding and spacing apart. Lists are built so. The group owns its children's placement: it
// moves their anchors to its top-left corner and sets their anchoredPosition (and sizeDelta along
// an axis it controls) at every layout pass; it does not resize its own rectangle.
//
// Along each axis a child's size is:
// - childControlWidth / childControlHeight off: the child's own size;
// - on: its preferred size (the largest that its graphics or own layout group give, 0 without),
//   and on the group's main axis, with childForceExpand on, an equal share of the room left;
//   across the main axis, with childForceExpand on, the whole inner size.
// With childForceExpand on and control off, the children keep their sizes and are spread over the
// room instead. Children that take less room than there is are placed by childAlignment. Widths
// are settled before heights, so a wrapping text's preferred height is taken at its new width.

#include <vector>

#include "platform/data/Limits.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class RectTransform;

/// Padding inside a rectangle's edges, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    template <class V>
    static void Fields(V& v) {
        v("left", &RectOffset::left, Limits{-100000, 100000});
        v("right", &RectOffset::right, Limits{-100000, 100000});
        v("top", &RectOffset::top, Limits{-100000, 100000});
        v("bottom", &RectOffset::bottom, Limits{-100000, 100000});
    }
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

class HorizontalOrVerticalLayoutGroup : public UiBehaviour {
public:
    RectOffset padding;
    /// Room between two children along the main axis.
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    template <class V>
    static void Fields(V& v) {
        v("padding", &HorizontalOrVerticalLayoutGroup::padding);
        v("spacing", &HorizontalOrVerticalLayoutGroup::spacing, Limits{-100000, 100000});
        v("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
        v("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
        v("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
        v("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
        v("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    }

    /// True for the vertical group.
    bool IsVertical() const { return vertical_; }
    /// Places the children now (the layout pass calls it).
    void SetLayout();
    /// The group's own sizes on axis 0 (x) or 1 (y) from its children, padding included: what a
    /// group around it takes as this one's minimum and preferred size.
    float TotalMinSize(int axis);
    float TotalPreferredSize(int axis);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical)
        : UiBehaviour(Kind::LayoutGroup), vertical_(vertical) {}

private:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    RectTransform& Own() const;
    void CollectChildren();
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    Sizes ChildSizes(RectTransform& child, int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    void PlaceChild(RectTransform& child, int axis, float position, float size) const;
    /// The minimum, preferred and flexible sizes of a UI object on axis.
    static Sizes ElementSizes(RectTransform& element, int axis);

    bool vertical_;
    std::vector<RectTransform*> children_;
    Sizes total_[2];
};

}  // namespace Engine
