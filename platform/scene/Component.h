#pragma once
// Component: the base of everything attached to a scene object.
//
// Lifecycle guarantees (the runtime calls these hooks; never call them yourself):
// - Awake runs once, when the component's object is first active in the hierarchy: at once when
//   the component is added to an active object, otherwise at the object's first activation. When
//   it runs, every object of the tree being activated (a loaded scene, a copied template) exists
//   with its fields and references set.
// - OnEnable follows Awake and every later activation (for behaviours: only while enabled).
// - OnDisable runs on deactivation, on disabling and before OnDestroy.
// - OnDestroy runs once when the component or its object is destroyed, if Awake ran.
// - An exception escaping a hook is logged as an error and the runtime goes on with the next one.
// Behaviour (Behaviour.h) adds the enabled flag, Start, the three ticks and routines.

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class Behaviour;
class Collider;
struct Collision;
class Runtime;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// The object this component is attached to (set before any hook runs).
    SceneObject& GetSceneObject() const { return *owner_; }
    /// The object's transform.
    Transform& GetTransform() const;
    /// The object's name (components share their object's name).
    const std::string& GetObjectName() const;
    const std::string& GetName() const override;

    /// True once Awake has run.
    [[nodiscard]] bool IsAwake() const { return awake_; }
    /// This component as a Behaviour, or nullptr; cheaper than a dynamic_cast on hot paths.
    Behaviour* AsBehaviour();
    const Behaviour* AsBehaviour() const;

    /// True once the destruction of this component or of its object runs; a deferred Destroy
    /// alone does not set it (see SceneObject::IsDestroying).
    [[nodiscard]] bool IsDestroying() const { return destroying_; }
    /// True while OnEnable has run and OnDisable has not run since.
    [[nodiscard]] bool IsEnabledInHierarchy() const { return enabledState_; }

    /// Component searches, as on the object (see SceneObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// A trigger collider began touching one of this object's colliders.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// A collision began between one of this object's colliders and another.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    /// Whether the enabled flag allows OnEnable; Behaviour answers with its flag.
    virtual bool EnabledFlag() const { return true; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Behaviour;
    friend struct HookAccess;

    SceneObject* owner_ = nullptr;
    bool isBehaviour_ = false;  // set by Behaviour's constructor
    bool awake_ = false;
    bool enabledState_ = false;
    bool destroying_ = false;
};

/// Lets engine services (physics contacts, application events) call hooks of any component.
struct HookAccess {
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
    static void ApplicationQuit(Component& c) { c.OnApplicationQuit(); }
    static void ApplicationFocus(Component& c, bool focus) { c.OnApplicationFocus(focus); }
    static void ApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
};

}  // namespace Engine

#include "platform/scene/SceneObject.h"
