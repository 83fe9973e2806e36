#pragma once
// PoolsManager: the scene-wide owner of every object pool. Short-lived objects (projectiles,
// effects, coin icons) are taken from a pool keyed by their template and handed back to it
// instead of being created and destroyed each time. A template takes part by carrying a
// PooledObject; other templates go through the same entry points and are simply copied and
// destroyed.
//
// Free objects sit inactive under poolsContainer, first in first out. Handing out and back
// allocates nothing once a pool has grown to its working size.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Limits.h"
#include "platform/scene/Application.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Vantu::Toolkit::Pooling {

class PoolsManager : public UniqueInstance<PoolsManager> {
public:
    /// A pool to fill when the manager is created.
    struct PreloadTemplate {
        Engine::Ref<PooledObject> template_;
        int preloadCount = 0;

        template <class V>
        static void Fields(V& v) {
            v("template", &PreloadTemplate::template_);
            // Every preloaded copy is made at start-up.
            v("preloadCount", &PreloadTemplate::preloadCount, Engine::Limits{0, 10000});
        }
    };

    /// First-in first-out list of free objects: a ring that only grows when full, so a pool in
    /// steady use never allocates.
    class FreeList {
    public:
        [[nodiscard]] bool Empty() const { return count_ == 0; }
        size_t Size() const { return count_; }
        void PushBack(PooledObject* item);
        /// The front entry; it may have been destroyed directly (a dead Ref).
        Engine::Ref<PooledObject> PopFront();
        /// The free objects, front first.
        std::vector<Engine::Ref<PooledObject>> Items() const;
        void Clear() {
            for (auto& slot : ring_) slot.Reset();
            head_ = count_ = 0;
        }

    private:
        std::vector<Engine::Ref<PooledObject>> ring_;
        size_t head_ = 0;
        size_t count_ = 0;
    };

    struct Pool {
        int id = -1;
        Engine::Ref<PooledObject> template_;
        FreeList freeObjects;
        // Refs, not pointers: an object destroyed directly (a misuse that only warns) must not
        // leave a dangling entry behind.
        std::vector<Engine::Ref<PooledObject>> usedObjets;  // in the order handed out
        int totalObjectsCount = 0;
    };

    // Editor settings
    Engine::Ref<Engine::Transform> poolsContainer;
    std::vector<PreloadTemplate> preloadTemplates;

    template <class V>
    static void Fields(V& v) {
        v("poolsContainer", &PoolsManager::poolsContainer);
        v("preloadTemplates", &PoolsManager::preloadTemplates);
    }

    // Static entry points ------------------------------------------------------------------

    /// A copy of template under parent (local position and rotation given; the all-zero rotation
    /// means none), from its pool when it is pooled and a manager exists. Returns the copy's T.
    template <class T>
    static T* InstantiateTemplate(const T& template_, Engine::Transform* parent,
                                  Engine::Vector3 position = Engine::Vector3::Zero(),
                                  Engine::Quaternion rotation = Engine::Quaternion(0, 0, 0, 0),
                                  bool startActive = false);
    /// Hands any scene object back: to its pool when pooled, otherwise destroys it.
    static void ReleaseObject(Engine::SceneObject& object);
    /// The same for a known pooled object.
    static void ReleasePooledObject(PooledObject& pooledObject);
    /// Hands back every in-use pooled object on the node and its descendants.
    static void ReleaseAllPooledChildren(Engine::Transform& parent);
    /// A routine (start it on a component of your choice) that releases the object after delay
    /// seconds of game time.
    static Engine::Routine DelayReleaseObject(Engine::SceneObject& object, float delay);

    // Instance operations ------------------------------------------------------------------

    int GetTemplatePoolId(const PooledObject& template_) const;
    Pool& GetPoolFromTemplate(const PooledObject& template_);
    /// The pool with this id, or nullptr.
    Pool* GetPoolId(int poolId);
    PooledObject* GetObjectFromTemplate(const PooledObject& template_, Engine::Transform* parent,
                                        Engine::Vector3 position, Engine::Quaternion rotation,
                                        bool startActive = false);
    PooledObject* InstantiateObjectForPool(Pool& pool, const PooledObject& template_,
                                           Engine::Transform* parent, bool startActive = false);
    void GrowPool(Pool& pool, const PooledObject& template_, int num);
    void ReleaseObject(PooledObject& pooledObject);
    /// Destroys every pooled object (free and in use); the pools stay, emptied.
    void Clear();
    /// Editor tool: records each pool's object count as its preload count.
    void SaveCurrentToPreloading();

    /// Pools in the order they were made.
    const std::vector<std::unique_ptr<Pool>>& Pools() const { return pools_; }

protected:
    void AwakeInstance() override;
    void OnApplicationQuit() override { Clear(); }
    void OnDestroy() override { Clear(); }

private:
    std::vector<std::unique_ptr<Pool>> pools_;
    std::unordered_map<int, Pool*> poolsById_;
};

template <class T>
T* PoolsManager::InstantiateTemplate(const T& template_, Engine::Transform* parent, Engine::Vector3 position,
                                     Engine::Quaternion rotation, bool startActive) {
    const Engine::SceneObject* templateObject;
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
        templateObject = &template_;
    else
        templateObject = &template_.GetSceneObject();
    auto counterpart = [](Engine::SceneObject& object) -> T* {
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
            return &object;
        else
            return object.GetComponent<T>();
    };

    const PooledObject* pooled = templateObject->template GetComponent<PooledObject>();
    if (Engine::Application::IsPlaying() && pooled) {
        if (Engine::Ref<PoolsManager> manager = Instance()) {
            PooledObject* item =
                manager->GetObjectFromTemplate(*pooled, parent, position, rotation, startActive);
            return counterpart(item->GetSceneObject());
        }
        Engine::Log::Warning(
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
    }
    Engine::SceneObject* copy = Engine::Instantiate(*templateObject, parent);
    copy->GetTransform().SetLocalPosition(position);
    copy->GetTransform().SetLocalRotation(rotation);
    copy->SetActive(startActive);
    return counterpart(*copy);
}

}  // namespace Vantu::Toolkit::Pooling
