// Round core costs: assembling a level, and handing a pooled object out and back.
// Heap allocations are counted (AllocationCounter.h): a warmed-up pool must hand objects out and
// take them back without allocating.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchDataFolder.h"
#include "game/GameTypes.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDef.h"
#include "game/round/LevelGenerator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/scene/Runtime.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

using namespace Engine;
using Vantu::Toolkit::Pooling::PooledObject;
using Vantu::Toolkit::Pooling::PoolsManager;

// Times three stages of running a round: generating a level from definitions in memory, cycling
// one pooled object, and warming up the real scene through its CoreController. The first and last
// use plain timed loops, while the pool benchmark hands its cycle to CountSteadyAllocations. All
// of them register the game types before building or loading objects.
void BM_GenerateTenSectionLevel(benchmark::State& state) {
    EnsureGameTypes();
    Runtime runtime;
    Log::SetMinimumLevel(LogLevel::Warning);  // the "no more section" notices are expected here
    CoreDef def;
    ProgressionDef progression;
    def.SetProgression(&progression);
    // Owns the detached sections. The progression only refers to them, so this vector must stay
    // alive while levels are generated.
    std::vector<std::unique_ptr<SceneObject>> templates;
    for (int i = 0; i < 24; ++i) {
        templates.push_back(SceneObject::CreateDetached("Section" + std::to_string(i)));
        Section* s = templates.back()->AddComponent<Section>();
        // Six sections for each difficulty from 0 to 3.
        s->difficulty = i % 4;
        progression.sections.emplace_back(s);
    }
    LevelDef level;
    level.levelCount = 1;
    level.sectionCount = 10;
    level.randomDiffPool = {{0, 3}, {1, 2}, {2, 2}, {3, 1}};
    level.randomDiffPoolAlt = {{1, 1}, {2, 1}};
    progression.levels.push_back(level);
    int seed = 0;
    for (auto _ : state) {
        // A new seed on each pass spreads the timing over many different levels rather than one.
        LevelGenerator::Random random(seed++);
        auto generated = LevelGenerator::GenerateLevel(def, 0, random, nullptr, nullptr);
        benchmark::DoNotOptimize(generated.data());
    }
    // The log level is global, so it is set back for the benchmarks that run afterwards.
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_GenerateTenSectionLevel)->Repetitions(10)->ReportAggregatesOnly(true);

// Member order matters: the runtime comes before the objects made in it, and bullet before marker,
// which is a component on it.
struct PoolScene {
    Runtime runtime;
    std::unique_ptr<SceneObject> bullet = SceneObject::CreateDetached("Bullet");
    PooledObject* marker = bullet->AddComponent<PooledObject>();
    SceneObject* container = SceneObject::Create("Pools");
    SceneObject* owner = SceneObject::Create("Owner");
    PoolsManager* manager = nullptr;

    PoolScene() {
        EnsureGameTypes();
        SceneObject::Create("Child", &bullet->GetTransform());
        SceneObject* m = SceneObject::Create("PoolsManager");
        // The manager stays inactive until its container and preload list are assigned, so it is
        // not switched on half set up.
        m->SetActive(false);
        manager = m->AddComponent<PoolsManager>();
        manager->poolsContainer = &container->GetTransform();
        manager->preloadTemplates = {{Ref<PooledObject>(marker), 8}};
        m->SetActive(true);
    }
    // Runs before any member is destroyed, so the runtime and all the objects still exist when
    // they hear of the quit.
    ~PoolScene() { runtime.NotifyQuit(); }

    // Takes one object and returns it at once, so at most one is out at a time and repeated cycles
    // can reuse it.
    void Cycle() {
        PooledObject* item = PoolsManager::InstantiateTemplate(*marker, &owner->GetTransform(), {1, 0, 1},
                                                               Quaternion(0, 0, 0, 0), true);
        PoolsManager::ReleaseObject(item->GetSceneObject());
    }
};

void BM_PoolGetAndRelease(benchmark::State& state) {
    PoolScene scene;
    Bench::CountSteadyAllocations(state, "allocations_per_cycle",
                                  "the steady-state get/release cycle allocated", [&] { scene.Cycle(); });
}
BENCHMARK(BM_PoolGetAndRelease)->Repetitions(10)->ReportAggregatesOnly(true);

// A whole warm-up on the shipped data: clean-up of the previous round, level generation, the
// section copied under the dynamic container, its navigation mesh built.
void BM_WarmupShippedLevel(benchmark::State& state) {
    EnsureGameTypes();
    Runtime runtime;
    // Must come before the scene is loaded below, so that loading works on the fresh folder.
    Bench::UseFreshDataFolder();
    const auto roots = AssetDatabase::Default().LoadScene("scenes/Game.json", runtime);
    CoreController* controller = nullptr;
    // Keeps the first controller found; later roots are not searched.
    for (SceneObject* root : roots)
        if (!controller) controller = root->GetComponentInChildren<CoreController>(true);
    // Without a controller the benchmark is reported as an error and returns before its timed
    // loop.
    if (!controller) {
        state.SkipWithError("no CoreController in scenes/Game.json");
        return;
    }
    // An untimed first round, so that every timed warm-up has a previous round to clean up.
    controller->Warmup(0);
    for (auto _ : state) {
        controller->Warmup(0);
        // The zero-length frame is timed on purpose: the clean-up is part of the cost, and leaving
        // it out would let old rounds pile up.
        runtime.Frame(0.0);  // carries out the deferred destructions of the previous round
    }
    runtime.NotifyQuit();
}
BENCHMARK(BM_WarmupShippedLevel)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
