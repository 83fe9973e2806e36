/*
 * Builds, links and frees the nodes of the scene tree, and passes changes of the active flag or
 * the component list on to the runtime holding the node. The tree itself is kept in the
 * transforms: a parent's children_ holds plain pointers, yet destroying an object deletes the
 * objects behind them, so a child belongs to its parent. A detached root is held by the caller's
 * unique_ptr instead. With runtime_ null, changes stay in the object and no hook is started from
 * here.
 */
#include "platform/scene/SceneObject.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then own components; no hooks run here (see Runtime::DestroyImmediate).
    std::vector<Transform*> children;
    // The list is taken out first, so the loop walks a local vector that no child's destruction
    // can alter.
    children.swap(transform_->children_);
    for (Transform* child : children) {
        child->parent_ = nullptr;
        delete &child->GetSceneObject();
    }
    // Later components may refer to the transform while they go.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = transform_->GetParent();
    return parent ? &parent->GetSceneObject() : nullptr;
}

int SceneObject::ChildCount() const { return transform_->ChildCount(); }

SceneObject& SceneObject::ChildObject(int index) const {
    return transform_->Children()[static_cast<size_t>(index)]->GetSceneObject();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    Runtime* rootRuntime = nullptr;
    if (parent && parent->GetSceneObject().destroying_) {
        SceneObject& dying = parent->GetSceneObject();
        Log::Error("SceneObject::Create: the parent '" + dying.GetName() + "' is being destroyed; '" + name +
                       "' is made a root of the scene instead",
                   &dying);
        rootRuntime = dying.runtime_;
        parent = nullptr;
    }
    if (parent) {
        auto* object = new SceneObject(std::move(name));
        SceneObject& parentObject = parent->GetSceneObject();
        object->runtime_ = parentObject.runtime_;
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
        Runtime::RefreshHierarchyFlags(*object);
        // Runs last, so that hooks already find the object linked under its parent. A detached
        // parent leaves runtime_ null, and then the object is never active.
        if (object->activeInHierarchy_) object->runtime_->ActivatePass(*object);
        return object;
    }
    // Comes before the allocation, so a throw leaks nothing. rootRuntime is also null when the
    // refused parent was detached.
    Runtime& runtime = rootRuntime ? *rootRuntime : Runtime::RequireCurrent();
    auto* object = new SceneObject(std::move(name));
    object->runtime_ = &runtime;
    runtime.AddRoot(*object);
    Runtime::RefreshHierarchyFlags(*object);
    return object;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // During destruction only the flags are recomputed; no activation pass starts.
    if (!runtime_ || destroying_) {
        if (runtime_) Runtime::RefreshHierarchyFlags(*this);
        return;
    }
    runtime_->HierarchyChanged(*this, activeInHierarchy_);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent: no component");
    if (dynamic_cast<Transform*>(component.get()))
        throw std::invalid_argument("AddComponent: an object has exactly one Transform");
    if (component->owner_)
        throw std::invalid_argument("AddComponent: the component already belongs to an object");
    if (destroying_)
        throw std::logic_error("AddComponent: the object '" + GetName() + "' is being destroyed");
    // The checks above precede every change, so a throw leaves the object as it was.
    Component* added = component.get();
    added->owner_ = this;
    components_.push_back(std::move(component));
    if (runtime_) runtime_->ComponentAdded(*added);
    return added;
}

}  // namespace Engine
