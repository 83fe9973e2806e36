#pragma once
// ComponentsUtils: fills a cached component reference from a scene object, its descendants or its
// ancestors, only when the reference is still empty. Nothing is logged when nothing is found.
//
// The plain form refetches when the held component has been destroyed (the alive test); the
// children and parent forms keep any reference that was ever set, destroyed or not.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Vantu::Toolkit {

class ComponentsUtils {
public:
    /// The component of that type on parent's scene object, or nullptr.
    template <class ComponentToFind>
    [[nodiscard]] static ComponentToFind* GetRequiredComponent(const Engine::Component& parent) {
        return parent.GetComponent<ComponentToFind>();
    }

    /// Keeps a live component; otherwise fetches one from parent's object. True when set.
    template <class ComponentToFind>
    [[nodiscard]] static bool GetRequiredComponent(const Engine::Component& parent,
                                                   Engine::Ref<ComponentToFind>& componentToFind) {
        if (componentToFind) return true;
        componentToFind = GetRequiredComponent<ComponentToFind>(parent);
        return static_cast<bool>(componentToFind);
    }

    /// Keeps any reference ever set; otherwise the first on parent's object or its active
    /// descendants, depth first. True when set.
    template <class ComponentToFind>
    [[nodiscard]] static bool GetRequiredComponentInChildren(const Engine::Component& parent,
                                                             Engine::Ref<ComponentToFind>& componentToFind) {
        if (componentToFind.WasSet()) return true;
        componentToFind = parent.GetComponentInChildren<ComponentToFind>();
        return static_cast<bool>(componentToFind);
    }

    /// Keeps any reference ever set; otherwise the first on parent's object or its ancestors.
    template <class ComponentToFind>
    [[nodiscard]] static bool GetRequiredComponentInParent(const Engine::Component& parent,
                                                           Engine::Ref<ComponentToFind>& componentToFind) {
        if (componentToFind.WasSet()) return true;
        componentToFind = parent.GetComponentInParent<ComponentToFind>(true);
        return static_cast<bool>(componentToFind);
    }
};

}  // namespace Vantu::Toolkit
