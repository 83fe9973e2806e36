// Section set-up: spawn positions sorted by team, and a navigation mesh of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "platform/data/Instantiate.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"

namespace {

using Engine::SceneObject;
using Engine::Testing::TestWorld;

// The arena is a detached template: the tests never set it up themselves but instantiate a copy
// and call Setup on that. root owns the hierarchy and must be declared before section, whose
// initialiser already uses it.
struct Arena {
    std::unique_ptr<SceneObject> root = SceneObject::CreateDetached("Arena");
    Section* section = root->AddComponent<Section>();

    Arena() {
        section->maxTeamCount = 2;
        section->maxTeamSize = 2;
        SceneObject* floor = SceneObject::Create("Floor", &root->GetTransform());
        floor->AddComponent<Engine::BoxCollider>()->size = {20, 1, 20};
        // The box is one unit tall, so a centre at -0.5 puts its top at y = 0, the height of the
        // spawns and of the mesh queries below.
        floor->GetTransform().SetLocalPosition({0, -0.5f, 0});
    }
    // Without a parent the spawn goes directly under the root.
    void AddSpawn(const std::string& name, int team, float x, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, &(parent ? parent : root.get())->GetTransform());
        o->AddComponent<SpawnPosition>()->teamIdx = team;
        o->GetTransform().SetLocalPosition({x, 0, 0});
    }
};

TEST(Section, SetupSortsActiveSpawnPositionsByTeamInHierarchyOrder) {
    EnsureGameTypes();
    TestWorld world;
    Arena arena;
    arena.AddSpawn("b0", 1, 1);
    arena.AddSpawn("a0", 0, 2);
    SceneObject* group = SceneObject::Create("group", &arena.root->GetTransform());
    arena.AddSpawn("a1", 0, 3, group);
    arena.AddSpawn("b1", 1, 4, group);
    SceneObject* hidden = SceneObject::Create("hidden", &arena.root->GetTransform());
    // a2 belongs to a valid team, so only its inactive parent keeps it out of the expected lists.
    hidden->SetActive(false);
    arena.AddSpawn("a2", 0, 5, hidden);
    arena.AddSpawn("c0", 2, 6);  // team beyond maxTeamCount: not listed

    Section* copy = Engine::Instantiate(*arena.section);
    copy->Setup(nullptr);
    ASSERT_EQ(copy->spawnPosPerTeam.size(), 2u);
    auto names = [](const std::vector<Engine::Ref<SpawnPosition>>& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p->GetObjectName());
        return out;
    };
    // b0 was created before a0, so the lists are split by teamIdx and not by creation order alone.
    // a1 follows a0 because its group is a later child of the root.
    EXPECT_THAT(names(copy->spawnPosPerTeam[0]), ::testing::ElementsAre("a0", "a1"));
    EXPECT_THAT(names(copy->spawnPosPerTeam[1]), ::testing::ElementsAre("b0", "b1"));
}

TEST(Section, SetupBuildsItsOwnNavigationMeshFromItsColliders) {
    EnsureGameTypes();
    TestWorld world;
    Arena arena;
    Section* copy = Engine::Instantiate(*arena.section);
    copy->Setup(nullptr);
    ASSERT_NE(copy->Surface(), nullptr);
    EXPECT_EQ(copy->Surface()->collectObjects, Engine::CollectObjects::Children);
    EXPECT_EQ(copy->Surface()->useGeometry, Engine::NavMeshCollectGeometry::PhysicsColliders);
    EXPECT_TRUE(copy->Surface()->IsRegistered());
    Engine::NavMeshHit hit;
    // The floor spans -10 to 10 on both axes, which puts (3, 0, 3) well inside it.
    EXPECT_TRUE(Engine::NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f));
    // Destroying the section takes its mesh away.
    world.runtime().DestroyImmediate(&copy->GetSceneObject());
    EXPECT_FALSE(Engine::NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f));
}

}  // namespace
