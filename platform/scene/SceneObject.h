#pragma once
// SceneObject: a named node of the scene with an own active flag, a Transform and an ordered list
// of components. The Transform is always its first component.
//
// Objects live either in the runtime's scene (SceneObject::Create) or detached, outside any scene
// (CreateDetached: templates and trees being built). Detached objects are never active in the
// hierarchy and receive no hooks; attaching a tree to the scene activates it in one pass, which
// runs every creation hook of the tree (hierarchy order) before any start hook.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class SceneObject final : public Object {
public:
    /// A new active object under parent (at its origin), in the parent's scene or, for a detached
    /// parent, in its detached tree; without a parent, a root of the current runtime's scene.
    /// A parent being destroyed (IsDestroying) is refused with a logged error: the object is made
    /// a root of that parent's scene instead.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    /// A new object outside any scene; the caller owns it until it is attached to a scene.
    [[nodiscard]] static std::unique_ptr<SceneObject> CreateDetached(std::string name);

    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }

    /// The own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself, every ancestor active, and in a scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag; runs the activation or deactivation pass over the subtree when the
    /// hierarchy state changes.
    void SetActive(bool active);

    /// The runtime whose scene holds this object, or nullptr when detached.
    Runtime* GetRuntime() const { return runtime_; }
    [[nodiscard]] bool IsInScene() const { return runtime_ != nullptr; }
    /// True once the destruction of this object or of an ancestor runs (the end-of-frame sweep,
    /// DestroyImmediate, the runtime's teardown). A deferred Destroy alone does not set it: until
    /// the sweep the object is alive, takes children like any other and they go with it. Once it
    /// is true the subtree to free has been listed, so nothing may join it: Create and
    /// Runtime::Attach make a root instead and SetParent leaves the object where it is.
    [[nodiscard]] bool IsDestroying() const { return destroying_; }

    /// Adds a component of type T; on an active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Adds a component made elsewhere (factories, copies).
    Component* AddComponent(std::unique_ptr<Component> component);

    /// The components in order; the first is the Transform.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// First component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) return typed;
        return nullptr;
    }
    /// Every component of type T on this object, in order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    /// First component of type T on this object or its descendants, depth first, own components
    /// first; inactive objects are searched only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First component of type T on this object or its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    /// The parent's object, or nullptr for a root.
    SceneObject* ParentObject() const;
    int ChildCount() const;
    /// The object of the child at index (0 <= index < ChildCount()).
    SceneObject& ChildObject(int index) const;

    /// Depth-first visit of this object and its descendants (parent before children).
    template <class F>
    void VisitSubtree(F&& visit) const;

private:
    friend class Runtime;
    friend class Transform;

    explicit SceneObject(std::string name);

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) out.push_back(typed);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Runtime* runtime_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Detached trees (templates) have no hierarchy state: their own flags decide.
    if (!includeInactive && !(runtime_ ? activeInHierarchy_ : activeSelf_)) return;
    CollectOwn(out);
    for (int i = 0; i < ChildCount(); ++i) {
        if (firstOnly && !out.empty()) return;
        ChildObject(i).CollectInChildren(out, includeInactive, firstOnly);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* p = this; p; p = p->ParentObject()) {
        const SceneObject& o = *p;
        if (!includeInactive && !(runtime_ ? o.activeInHierarchy_ : o.activeSelf_)) continue;
        if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const SceneObject* p = this; p; p = p->ParentObject()) {
        const SceneObject& o = *p;
        if (!includeInactive && !(runtime_ ? o.activeInHierarchy_ : o.activeSelf_)) continue;
        o.CollectOwn(found);
    }
    return found;
}

template <class F>
void SceneObject::VisitSubtree(F&& visit) const {
    visit(const_cast<SceneObject&>(*this));
    for (int i = 0; i < ChildCount(); ++i) ChildObject(i).VisitSubtree(visit);
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine

#include "platform/scene/Transform.h"
