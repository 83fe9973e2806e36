/*
 * Lays children out one axis at a time: CalcAlongAxis adds up their minimum, preferred and
 * flexible sizes into total_, then SetChildrenAlongAxis shares the group's real size out from
 * those totals. Both work on children_, so CollectChildren must run first, and the totals must be
 * fresh before children are placed. A nested group is measured by the same steps through
 * ElementSizes, which recurses down the tree.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// value kept between low and high, low winning when the two cross (a minimum above the room).
float ClampLowFirst(float value, float low, float high) {
    // Testing low first settles crossed bounds: 50 between 80 and 60 gives 80. std::clamp is
    // undefined there.
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

RectTransform& HorizontalOrVerticalLayoutGroup::Own() const {
    SceneObject& object = GetSceneObject();
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

// Holds raw pointers, so the list is refilled before each measurement instead of being trusted
// between passes. Children without a RectTransform, or switched off themselves, take no room and
// no spacing.
void HorizontalOrVerticalLayoutGroup::CollectChildren() {
    children_.clear();
    for (const RectTransform::ChildEntry& child : Own().ChildRects())
        if (RectTransform* rect = child.rect.Get(); rect && child.transform->GetSceneObject().ActiveSelf())
            children_.push_back(rect);
}

// Takes the largest value over the object's graphics and groups, not their sum: a text preferring
// 120 beside a group with minimum 50 and preferred 90 gives 50 and 120. Measuring a nested group
// overwrites its children_ and total_[axis].
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ElementSizes(RectTransform& element,
                                                                                     int axis) {
    Sizes sizes;
    for (size_t i = 0; i < element.behaviours_.size(); ++i) {
        UiBehaviour* ui = element.behaviours_[i];
        if (ui->UiKind() == Kind::Graphic) {
            auto* graphic = static_cast<Graphic*>(ui);
            sizes.preferred =
                std::max(sizes.preferred, axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight());
        } else if (ui->UiKind() == Kind::LayoutGroup) {
            auto* group = static_cast<HorizontalOrVerticalLayoutGroup*>(ui);
            group->CollectChildren();
            group->CalcAlongAxis(axis);
            sizes.min = std::max(sizes.min, group->total_[axis].min);
            sizes.preferred = std::max(sizes.preferred, group->total_[axis].preferred);
            sizes.flexible = std::max(sizes.flexible, group->total_[axis].flexible);
        }
    }
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child,
                                                                                   int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes sizes;
    if (control) {
        sizes = ElementSizes(child, axis);
    } else {
        const float size = Along(child.rect_.Size(), axis);
        // Equal minimum and preferred sizes keep the slot from shrinking below the child's own
        // size.
        sizes = {size, size, 0.0f};
    }
    // Applies to uncontrolled children too: their slot grows while the child keeps its size.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    RectTransform& own = Own();
    // The group's rectangle is refreshed before it is passed to the children, whose rect_
    // ChildSizes may read below.
    own.Refresh();
    for (RectTransform* child : children_) child->ApplyWith(&own);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    // True for a horizontal group on y and a vertical one on x: there the largest child counts,
    // while along the main axis sizes add up.
    const bool acrossMain = vertical_ != (axis == 1);
    Sizes total{combinedPadding, combinedPadding, 0.0f};
    for (RectTransform* child : children_) {
        const Sizes s = ChildSizes(*child, axis);
        if (acrossMain) {
            total.min = std::max(s.min + combinedPadding, total.min);
            total.preferred = std::max(s.preferred + combinedPadding, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds one spacing too many. With padding 10 + 10, three children of 50 and spacing
    // 5: 20 + 165 - 5 = 180.
    if (!acrossMain && !children_.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    total_[axis] = total;
}

// Shifts content by its share of the free room: size 200, padding 10 + 10, content 100 and
// fraction 0.5 give 10 + (200 - 120) * 0.5 = 50. Content too large makes the free room negative,
// so it overflows according to the alignment.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required =
        requiredWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = Along(Own().rect_.Size(), axis);
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : FractionFromTop(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + (available - required) * alignment;
}

void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform& child, int axis, float position,
                                                 float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = Along(Own().rect_.Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : FractionFromTop(childAlignment);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const Sizes& total = total_[axis];

    if (vertical_ != (axis == 1)) {
        // Across the main axis every child has the whole inner size to itself.
        const float inner = size - combinedPadding;
        for (RectTransform* child : children_) {
            const Sizes s = ChildSizes(*child, axis);
            // With size 200 and padding 20, inner is 180: a child with minimum 30 and preferred
            // 100 gets 100, or 180 when flexible. A minimum of 190 wins and overflows.
            const float required = ClampLowFirst(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                PlaceChild(*child, axis, start, required);
            } else {
                const float own = Along(child->rect_.Size(), axis);
                // Aligns the child inside its slot; without flexible room the slot normally equals
                // its own size and the shift is 0.
                PlaceChild(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float perFlexible = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With no flexible child the whole row moves as one block. The padding is taken off
        // because StartOffset adds it back. This branch also keeps the division below from
        // dividing by zero.
        if (total.flexible == 0.0f)
            position = StartOffset(axis, total.preferred - combinedPadding);
        else
            perFlexible = surplus / total.flexible;
    }
    float minToPreferred = 0.0f;
    // Short of room, every child sits at the same fraction between its minimum and preferred size:
    // totals 100 and 200 in a size of 150 give 0.5, so a child of 20 to 60 gets 40. Below the
    // total minimum the fraction stays 0 and the children overflow.
    if (total.min != total.preferred)
        minToPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children_) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize = std::lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
        if (control) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float own = Along(child->rect_.Size(), axis);
            PlaceChild(*child, axis, position + (childSize - own) * alignment, own);
        }
        // Advances by the slot, not by the child's own size; this is what spreads uncontrolled
        // children over the room.
        position += childSize + spacing;
    }
}

// The order matters: the second CalcAlongAxis applies the children's rectangles again after their
// widths were set, so heights are measured from the new widths.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    CollectChildren();
    CalcAlongAxis(0);
    SetChildrenAlongAxis(0);
    CalcAlongAxis(1);
    SetChildrenAlongAxis(1);
}

// Measures without placing this group's children. Nothing is reused between calls: each one walks
// the nested groups again.
float HorizontalOrVerticalLayoutGroup::TotalMinSize(int axis) {
    CollectChildren();
    CalcAlongAxis(axis);
    return total_[axis].min;
}

float HorizontalOrVerticalLayoutGroup::TotalPreferredSize(int axis) {
    CollectChildren();
    CalcAlongAxis(axis);
    return total_[axis].preferred;
}

}  // namespace Engine
