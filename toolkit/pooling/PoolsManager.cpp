/*
 * Keeps one pool per template, keyed by the template's instance id, and moves copies between its
 * free ring and its used list. GetObjectFromTemplate takes the oldest live free copy, or makes a
 * new one when none is left, and ends with Use. ReleaseObject goes the other way: it parks the
 * copy under poolsContainer and ends with Release. Each copy carries its pool's id in poolId,
 * which is how a release finds the pool again; with -1 the static release functions destroy the
 * object instead.
 */
#include "toolkit/pooling/PoolsManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Runtime.h"

namespace Vantu::Toolkit::Pooling {

using Engine::Log;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;

// A full ring doubles, starting at 8 slots, and its entries are copied front first so that head_
// can restart at 0. With 8 slots and head_ at 3, the entry in slot 0 is sixth in order and lands
// in slot 5.
void PoolsManager::FreeList::PushBack(PooledObject* item) {
    if (count_ == ring_.size()) {
        std::vector<Engine::Ref<PooledObject>> grown(std::max<size_t>(8, ring_.size() * 2));
        for (size_t i = 0; i < count_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = Ref<PooledObject>(item);
    ++count_;
}

// The list must not be empty: count_ would wrap around, and a ring without slots would make the
// modulo divide by zero.
Ref<PooledObject> PoolsManager::FreeList::PopFront() {
    Ref<PooledObject> front = ring_[head_];
    ring_[head_].Reset();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return front;
}

std::vector<Ref<PooledObject>> PoolsManager::FreeList::Items() const {
    std::vector<Ref<PooledObject>> items;
    for (size_t i = 0; i < count_; ++i) items.push_back(ring_[(head_ + i) % ring_.size()]);
    return items;
}

void PoolsManager::AwakeInstance() {
    pools_.clear();
    poolsById_.clear();
    for (const PreloadTemplate& preload : preloadTemplates) {
        if (!preload.template_) throw std::runtime_error("PoolsManager: a preload entry has no template");
        // Entries naming the same template share one pool, so counts of 3 and 5 fill it with 8
        // copies.
        Pool& pool = GetPoolFromTemplate(*preload.template_);
        GrowPool(pool, *preload.template_, preload.preloadCount);
    }
}

int PoolsManager::GetTemplatePoolId(const PooledObject& template_) const {
    return template_.GetSceneObject().GetInstanceID();
}

PoolsManager::Pool& PoolsManager::GetPoolFromTemplate(const PooledObject& template_) {
    const int key = GetTemplatePoolId(template_);
    if (auto it = poolsById_.find(key); it != poolsById_.end()) return *it->second;
    auto pool = std::make_unique<Pool>();
    pool->id = key;
    pool->template_ = Ref<PooledObject>(const_cast<PooledObject*>(&template_));
    // The Pool itself lives on the heap, so this reference and the pointer in poolsById_ stay
    // valid when pools_ reallocates.
    Pool& stored = *pool;
    poolsById_[key] = pool.get();
    pools_.push_back(std::move(pool));
    return stored;
}

PoolsManager::Pool* PoolsManager::GetPoolId(int poolId) {
    auto it = poolsById_.find(poolId);
    return it == poolsById_.end() ? nullptr : it->second;
}

PooledObject* PoolsManager::InstantiateObjectForPool(Pool& pool, const PooledObject& template_,
                                                     Transform* parent, bool startActive) {
    SceneObject& templateObject = template_.GetSceneObject();
    const bool wasActive = templateObject.ActiveSelf();
    // The copy is born in the wanted state: an inactive copy runs no creation hook yet.
    if (wasActive != startActive) templateObject.SetActive(startActive);
    PooledObject* copy = nullptr;
    try {
        copy = Engine::Instantiate(template_, parent);
    } catch (...) {
        // The template itself was switched for the copy, so a failed copy must also put its state
        // back.
        if (wasActive != startActive) templateObject.SetActive(wasActive);
        throw;
    }
    if (wasActive != startActive) templateObject.SetActive(wasActive);
    copy->poolId = pool.id;
    // The count is read before it is incremented, so the first copy of "Coin" is named "Coin_0".
    copy->GetSceneObject().SetName(templateObject.GetName() + "_" + std::to_string(pool.totalObjectsCount));
    pool.usedObjets.emplace_back(copy);
    ++pool.totalObjectsCount;
    return copy;
}

PooledObject* PoolsManager::GetObjectFromTemplate(const PooledObject& template_, Transform* parent,
                                                  Engine::Vector3 position, Engine::Quaternion rotation,
                                                  bool startActive) {
    Pool& pool = GetPoolFromTemplate(template_);
    PooledObject* item = nullptr;
    // Entries destroyed directly (already warned about by their destroy hook) are dropped.
    while (!item && !pool.freeObjects.Empty()) item = pool.freeObjects.PopFront().Get();
    if (!item) {
        item = InstantiateObjectForPool(pool, template_, parent, startActive);
    } else {
        // Only a reused copy is added here, because InstantiateObjectForPool has already listed a
        // new one as used.
        pool.usedObjets.emplace_back(item);
        item->GetTransform().SetParent(parent, false);
    }
    item->GetTransform().SetLocalPosition(position);
    item->GetTransform().SetLocalRotation(rotation);
    item->GetSceneObject().SetActive(startActive);
    item->Use();
    return item;
}

// A fresh copy starts with used set to true and stands in the used list, so ReleaseObject accepts
// it and moves it to the free ring. Preloaded copies therefore get an OnRelease before their first
// OnReset.
void PoolsManager::GrowPool(Pool& pool, const PooledObject& template_, int num) {
    for (int i = 0; i < num; ++i)
        ReleaseObject(*InstantiateObjectForPool(pool, template_, poolsContainer.Get(), false));
}

void PoolsManager::ReleaseObject(PooledObject& pooledObject) {
    // Stops a second release from putting the same copy into the free ring twice, which would hand
    // it to two users.
    if (!pooledObject.used) {
        Log::Warning("Releasing a non used object", &pooledObject);
        return;
    }
    Pool* pool = GetPoolId(pooledObject.poolId);
    if (!pool) {
        Log::Warning("Releasing used object but no pool found", &pooledObject);
        return;
    }
    auto& used = pool->usedObjets;
    // A linear search over the copies in use; erasing in place keeps the rest in the order handed
    // out.
    if (auto it = std::find(used.begin(), used.end(), &pooledObject); it != used.end()) used.erase(it);
    pool->freeObjects.PushBack(&pooledObject);
    pooledObject.GetSceneObject().SetActive(false);
    pooledObject.GetTransform().SetParent(poolsContainer.Get(), false);
    pooledObject.Release();
}

void PoolsManager::Clear() {
    for (const auto& pool : pools_) {
        auto destroy = [](PooledObject* item) {
            if (!item) return;
            item->poolId = -1;  // keeps its destroy hook silent
            Engine::Destroy(&item->GetSceneObject());
        };
        for (const Ref<PooledObject>& item : pool->freeObjects.Items()) destroy(item.Get());
        for (const Ref<PooledObject>& item : pool->usedObjets) destroy(item.Get());
        // Naming starts again at "_0" after this, and SaveCurrentToPreloading would record 0 until
        // new copies are made.
        pool->totalObjectsCount = 0;
        pool->freeObjects.Clear();
        pool->usedObjets.clear();
    }
}

void PoolsManager::SaveCurrentToPreloading() {
    preloadTemplates.clear();
    // The total covers free and used copies alike: 4 free and 6 in use are recorded as 10.
    for (const auto& pool : pools_) preloadTemplates.push_back({pool->template_, pool->totalObjectsCount});
}

void PoolsManager::ReleaseObject(SceneObject& object) {
    PooledObject* pooled = object.GetComponent<PooledObject>();
    Ref<PoolsManager> manager = Instance();
    if (pooled && manager && pooled->poolId != -1) {
        manager->ReleaseObject(*pooled);
        return;
    }
    if (Engine::Application::IsPlaying())
        Engine::Destroy(&object);
    else
        Engine::DestroyImmediate(&object);
}

void PoolsManager::ReleasePooledObject(PooledObject& pooledObject) {
    Ref<PoolsManager> manager = Instance();
    if (manager && pooledObject.poolId != -1)
        manager->ReleaseObject(pooledObject);
    else
        Engine::Destroy(&pooledObject.GetSceneObject());
}

void PoolsManager::ReleaseAllPooledChildren(Transform& parent) {
    std::vector<Ref<PooledObject>> found;
    for (PooledObject* p : parent.GetSceneObject().GetComponentsInChildren<PooledObject>(true))
        found.emplace_back(p);
    // Releasing one object can release or destroy others in the list, for example through its
    // OnRelease listeners. Holding Refs and testing used again skips those instead of releasing
    // them twice.
    for (const Ref<PooledObject>& ref : found)
        if (PooledObject* p = ref.Get(); p && p->used) ReleasePooledObject(*p);
}

// The lambda captures nothing on purpose: a coroutine copies its parameters into its own frame,
// while captures would die with the temporary lambda before the wait ends.
Engine::Routine PoolsManager::DelayReleaseObject(SceneObject& object, float delay) {
    // A Ref, not a reference: the object may be gone by the time the wait ends.
    return [](Ref<SceneObject> target, float seconds) -> Engine::Routine {
        co_await Engine::WaitForSeconds(seconds);
        if (SceneObject* o = target.Get()) ReleaseObject(*o);
        co_await Engine::NextFrame();
    }(Ref<SceneObject>(&object), delay);
}

}  // namespace Vantu::Toolkit::Pooling
