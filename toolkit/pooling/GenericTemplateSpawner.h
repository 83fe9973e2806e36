#pragma once
// GenericTemplateSpawner<T>: fills its object with one copy of a template (through the pools)
// when created, and hands the content back when cleaned. Inside a pooled object the content is
// handed back when the outer object is released and spawned anew when it is handed out again.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "toolkit/pooling/PooledObjectListener.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Vantu::Toolkit {

template <class T>
class GenericTemplateSpawner : public Engine::Behaviour, public PooledObjectListener {
public:
    /// The template to spawn.
    Engine::Ref<T> template_;

    template <class V>
    static void Fields(V& v) {
        v("template", &GenericTemplateSpawner::template_);
    }

    /// Cleans, then makes one copy of the template under this object at the origin.
    void Spawn() {
        if (!template_) return;
        Clean();
        instance = Pooling::PoolsManager::InstantiateTemplate(*template_, &GetTransform());
        Engine::Transform& t = ObjectOf(*instance).GetTransform();
        t.SetLocalPosition(Engine::Vector3::Zero());
        t.SetLocalRotation(Engine::Quaternion::Identity());
        t.SetLocalScale(Engine::Vector3::One());
        ObjectOf(*instance).SetActive(true);
        OnSpawned();
    }

    /// Hands back the spawned copy (when still under this object) and every direct child.
    void Clean() {
        if (T* current = instance.Get();
            current && ObjectOf(*current).GetTransform().GetParent() == &GetTransform()) {
            Pooling::PoolsManager::ReleaseObject(ObjectOf(*current));
            instance.Reset();
        }
        std::vector<Engine::Ref<Engine::SceneObject>> children;
        for (int i = 0; i < GetSceneObject().ChildCount(); ++i)
            children.emplace_back(&GetSceneObject().ChildObject(i));
        for (const auto& child : children)
            if (Engine::SceneObject* c = child.Get()) Pooling::PoolsManager::ReleaseObject(*c);
    }

    void OnRelease() override { Clean(); }
    void OnReset() override { Spawn(); }
    /// Hook for derived spawners; does nothing here.
    virtual void OnSpawned() {}

    /// Spawns this spawner and, recursively, every spawner below it.
    void RecursiveSpawn();

protected:
    void Awake() override { Spawn(); }

    /// The copy spawned last.
    Engine::Ref<T> instance;

private:
    static Engine::SceneObject& ObjectOf(T& target) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
            return target;
        else
            return target.GetSceneObject();
    }
};

}  // namespace Vantu::Toolkit
