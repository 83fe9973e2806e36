/*
 * Combines canvas group settings in two directions: Under folds a group into a state carried down
 * from the root, as the canvas walk does, while EffectiveFor gathers the same state by climbing
 * from one transform.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

CanvasGroupState CanvasGroupState::Under(const CanvasGroup& group) const {
    if (group.ignoreParentGroups) return {group.alpha, group.interactable, group.blocksRaycasts};
    return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

CanvasGroupState CanvasGroup::EffectiveFor(const Transform& transform) {
    // Walking up, each group sits above what was gathered so far; the first one that ignores its
    // parents ends the walk.
    CanvasGroupState state;
    for (const Transform* t = &transform; t; t = t->GetParent()) {
        const SceneObject& object = t->GetSceneObject();
        // Skips only this object: the climb goes on, since an ancestor of an inactive object may
        // be active.
        if (!object.ActiveInHierarchy()) continue;
        bool ignoresAbove = false;
        for (const auto& c : object.Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsEnabled() || group->IsDestroying()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Held until the object's other groups are folded in, so their order does not matter.
            ignoresAbove = ignoresAbove || group->ignoreParentGroups;
        }
        if (ignoresAbove) break;
    }
    return state;
}

}  // namespace Engine
