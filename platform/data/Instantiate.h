#pragma once
// Copies of templates and live objects.
//
// Instantiate makes a deep copy in two passes: the whole tree with its components first (and an
// old-to-new map), then every field copied with references that point inside the original tree
// remapped to the copies; references to anything outside (other templates, assets, scene
// objects) are kept. The copy keeps its local placement under the new parent. Only then is it
// attached to the scene: an inactive original gives an inactive copy whose creation hooks wait
// for its activation; otherwise every creation hook of the copy runs before Instantiate returns.

#include "platform/scene/SceneObject.h"

namespace Engine {

class Transform;

/// A copy of original under parent (nullptr: a root of the current runtime's scene).
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

/// A detached copy (outside any scene), for tools and tests.
[[nodiscard]] std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original);

/// Copies the object of component and returns the copy's counterpart of component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, Transform* parent = nullptr);

namespace data_detail {
Component* InstantiateComponent(const Component& component, Transform* parent);
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, Transform* parent) {
    return static_cast<T*>(data_detail::InstantiateComponent(component, parent));
}

}  // namespace Engine
