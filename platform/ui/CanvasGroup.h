#pragma once
// CanvasGroup: alpha, interactivity and ray-cast blocking for a UI object and everything below it.
// Nested groups combine: alphas multiply, interactable and blocksRaycasts hold only when every
// group holds them; a group with ignoreParentGroups starts afresh from its own values. Only
// enabled groups on active objects count.

#include "platform/data/Limits.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class CanvasGroup;
class Transform;

/// The combined effect of the canvas groups above (and on) a UI object.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// This state with group applied below it.
    CanvasGroupState Under(const CanvasGroup& group) const;
    friend bool operator==(const CanvasGroupState&, const CanvasGroupState&) = default;
};

class CanvasGroup final : public UiBehaviour {
public:
    CanvasGroup() : UiBehaviour(Kind::CanvasGroup) {}

    /// Multiplies the alpha of every graphic below [0, 1].
    float alpha = 1.0f;
    /// Whether controls below take input.
    bool interactable = true;
    /// Whether graphics below catch ray casts.
    bool blocksRaycasts = true;
    /// Ignores the groups above this one.
    bool ignoreParentGroups = false;

    template <class V>
    static void Fields(V& v) {
        v("alpha", &CanvasGroup::alpha, Limits{0, 1});
        v("interactable", &CanvasGroup::interactable);
        v("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        v("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    /// The combined state of the groups on object's transform and its ancestors.
    static CanvasGroupState EffectiveFor(const Transform& transform);
};

}  // namespace Engine
