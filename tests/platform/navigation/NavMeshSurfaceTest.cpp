// The surface component: what it collects, when its mesh is registered, rebuilding, agent
// types and settings.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "NavTestArena.h"
#include "platform/navigation/NavMeshSettings.h"

namespace Engine::Testing {
namespace {

// Builds navigation meshes from box colliders and checks what the queries then see. A test sets up
// a NavArena, adds floors and blocks, changes the surface, its colliders or its settings, and
// calls BuildNavMesh. The result is read back through NavMeshCount on the arena's service and
// through the static NavMesh queries, which name no arena and so need one alive while they run.
// Two parameterised suites take their variations as functions that act on the arena: one removes a
// built mesh and may restore it, the other alters a collider before the build.
const Vector3 kProbe{3.0f, 0.0f, 3.0f};  // a floor point clear of everything

// ---------------------------------------------------------------------------------------------
// Registration follows the surface's enabled state and lifetime

struct RemovalCase {
    // Used as the suffix of the generated test name, so it has to be unique in the suite and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(NavArena&)> remove;
    std::function<void(NavArena&)> restore;  // empty when removal is final
};

class NavMeshSurfaceRemoval : public ::testing::TestWithParam<RemovalCase> {};

// Runs one removal and, where the case has a way back, its restore. The mesh is asserted present
// first, so that the later misses and the count of 0 can only come from the removal.
TEST_P(NavMeshSurfaceRemoval, TakesTheMeshOutOfQueries) {
    const RemovalCase& c = GetParam();
    NavArena arena;
    arena.Floor();
    arena.surface->BuildNavMesh();
    ASSERT_TRUE(OnMesh(kProbe));
    ASSERT_EQ(arena.Service().NavMeshCount(), 1);

    c.remove(arena);
    EXPECT_FALSE(OnMesh(kProbe));
    EXPECT_EQ(arena.Service().NavMeshCount(), 0);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(kProbe, {-3, 0, -3}, NavMesh::AllAreas, path));
    // A case built with nullptr holds an empty function, which tests false here; calling it would
    // throw std::bad_function_call.
    if (!c.restore) return;

