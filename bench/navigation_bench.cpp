// Navigation: building the mesh of a 30 x 30 arena with 12 box obstacles (what a section does at
// set-up), and the queries the AI makes every re-plan.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Engine;

// Builds a walled-off set of boxes under one root and times three things on it: baking the mesh,
// finding paths and sampling positions. Each benchmark makes its own Arena. The two query
// benchmarks must call BuildNavMesh before their loops, because the constructor only places the
// geometry and leaves the surface unbuilt. Their counters report averages per query, so a change
// in results shows up beside a change in speed.
struct Arena {
    Arena() {
        Log::SetMinimumLevel(LogLevel::Error);
        root = SceneObject::Create("Arena");
        surface = root->AddComponent<NavMeshSurface>();
        surface->collectObjects = CollectObjects::Children;
        // The floor is 1 thick and centred at -0.5, so its top lies at y = 0, the height the
        // queries use.
        Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f}, 0.0f);
        // Twelve obstacles on a 4 x 3 grid, of mixed sizes, some turned.
        for (int i = 0; i < 12; ++i) {
            // Box 0 stands at (-10.5, -8), is 1 by 3 and is not turned. Box 11 stands at (10.5,
            // 8), is 2 by 2.5 and is turned 385 % 90 = 25 degrees.
            const float x = -10.5f + 7.0f * static_cast<float>(i % 4);
            const float z = -8.0f + 8.0f * static_cast<float>(i / 4);
            const float w = 1.0f + 0.5f * static_cast<float>(i % 3);
            const float d = 3.0f - 0.5f * static_cast<float>(i % 2);
            Box({x, 1.0f, z}, {w, 2.0f, d}, static_cast<float>((i * 35) % 90));
        }
    }

    // Boxes must be children of root, since the surface is set to collect from its children.
    void Box(Vector3 position, Vector3 size, float yaw) {
        SceneObject* object = SceneObject::Create("Box", &root->GetTransform());
        object->GetTransform().SetLocalPosition(position);
        object->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        object->AddComponent<BoxCollider>()->size = size;
    }

    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the other members.
    Runtime runtime;
    SceneObject* root = nullptr;
    NavMeshSurface* surface = nullptr;
};

void BM_NavMeshBuildArena30x30(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) {
        arena.surface->BuildNavMesh();
        benchmark::DoNotOptimize(arena.surface->GetNavMeshData());
    }
    // Read once after the loop. Every pass builds from the same boxes, so the last build stands
    // for all.
    state.counters["polygons"] = static_cast<double>(arena.surface->GetNavMeshData()->PolygonCount());
}
BENCHMARK(BM_NavMeshBuildArena30x30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_NavMeshPathAcrossArena(benchmark::State& state) {
    Arena arena;
    arena.surface->BuildNavMesh();
    // Corner to corner both ways and side to side: every path weaves through the obstacles.
    const Vector3 ends[][2] = {{{-13.5f, 0, -13.5f}, {13.5f, 0, 13.5f}},
                               {{13.5f, 0, -13.5f}, {-13.5f, 0, 13.5f}},
                               {{-13.5f, 0, 0.0f}, {13.5f, 0, 0.0f}},
                               {{0.0f, 0, -13.5f}, {0.0f, 0, 13.5f}}};
    // One path object is reused for every query, so its corners and status must be read before the
    // next call.
    NavMeshPath path;
    size_t i = 0, corners = 0, complete = 0, queries = 0;
    for (auto _ : state) {
        // The counter steps through the four pairs in turn, so the timing is a mix of all of them.
        const auto& pair = ends[i++ % 4];
        (void)NavMesh::CalculatePath(pair[0], pair[1], NavMesh::AllAreas,
                                     path);  // its status is counted below
        corners += path.corners.size();
        complete += path.status == NavMeshPathStatus::PathComplete ? 1 : 0;
        ++queries;
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(queries);
    // A share from 0 to 1, where 1 means every query reached its end point.
    state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(queries);
}
BENCHMARK(BM_NavMeshPathAcrossArena)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_NavMeshSamplePosition(benchmark::State& state) {
    Arena arena;
    arena.surface->BuildNavMesh();
    NavMeshHit hit;
    float a = 0.0f;
    size_t found = 0, queries = 0;
    for (auto _ : state) {
        // Points on a ring around the arena centre, sampled within 10 as the AI does.
        a += 0.37f;
        // The angle grows by 0.37 radians a query, about 17 queries to a turn, and later turns
        // land on slightly different points. Radius 12 stays within the floor's half width of 15.
        found +=
            NavMesh::SamplePosition({12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)}, hit, 10.0f) ? 1 : 0;
        ++queries;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(queries);
}
BENCHMARK(BM_NavMeshSamplePosition)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
