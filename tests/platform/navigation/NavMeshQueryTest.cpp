// Paths and nearest points on meshes built from box colliders: detours around obstacles, partial
// and invalid paths, the carve by the agent radius, and turned obstacles.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NavTestArena.h"
#include "platform/navigation/NavMeshSettings.h"

namespace Engine::Testing {
namespace {

// Bakes small arenas of box colliders and queries them through the NavMesh facade, for paths with
// CalculatePath and for nearest points with SamplePosition. Each test places its floor and
// obstacles first, then calls BuildNavMesh, then queries; the bake works on the boxes present at
// that moment, so the order matters. Expected positions follow from the box faces and the agent
// radius, with tolerances for the whole cells in which the mesh is carved. The parameterised
// suites cover complete, partial and invalid paths, sampling, the radius and turned walls.
constexpr float kRadius = 0.5f;  // the default agent

// ---------------------------------------------------------------------------------------------
// Complete paths around a pillar

struct DetourCase {
    const char* name;
    Vector3 source;
    Vector3 target;
};

class NavMeshPathAroundPillar : public ::testing::TestWithParam<DetourCase> {};

TEST_P(NavMeshPathAroundPillar, KeepsClearOfThePillarByNearlyTheRadius) {
    const DetourCase& c = GetParam();
    NavArena arena;
    arena.Floor();
    // The pillar covers -1 to 1 on both axes, and the straight line of every case runs through it.
    arena.Block("Pillar", 0.0f, 0.0f, {2.0f, 2.0f, 2.0f});
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(c.source, c.target, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the pillar";
    // Only the horizontal distance is compared, because one case starts 1.2 above the floor and
    // its first corner is moved down onto the mesh.
    EXPECT_LT(FlatDistance(path.corners.front(), c.source), 0.01f);
    EXPECT_NEAR(path.corners.front().y, 0.0f, 0.05f) << "the start is snapped onto the floor";
    EXPECT_LT(FlatDistance(path.corners.back(), c.target), 0.01f);
    for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
        // Whole segments are measured, not just corners, since a segment between two good corners
        // could still cut across the pillar's edge. The rectangle has half-sizes of 1, and the
        // limit is 0.8 * 0.5 = 0.4, a little under the radius to allow for simplified mesh edges.
        EXPECT_GE(SegmentDistanceToRect(path.corners[i], path.corners[i + 1], {}, 1.0f, 1.0f), 0.8f * kRadius)
            << "segment " << i;
        EXPECT_TRUE(OnMesh(path.corners[i + 1])) << "corner " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Pillar, NavMeshPathAroundPillar,
                         ::testing::Values(DetourCase{"along_x", {-6, 0, 0}, {6, 0, 0}},
                                           DetourCase{"along_z", {0, 0, 6}, {0, 0, -6}},
                                           DetourCase{"diagonal", {-5, 0, -5}, {5, 0, 5}},
                                           DetourCase{
                                               "start_above_the_floor", {-6, 1.2f, 0.3f}, {6, 0, -0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Partial paths: the end cannot be reached

struct PartialCase {
    const char* name;
    // Adds the obstacles. It runs after the floor is placed and before the bake, so whatever it
    // adds is part of the mesh.
    std::function<void(NavArena&)> build;
    Vector3 source;
    Vector3 target;
    std::function<bool(Vector3)> lastCornerOk;  // where the path must stop
};

class NavMeshPartialPath : public ::testing::TestWithParam<PartialCase> {};

TEST_P(NavMeshPartialPath, StopsOnTheNearSideAsCloseAsTheMeshAllows) {
    const PartialCase& c = GetParam();
    NavArena arena;
    arena.Floor();
    c.build(arena);
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    // An unreachable end still returns true with usable corners; the status is what sets it apart
    // from a complete path.
    ASSERT_TRUE(NavMesh::CalculatePath(c.source, c.target, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(FlatDistance(path.corners.front(), c.source), 0.01f);
    const Vector3 last = path.corners.back();
    // The predicate itself prints nothing useful on failure, so the corner's coordinates are
    // written out.
    EXPECT_TRUE(c.lastCornerOk(last)) << "last corner (" << last.x << ", " << last.y << ", " << last.z << ")";
    EXPECT_TRUE(OnMesh(last));
}

// Walls 2 high and 0.5 thick: their tops are too narrow to stand on.
void WallAcross(NavArena& a) { a.Block("Wall", 0.0f, 0.0f, {20.0f, 2.0f, 0.5f}); }
// Four walls that overlap at their corners and leave no gap. North spans z = 7.0 to 7.5 and South
// 2.5 to 3.0, and East and West do the same along x. The floor inside, 4 by 4 between the inner
// faces, is still large enough to carry an island of mesh for the target.
void Enclosure(NavArena& a) {
    a.Block("North", 5.0f, 7.25f, {5.0f, 2.0f, 0.5f});
    a.Block("South", 5.0f, 2.75f, {5.0f, 2.0f, 0.5f});
    a.Block("East", 7.25f, 5.0f, {0.5f, 2.0f, 5.0f});
    a.Block("West", 2.75f, 5.0f, {0.5f, 2.0f, 5.0f});
}

// Each predicate brackets the stopping point from both sides, so a path that gives up early fails
// as surely as one that goes too far. For the wall, the last corner must have z between -1.75 and
// -0.65, which is 0.4 to 1.5 in front of the near face.
INSTANTIATE_TEST_SUITE_P(
    Unreachable, NavMeshPartialPath,
    ::testing::Values(
        // The wall's near face is at z = -0.25; the mesh ends a radius before it.
        PartialCase{"island_behind_a_wall",
                    WallAcross,
                    {2, 0, -6},
                    {-1, 0, 6},
                    [](Vector3 p) { return p.z < -0.25f - 0.8f * kRadius && p.z > -0.25f - 1.5f; }},
        // Walled-in square around (5, 5), outer half-size 2.5: the path ends just outside.
        PartialCase{"island_inside_walls",
                    Enclosure,
                    {-6, 0, -6},
                    {5, 0, 5},
                    [](Vector3 p) {
                        // Measured from the outer square, 2.5 to 7.5 on both axes. At least 0.4
                        // keeps the path out of the walls, and less than 1.5 shows that it came
                        // right up to them.
                        const float d = DistanceToRect(p, {5, 0, 5}, 2.5f, 2.5f);
                        return d >= 0.8f * kRadius && d < 1.5f;
                    }},
        // Off the floor's edge (x = 10): the path ends at the carved edge, straight toward it.
        PartialCase{"target_off_the_mesh",
                    [](NavArena&) {},
                    {-6, 0, 2},
                    {16, 0, 2},
                    [](Vector3 p) {
                        // With a radius of 0.5 this asks for x between 9.25 and 10, and z within
                        // 0.3 of the target's 2, so the path must not drift along the edge.
                        return p.x > 10.0f - 1.5f * kRadius && p.x < 10.0f && std::abs(p.z - 2) < 0.3f;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Invalid paths: the start is not on any mesh

struct InvalidCase {
    const char* name;
    Vector3 source;
};

class NavMeshInvalidPath : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(NavMeshInvalidPath, HasNoCorners) {
    NavArena arena;
    arena.Floor();
    arena.Block("Pillar", 0.0f, 0.0f, {2.0f, 2.0f, 2.0f});
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    path.corners = {{1, 2, 3}};  // stale content from an earlier query must go
    path.status = NavMeshPathStatus::PathComplete;
    // The target is on the mesh in all cases, so the start alone decides the result.
    EXPECT_FALSE(NavMesh::CalculatePath(GetParam().source, {6, 0, 6}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

// The three starts fail for different reasons: no floor at x = 30, a floor too far below at y = 6,
// and a floor taken up by the pillar at the origin. The detour suite shows that a start 1.2 above
// the floor is still accepted.
INSTANTIATE_TEST_SUITE_P(StartOff, NavMeshInvalidPath,
                         ::testing::Values(InvalidCase{"beside_the_arena", {30, 0, 0}},
                                           InvalidCase{"high_above_the_floor", {3, 6, 3}},
                                           InvalidCase{"inside_the_pillar", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshQuery, PathWithoutAnyMeshIsInvalid) {
    NavArena arena;  // nothing built
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    NavMeshHit hit;
    // The wide range of 100 rules out distance as the reason for finding nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f));
}

TEST(NavMeshQuery, AreaMaskWithoutTheWalkableAreaFindsNothing) {
    NavArena arena;
    arena.Floor();
    arena.surface->BuildNavMesh();
    NavMeshHit hit;
    NavMeshPath path;
    // Mask 1 selects only area bit 0, which is the one the floor was baked with, and the hit
    // reports that bit back. The mask ~1 selects everything else, so the same point and the same
    // path find no mesh.
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f, 1));
    EXPECT_EQ(hit.mask, 1);
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f, ~1));
    EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {3, 0, 3}, ~1, path));
}

TEST(NavMeshQuery, RepeatedPathsReuseTheCornerStorage) {
    NavArena arena;
    arena.Floor();
    arena.Block("Pillar", 0.0f, 0.0f, {2.0f, 2.0f, 2.0f});
    arena.surface->BuildNavMesh();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    // The address and the capacity are both kept, because an equal capacity alone would not reveal
    // a buffer that was freed and allocated again.
    const Vector3* storage = path.corners.data();
    const size_t capacity = path.corners.capacity();
    // Mirrored ends make each line pass through the origin, so every query has to go round the
    // pillar and fill in corners anew. The same path object is passed each time; a new one would
    // have no storage to reuse.
    for (float z : {-5.0f, 5.0f, 0.5f}) {
        ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, z}, {6, 0, -z}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.corners.data(), storage);
        EXPECT_EQ(path.corners.capacity(), capacity);
    }
}

// ---------------------------------------------------------------------------------------------
// Nearest points

struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
    // Left empty in the cases that find nothing, where the test returns before reading it.
    Vector3 expected;  // when found
};

class NavMeshSamplePosition : public ::testing::TestWithParam<SampleCase> {};

TEST_P(NavMeshSamplePosition, FindsOnlyMeshPointsWithinRange) {
    const SampleCase& c = GetParam();
    NavArena arena;
    arena.Floor();
    arena.Block("Pillar", 0.0f, 0.0f, {2.0f, 2.0f, 2.0f});
    arena.surface->BuildNavMesh();

    NavMeshHit hit;
    // Preset to the opposite of the expected result, so the test passes only if the call writes
    // the flag on success and on failure alike.
    hit.hit = !c.found;
    const bool found = NavMesh::SamplePosition(c.point, hit, c.maxDistance);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(hit.hit, c.found);
    // A miss gives no position to compare.
    if (!found) return;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.06f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.06f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.06f);
    // The distance is the straight line in three dimensions from the query point, height included,
    // and not just the part along the floor.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.point), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_TRUE(OnMesh(hit.position));
}

INSTANTIATE_TEST_SUITE_P(
    Floor, NavMeshSamplePosition,
    ::testing::Values(SampleCase{"on_the_floor", {2, 0, 3}, 0.1f, true, {2, 0, 3}},
                      SampleCase{"above_the_floor", {2, 1.5f, 3}, 2.0f, true, {2, 0, 3}},
                      SampleCase{"too_high_above_the_floor", {2, 5, 3}, 2.0f, false, {}},
                      // The floor ends at x = 10. A drop-off loses the radius and the one-cell
                      // ledge Recast drops at its rim: the mesh ends at 10 - 0.5 - 0.5 / 3.
                      SampleCase{"beside_the_edge", {10.4f, 0, 3}, 1.5f, true, {9.333f, 0, 3}},
                      SampleCase{"beside_the_edge_out_of_range", {10.4f, 0, 3}, 1.0f, false, {}},
                      // Within the range along each axis but not in straight-line distance.
                      SampleCase{"beyond_the_corner_out_of_range", {10.4f, 0, 10.4f}, 1.2f, false, {}},
                      SampleCase{"far_away", {60, 0, 0}, 5.0f, false, {}},
                      SampleCase{"far_away_huge_range", {60, 0, 3}, 100.0f, true, {9.333f, 0, 3}},
                      // Inside the pillar: the nearest mesh is a radius beyond a face.
                      SampleCase{"inside_the_pillar_near", {0, 0, 0.2f}, 1.0f, false, {}},
                      SampleCase{"inside_the_pillar", {0.2f, 0, 0}, 2.0f, true, {1.5f, 0, 0}},
                      SampleCase{"zero_range", {2, 0, 3}, 0.0f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The carve by the agent radius

class NavMeshCarveByRadius : public ::testing::TestWithParam<float> {};

TEST_P(NavMeshCarveByRadius, WallsKeepTheMeshOneRadiusAway) {
    const float radius = GetParam();
    // Declared before the arena because the surface keeps a pointer to it; locals are destroyed in
    // reverse order, so the settings outlive the surface.
    NavMeshSettings settings;
    settings.agentTypes[0].radius = radius;
    NavArena arena;
    // Has to be set before the bake, which takes the agent's radius from here.
    arena.surface->settings = &settings;
    arena.Floor();
    arena.Block("Wall", 0.0f, 0.0f, {6.0f, 2.0f, 0.5f});  // faces at z = +-0.25
    arena.surface->BuildNavMesh();

    // Only 0.05 from the wall's face, well inside the carve for every radius tested.
    const Vector3 besideWall{1.0f, 0.0f, 0.3f};
    EXPECT_FALSE(OnMesh(besideWall));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(besideWall, hit, 3.0f));
    // The wall reaches from x = -3 to 3, so from x = 1 the nearest mesh lies straight out from the
    // face and x must not change.
    EXPECT_NEAR(hit.position.x, 1.0f, 0.05f);
    // Carved in whole cells of a third of the radius: never less than the radius, at most a cell more.
    EXPECT_GE(hit.position.z - 0.25f, radius - 0.02f);
    // For a radius of 0.5 a cell is about 0.167, so the gap between face and mesh must lie between
    // 0.48 and 0.667.
    EXPECT_LE(hit.position.z - 0.25f, radius + radius / 3.0f);
    // 1.4 radii is just over the largest carve of 4/3 radii, so this point is on the mesh for all
    // the radii. 0.9 radii on the other side is below the smallest carve and must be off it.
    EXPECT_TRUE(OnMesh({1.0f, 0.0f, 0.25f + 1.4f * radius}));
    EXPECT_FALSE(OnMesh({1.0f, 0.0f, -0.25f - 0.9f * radius})) << "the far side is carved too";
}

INSTANTIATE_TEST_SUITE_P(Radii, NavMeshCarveByRadius, ::testing::Values(0.3f, 0.5f, 0.8f),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the radius is written in
                             // tenths: 0.3 becomes r3.
                             return "r" + std::to_string(static_cast<int>(info.param * 10));
                         });

// ---------------------------------------------------------------------------------------------
// Turned obstacles

struct TurnCase {
    const char* name;
    float yaw;
    bool turnParent;  // the turn sits on a parent object instead of the wall itself
};

class NavMeshTurnedWall : public ::testing::TestWithParam<TurnCase> {};

TEST_P(NavMeshTurnedWall, CarvesAtItsRotation) {
    const TurnCase& c = GetParam();
    NavArena arena;
    arena.Floor();
    SceneObject* holder = arena.world.Make("Holder", arena.root);
    // The yaw goes either here or on the wall in the line below, and the other one gets zero. The
    // wall ends up turned by the same angle, so the same checks hold for both.
    holder->GetTransform().SetLocalEulerAngles({0.0f, c.turnParent ? c.yaw : 0.0f, 0.0f});
    BoxCollider* wall = arena.Box("Wall", {0, 1, 0}, {8.0f, 2.0f, 0.5f}, c.turnParent ? 0.0f : c.yaw, holder);
    arena.surface->BuildNavMesh();

    // Points in the wall's own frame (its object sits at y = 1; y = -1 is the floor).
    const Transform& t = wall->GetTransform();
    // Maps a floor point from the wall's frame to the world, which lets one set of distances serve
    // every yaw, whether it comes from the wall or from its parent.
    auto at = [&](float x, float z) { return t.TransformPoint({x, -1.0f, z}); };
    EXPECT_FALSE(OnMesh(at(2.5f, 0.0f))) << "on the wall's centre line";
    // 0.3 from the face is less than the default radius of 0.5, so this floor is carved away. The
    // 0.9 used below is more than the widest carve of about 0.667 and leaves the point on the
    // mesh.
    EXPECT_FALSE(OnMesh(at(-3.0f, 0.25f + 0.3f))) << "inside the carve beside a face";
    EXPECT_TRUE(OnMesh(at(2.5f, 0.25f + 0.9f))) << "clear of one face";
    EXPECT_TRUE(OnMesh(at(-3.0f, -0.25f - 0.9f))) << "clear of the other face";
    // The wall is 8 long, so its end is 4 from the centre. If the carve ignored the rotation, this
    // point and the ones on the wall would fail for most yaws.
    EXPECT_TRUE(OnMesh(at(4.0f + 0.9f, 0.0f))) << "past the wall's end";

    NavMeshPath path;
    // From 3 in front of the wall to 3 behind it through the middle. The wall ends well inside the
    // floor, so there is a way round and the path must be complete.
    ASSERT_TRUE(NavMesh::CalculatePath(at(0.0f, -3.0f), at(0.0f, 3.0f), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners.size(), 3u) << "the path goes round the wall";
}

// The angles include a quarter turn, which swaps the wall's axes, one beyond it and a negative
// one, so a wrong sign or a swapped axis shows up. At 45 alone, a wall turned the wrong way would
// lie across the right one, and at 90 it would look the same.
INSTANTIATE_TEST_SUITE_P(Yaws, NavMeshTurnedWall,
                         ::testing::Values(TurnCase{"none", 0.0f, false}, TurnCase{"y30", 30.0f, false},
                                           TurnCase{"y45", 45.0f, false}, TurnCase{"y90", 90.0f, false},
                                           TurnCase{"y135", 135.0f, false},
                                           TurnCase{"minus60", -60.0f, false},
                                           TurnCase{"parent_y30", 30.0f, true},
                                           TurnCase{"parent_y120", 120.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