    c.restore(arena);  // the kept mesh comes back without a rebuild
    EXPECT_TRUE(arena.surface->IsRegistered());
    EXPECT_TRUE(OnMesh(kProbe));
    EXPECT_EQ(arena.Service().NavMeshCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NavMeshSurfaceRemoval,
    ::testing::Values(RemovalCase{"disable_surface", [](NavArena& a) { a.surface->SetEnabled(false); },
                                  [](NavArena& a) { a.surface->SetEnabled(true); }},
                      RemovalCase{"deactivate_object", [](NavArena& a) { a.root->SetActive(false); },
                                  [](NavArena& a) { a.root->SetActive(true); }},
                      RemovalCase{"deactivate_parent",
                                  [](NavArena& a) {
                                      // The arena root starts without this parent, so the case
                                      // hangs it under a new one and switches off only the parent.
                                      // The root's own active flag is not touched, and the mesh
                                      // must go all the same.
                                      SceneObject* parent = a.world.Make("Level");
                                      a.root->GetTransform().SetParent(&parent->GetTransform());
                                      parent->SetActive(false);
                                  },
                                  [](NavArena& a) { a.root->ParentObject()->SetActive(true); }},
                      RemovalCase{"remove_data", [](NavArena& a) { a.surface->RemoveData(); }, nullptr},
                      RemovalCase{"destroy_surface",
                                  [](NavArena& a) {
                                      // Destroy is followed by a world step before the checks run,
                                      // while the destroy_immediate case below must show its
                                      // effect with no step at all.
                                      Destroy(a.surface);
                                      a.world.Step();
                                  },
                                  nullptr},
                      RemovalCase{"destroy_object",
                                  [](NavArena& a) {
                                      Destroy(a.root);
                                      a.world.Step();
                                  },
                                  nullptr},
                      RemovalCase{"destroy_immediate", [](NavArena& a) { DestroyImmediate(a.root); },
                                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Building and registering are separate: a disabled surface still gets its mesh data, but queries
// miss it until the surface is enabled, with no second build.
TEST(NavMeshSurface, BuiltWhileDisabledRegistersOnEnable) {
    NavArena arena;
    arena.Floor();
    arena.surface->SetEnabled(false);
    arena.surface->BuildNavMesh();
    EXPECT_NE(arena.surface->GetNavMeshData(), nullptr);
    EXPECT_FALSE(arena.surface->IsRegistered());
    EXPECT_FALSE(OnMesh(kProbe));
    arena.surface->SetEnabled(true);
    EXPECT_TRUE(OnMesh(kProbe));
}

TEST(NavMeshSurface, RebuildReplacesTheRegisteredMesh) {
    NavArena arena;
    BoxCollider* floor = arena.Floor(10.0f, 10.0f);
    arena.surface->BuildNavMesh();
    // Kept only to compare addresses after the rebuild; it is not dereferenced, since the rebuild
    // replaces the data it points to.
    const NavMeshData* first = arena.surface->GetNavMeshData();
    ASSERT_TRUE(OnMesh({2, 0, 2}));

    // The 10 x 10 floor now spans x from 35 to 45, so (2, 0, 2) has nothing under it and (42, 0,
    // 2) does. Keeping y at -0.5 leaves the floor's top at 0.
    floor->GetTransform().SetLocalPosition({40.0f, -0.5f, 0.0f});
    arena.surface->BuildNavMesh();
    EXPECT_NE(arena.surface->GetNavMeshData(), first);
    EXPECT_EQ(arena.Service().NavMeshCount(), 1);
    EXPECT_FALSE(OnMesh({2, 0, 2})) << "the old mesh is gone";
    EXPECT_TRUE(OnMesh({42, 0, 2})) << "the new one is in";
}

TEST(NavMeshSurface, RebuildWithoutGeometryWarnsAndKeepsNothing) {
    NavArena arena;
    BoxCollider* floor = arena.Floor();
    arena.surface->BuildNavMesh();
    ASSERT_TRUE(OnMesh(kProbe));

    DestroyImmediate(&floor->GetSceneObject());
    // Drops what the first build logged, so the warning found below must come from the second one.
    arena.world.log().Clear();
    arena.surface->BuildNavMesh();
    EXPECT_TRUE(arena.world.log().Contains(LogLevel::Warning, NavMeshSurface::kNoGeometryWarning));
    EXPECT_EQ(arena.surface->GetNavMeshData(), nullptr);
    EXPECT_EQ(arena.Service().NavMeshCount(), 0);
    EXPECT_FALSE(OnMesh(kProbe));
}

TEST(NavMeshSurface, NoWalkableAreaWarnsAndRegistersNothing) {
    NavArena arena;
    // The mesh keeps the agent radius of 0.5 away from each edge: 0.8 - 2 * 0.5 is below zero, so
    // a floor this narrow leaves no strip to walk on although geometry was collected.
    arena.Floor(0.8f, 10.0f);
    arena.surface->BuildNavMesh();
    EXPECT_TRUE(arena.world.log().Contains(LogLevel::Warning, NavMeshSurface::kNoWalkableAreaWarning));
    EXPECT_EQ(arena.Service().NavMeshCount(), 0);
}

TEST(NavMeshSurface, TwoSurfacesAreQueriedTogether) {
    NavArena arena;
    arena.Floor(10.0f, 10.0f);
    arena.surface->BuildNavMesh();
    // Made without the first arena's root as parent. As both surfaces collect only their children,
    // neither build picks up the other's floor.
    SceneObject* other = arena.world.Make("OtherArena");
    other->GetTransform().SetLocalPosition({30.0f, 0.0f, 0.0f});
    auto* second = other->AddComponent<NavMeshSurface>();
    second->collectObjects = CollectObjects::Children;
    // The position is local to the object at x = 30, so this floor spans x from 25 to 35, with a
    // gap of 20 units to the first floor's edge at x = 5.
    arena.Box("OtherFloor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 0.0f, other);
    second->BuildNavMesh();

    EXPECT_EQ(arena.Service().NavMeshCount(), 2);
    EXPECT_TRUE(OnMesh({2, 0, 2}));
    EXPECT_TRUE(OnMesh({32, 0, 2}));
    NavMeshPath path;
    // The goal lies on the other mesh, yet the call still returns true: a partial path counts as a
    // result, and only its status tells that the goal was not reached.
    ASSERT_TRUE(NavMesh::CalculatePath({31, 0, 1}, {2, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "the meshes are not joined";
    EXPECT_GT(path.corners.back().x, 25.0f) << "the path stays on the start's mesh";
}

// ---------------------------------------------------------------------------------------------
// What a build collects

struct CollectCase {
    const char* name;
    CollectObjects collect;
    std::function<void(NavArena&, BoxCollider& pillar)> alter;
    bool blocks;  // whether the pillar ends up in the mesh
};

class NavMeshCollect : public ::testing::TestWithParam<CollectCase> {};

// Puts a pillar across the straight line from x = -6 to x = 6 and lets the case alter it before
// the build. The path is complete either way, as the 20 x 20 floor leaves room to walk round.
TEST_P(NavMeshCollect, TakesOnlyEnabledSolidCollidersOfActiveObjects) {
    const CollectCase& c = GetParam();
    NavArena arena;
    arena.surface->collectObjects = c.collect;
    arena.Floor();
    BoxCollider* pillar = arena.Block("Pillar", 0.0f, 0.0f, {2.0f, 2.0f, 2.0f});
    c.alter(arena, *pillar);
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A clear straight path has just its start and end as corners, so a third corner means a
    // detour round the pillar.
    EXPECT_EQ(path.corners.size() > 2, c.blocks) << path.corners.size() << " corners";
    // The origin is at the pillar's foot. A mesh on its top, at y = 2, would not count, because
    // OnMesh searches only 2 cm around the point.
    EXPECT_EQ(OnMesh({0, 0, 0}), !c.blocks);
}

// Detaches the pillar from the arena root. It still stands in the way, so only the collect mode
// decides whether it is built in: Children leaves it out, All takes it.
void MoveOutsideTheSurface(NavArena&, BoxCollider& pillar) { pillar.GetTransform().SetParent(nullptr); }

INSTANTIATE_TEST_SUITE_P(
    Rules, NavMeshCollect,
    ::testing::Values(
        CollectCase{"solid", CollectObjects::Children, [](NavArena&, BoxCollider&) {}, true},
        CollectCase{"trigger", CollectObjects::Children,
                    [](NavArena&, BoxCollider& p) { p.isTrigger = true; }, false},
        CollectCase{"disabled", CollectObjects::Children,
                    [](NavArena&, BoxCollider& p) { p.SetEnabled(false); }, false},
        CollectCase{"inactive_object", CollectObjects::Children,
                    [](NavArena&, BoxCollider& p) { p.GetSceneObject().SetActive(false); }, false},
        CollectCase{"deeper_descendant", CollectObjects::Children,
                    [](NavArena& a, BoxCollider& p) {
                        // Makes the pillar a grandchild of the surface object, to show that
                        // Children means the whole subtree and not just the first level.
                        SceneObject* group = a.world.Make("Group", a.root);
                        p.GetTransform().SetParent(&group->GetTransform());
                    },
                    true},
        CollectCase{"outside_the_surface_children_only", CollectObjects::Children, MoveOutsideTheSurface,
                    false},
        CollectCase{"outside_the_surface_collect_all", CollectObjects::All, MoveOutsideTheSurface, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshSurface, ColliderOnTheSurfaceObjectItselfCounts) {
    NavArena arena;
    arena.root->AddComponent<BoxCollider>()->size = {10.0f, 1.0f, 10.0f};
    // The collider sits on the root, so the root itself is lowered by half the box height to bring
    // the top to y = 0.
    arena.root->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    arena.surface->BuildNavMesh();
    EXPECT_TRUE(OnMesh({2, 0, 2}));
}

TEST(NavMeshSurface, ScaleAndCentrePlaceTheBox) {
    NavArena arena;
    arena.Floor();
    // A 1 x 1 box scaled to 4 x 2 wide, its centre shifted 1 local unit along x (2 world units).
    BoxCollider* block = arena.Block("Block", 0.0f, 0.0f, {1.0f, 2.0f, 1.0f});
    block->center = {1.0f, 0.0f, 0.0f};
    block->GetTransform().SetLocalScale({2.0f, 1.0f, 4.0f});
    arena.surface->BuildNavMesh();
    // World footprint: x in [1, 3], z in [-2, 2].
    EXPECT_FALSE(OnMesh({2.0f, 0, 1.8f}));
    EXPECT_FALSE(OnMesh({1.2f, 0, -1.8f}));
    // 0.6 from the face is just beyond the default radius of 0.5, so the mesh must reach here. If
    // the scale were not applied to the centre, the box would span x from 0 to 2 and cover this
    // point.
    EXPECT_TRUE(OnMesh({1.0f - 0.6f, 0, 0}));
    EXPECT_TRUE(OnMesh({3.0f + 0.6f, 0, 0}));
    EXPECT_TRUE(OnMesh({2.0f, 0, 2.0f + 0.6f}));
}

// ---------------------------------------------------------------------------------------------
// Agent types and settings

// Adds agent type 7, "Big", of radius 1 after the default one.
void AddBigAgent(NavMeshSettings& settings) {
    // Fields not set here keep the defaults of NavMeshAgentType. Appending leaves the default type
    // at index 0.
    NavMeshAgentType big;
    big.agentTypeID = 7;
    big.name = "Big";
    big.radius = 1.0f;
    settings.agentTypes.push_back(big);
}

// Distance from a wall face (z = 0.25) to the mesh straight out from it.
float CarveBesideWall() {
    // Starts 0.05 in front of the wall, inside the carved strip, so the nearest mesh point gives
    // the strip's width. At x = 1 the wall's end at x = 3 is too far off to offer a nearer point.
    // A failed search gives -1, which fails the callers' lower bounds.
    NavMeshHit hit;
    if (!NavMesh::SamplePosition({1.0f, 0.0f, 0.3f}, hit, 3.0f)) return -1.0f;
    return hit.position.z - 0.25f;
}

TEST(NavMeshSurface, AgentTypeIdSelectsTheRadius) {
    NavMeshSettings settings;
    AddBigAgent(settings);
    // A fresh arena per id keeps one agent's mesh from answering for the other. The settings are
    // declared outside the loop because the surface holds a pointer to them.
    for (int id : {0, 7}) {
        NavArena arena;
        arena.surface->settings = &settings;
        arena.surface->agentTypeID = id;
        arena.Floor();
        arena.Block("Wall", 0.0f, 0.0f, {6.0f, 2.0f, 0.5f});
        arena.surface->BuildNavMesh();
        const float radius = id == 7 ? 1.0f : 0.5f;
        // The carve may exceed the radius by up to a third plus 2 cm, about 0.19 for radius 0.5,
        // while the next check lets it fall short by only 2 cm: too wide is tolerated, but an
        // agent must not overlap the wall.
        EXPECT_NEAR(CarveBesideWall(), radius, radius / 3.0f + 0.02f) << "agent " << id;
        EXPECT_GE(CarveBesideWall(), radius - 0.02f) << "agent " << id;
        ASSERT_NE(arena.surface->GetNavMeshData(), nullptr);
        EXPECT_EQ(arena.surface->GetNavMeshData()->AgentType().agentTypeID, id);
    }
}

TEST(NavMeshSurface, ServiceSettingsApplyWhenTheSurfaceNamesNone) {
    NavMeshSettings settings;
    AddBigAgent(settings);
    NavArena arena;
    // The surface's own settings pointer is left unset, so agent type 7 can be found only through
    // the service.
    arena.Service().SetSettings(&settings);
    arena.surface->agentTypeID = 7;
    arena.Floor();
    arena.Block("Wall", 0.0f, 0.0f, {6.0f, 2.0f, 0.5f});
    arena.surface->BuildNavMesh();
    // This is radius 1 less the 2 cm tolerance. The default agent's carve, at most about 0.69 in
    // the test above, could not reach it.
    EXPECT_GE(CarveBesideWall(), 0.98f);
}

// Uses a try block instead of EXPECT_THROW because the message must also name the unknown id. FAIL
// returns from the test if nothing is thrown.
TEST(NavMeshSurface, UnknownAgentTypeIsAConfigurationFault) {
    NavArena arena;
    arena.Floor();
    arena.surface->agentTypeID = 3;
    try {
        arena.surface->BuildNavMesh();
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("agentTypeID 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(arena.Service().NavMeshCount(), 0);
}

TEST(NavMeshSurface, RenderMeshesFallBackToColliders) {
    NavArena arena;
    arena.surface->useGeometry = NavMeshCollectGeometry::RenderMeshes;
    arena.Floor();
    arena.surface->BuildNavMesh();
    EXPECT_TRUE(arena.world.log().Contains(LogLevel::Info, NavMeshSurface::kRenderMeshesFallback));
    EXPECT_TRUE(OnMesh(kProbe));
}

TEST(NavMeshSettingsQuery, ListsTheSettingsInUse) {
    {
        // The inner block ends the arena's life, so the queries after it run with no world.
        NavArena arena;
        ASSERT_EQ(NavMesh::GetSettingsCount(), 1);
        const NavMeshAgentType first = NavMesh::GetSettingsByIndex(0);
        EXPECT_EQ(first.agentTypeID, 0);
        EXPECT_FLOAT_EQ(first.radius, 0.5f);
        EXPECT_FLOAT_EQ(first.height, 2.0f);
        EXPECT_FLOAT_EQ(first.maxClimb, 0.4f);
        EXPECT_FLOAT_EQ(first.maxSlope, 45.0f);
        // Valid indices run from 0 to the count less one; with one entry, both 1 and -1 throw.
        EXPECT_THROW(NavMesh::GetSettingsByIndex(1), std::out_of_range);
        EXPECT_THROW(NavMesh::GetSettingsByIndex(-1), std::out_of_range);

        NavMeshSettings settings;
        AddBigAgent(settings);
        arena.Service().SetSettings(&settings);
        EXPECT_EQ(NavMesh::GetSettingsCount(), 2);
        EXPECT_EQ(NavMesh::GetSettingsByIndex(1).name, "Big");
    }
    // No runtime: the built-in settings, and nothing to find.
    EXPECT_EQ(NavMesh::GetSettingsCount(), 1);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
}

}  // namespace
}  // namespace Engine::Testing
