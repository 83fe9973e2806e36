#pragma once
// A scene with a PoolsManager and templates built in code, for the pooling tests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "support/Probe.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/pooling/DelayedDestroy.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/pooling/TemplateSpawner.h"

namespace Vantu::Toolkit::Testing {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Testing::Journal;
using Engine::Testing::TestWorld;
using Pooling::PooledObject;
using Pooling::PoolsManager;

/// Writes its pool notices and creation hook into a journal, and keeps what it saw of its
/// pooled object at the moment it was told of the release.
class PoolListener : public Engine::Behaviour, public PooledObjectListener {
public:
    struct Seen {
        bool active = false;
        const Engine::Transform* parent = nullptr;
        bool used = false;
        bool inFreeList = false;
        bool inUsedList = false;
    };

    inline static Journal* journal = nullptr;
    std::optional<Seen> atRelease;

    void OnRelease() override {
        Note("OnRelease");
        if (PooledObject* pooled = GetComponentInParent<PooledObject>(true)) atRelease = Look(*pooled);
    }
    void OnReset() override { Note("OnReset"); }

protected:
    void Awake() override { Note("Awake"); }

private:
    void Note(const char* what) {
        if (journal) journal->Add(GetObjectName() + ":" + what);
    }
    static Seen Look(PooledObject& pooled) {
        Seen seen{pooled.GetSceneObject().ActiveSelf(), pooled.GetTransform().GetParent(), pooled.Used()};
        if (Ref<PoolsManager> manager = PoolsManager::Instance())
            if (PoolsManager::Pool* pool = manager->GetPoolId(pooled.PoolId())) {
                auto free = pool->freeObjects.Items();
                seen.inFreeList = std::find(free.begin(), free.end(), &pooled) != free.end();
                seen.inUsedList = std::find(pool->usedObjets.begin(), pool->usedObjets.end(), &pooled) !=
                                  pool->usedObjets.end();
            }
        return seen;
    }
};

/// A spawner that counts its spawns. Past `bound` spawns in all it throws, so a runaway
/// recursion fails its test instead of hanging it.
class CountingSpawner : public TemplateSpawner {
public:
    inline static int total = 0;
    static constexpr int bound = 100;
    int spawned = 0;

    void OnSpawned() override {
        ++spawned;
        if (++total > bound) throw std::runtime_error("runaway spawning");
    }
};

inline void EnsurePoolingTestTypes() {
    EnsureToolkitTypes();
    static const bool registered =
        (Engine::TypeRegistry::Instance().Register<PoolListener>("TestPoolListener"),
         Engine::TypeRegistry::Instance().Register<CountingSpawner>("TestCountingSpawner"), true);
    (void)registered;
}

class PoolingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePoolingTestTypes();
        PoolListener::journal = &journal;
        CountingSpawner::total = 0;
        container = world.Make("Pools");
        owner = world.Make("Owner");
    }
    void TearDown() override {
        world.runtime().NotifyQuit();  // as the program does before it tears the scene down
        PoolListener::journal = nullptr;
    }

    /// A manager made the way a scene file makes it: settings first, then activation.
    PoolsManager* MakeManager(std::vector<PoolsManager::PreloadTemplate> preload = {}) {
        SceneObject* o = world.Make("PoolsManager");
        o->SetActive(false);
        auto* m = o->AddComponent<PoolsManager>();
        m->poolsContainer = &container->GetTransform();
        m->preloadTemplates = std::move(preload);
        o->SetActive(true);
        return m;
    }
    /// A detached template: a PooledObject and a listener on the root and on a child.
    PooledObject* MakeTemplate(const std::string& name, bool pooled = true) {
        templates.push_back(SceneObject::CreateDetached(name));
        SceneObject* root = templates.back().get();
        PooledObject* marker = pooled ? root->AddComponent<PooledObject>() : nullptr;
        root->AddComponent<PoolListener>();
        SceneObject* child = SceneObject::Create(name + "Child", &root->GetTransform());
        child->SetActive(false);
        child->AddComponent<PoolListener>();
        return marker;
    }
    SceneObject& TemplateRoot(size_t i) { return *templates[i]; }

    Journal journal;
    TestWorld world;
    SceneObject* container = nullptr;
    SceneObject* owner = nullptr;
    std::vector<std::unique_ptr<SceneObject>> templates;
};

}  // namespace Vantu::Toolkit::Testing
