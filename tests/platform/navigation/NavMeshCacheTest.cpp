// The run's cache of built meshes: surfaces of one runtime that collect the same boxes share one
// mesh, other boxes bake again, two runtimes never share, and the cache stays bounded.
#include <gtest/gtest.h>

#include <vector>

#include "NavTestArena.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshService.h"

namespace Engine::Testing {
namespace {

// A second surface in the arena's runtime, over a floor of its own under it.
NavMeshSurface* SurfaceBeside(NavArena& arena, const char* name, float width, float depth) {
    SceneObject* root = arena.world.Make(name);
    auto* surface = root->AddComponent<NavMeshSurface>();
    surface->collectObjects = CollectObjects::Children;
    arena.Box("Floor", {0.0f, -0.5f, 0.0f}, {width, 1.0f, depth}, 0.0f, root);
    return surface;
}

TEST(NavMeshCache, TheSameBoxesInOneRunBakeOnce) {
    // Arenas copied from one template at every warm-up must not bake again; other geometry must.
    NavArena arena;
    arena.Floor(12.0f, 12.0f);
    arena.surface->BuildNavMesh();
    ASSERT_NE(arena.surface->GetNavMeshData(), nullptr);
    NavMeshSurface* same = SurfaceBeside(arena, "Copy", 12.0f, 12.0f);
    same->BuildNavMesh();
    EXPECT_EQ(same->GetNavMeshData(), arena.surface->GetNavMeshData());
    NavMeshSurface* other = SurfaceBeside(arena, "Other", 12.0f, 12.5f);
    other->BuildNavMesh();
    ASSERT_NE(other->GetNavMeshData(), nullptr);
    EXPECT_NE(other->GetNavMeshData(), arena.surface->GetNavMeshData());
    EXPECT_EQ(arena.Service().SharedMeshCount(), 2u);
    EXPECT_EQ(arena.Service().NavMeshCount(), 3) << "a shared mesh is still registered once per surface";
    EXPECT_TRUE(OnMesh({2, 0, 2}));
}

TEST(NavMeshCache, TwoRunsDoNotShareMeshes) {
    NavArena first;
    first.Floor(12.0f, 12.0f);
    first.surface->BuildNavMesh();
    NavArena second;  // another runtime, the same boxes
    second.Floor(12.0f, 12.0f);
    second.surface->BuildNavMesh();
    ASSERT_NE(first.surface->GetNavMeshData(), nullptr);
    ASSERT_NE(second.surface->GetNavMeshData(), nullptr);
    EXPECT_NE(second.surface->GetNavMeshData(), first.surface->GetNavMeshData());
    EXPECT_EQ(first.Service().SharedMeshCount(), 1u);
    EXPECT_EQ(second.Service().SharedMeshCount(), 1u);
}

TEST(NavMeshCache, StaysBoundedAndKeepsNoFailedBuild) {
    NavMeshService service;
    const NavMeshAgentType agent;
    auto floor = [](int i) {
        return std::vector<NavMeshBuildBox>{
            {{0.0f, -0.5f, 0.0f}, {4.0f + 0.1f * static_cast<float>(i), 1.0f, 4.0f}, 0.0f}};
    };
    EXPECT_EQ(service.BuildShared({}, agent).status, NavMeshBuildStatus::NoGeometry);
    EXPECT_EQ(service.SharedMeshCount(), 0u);

    const int bound = static_cast<int>(NavMeshService::kSharedMeshes);
    const NavMeshBuildResult firstBuilt = service.BuildShared(floor(0), agent);
    ASSERT_EQ(firstBuilt.status, NavMeshBuildStatus::Built);
    for (int i = 1; i < bound; ++i)
        ASSERT_EQ(service.BuildShared(floor(i), agent).status, NavMeshBuildStatus::Built);
    EXPECT_EQ(service.SharedMeshCount(), NavMeshService::kSharedMeshes);
    EXPECT_EQ(service.BuildShared(floor(0), agent).data, firstBuilt.data) << "still cached while not full";

    ASSERT_EQ(service.BuildShared(floor(bound), agent).status, NavMeshBuildStatus::Built);
    EXPECT_EQ(service.SharedMeshCount(), 1u) << "a full cache starts afresh";
    EXPECT_NE(service.BuildShared(floor(0), agent).data, firstBuilt.data);
}

}  // namespace
}  // namespace Engine::Testing
