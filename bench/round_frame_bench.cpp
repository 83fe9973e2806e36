// Frames of whole rounds on the shipped game scene: a standard round (2 teams of 3) played by the
// autopilot, and the stress arena (8 teams of 30) where every fighter is computer-controlled but
// the player's. One iteration is one frame of 1/60 s; a decided round is warmed up again outside
// the timing. Heap allocations per frame are reported as a counter.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchDataFolder.h"
#include "game/GameTypes.h"
#include "game/characters/Autopilot.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Runtime.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Round {
    Engine::AssetDatabase assets{SKIRMISH_ASSETS_DIR};
    Engine::Runtime runtime;
    CoreController* core = nullptr;
    Engine::InputSystem& input = runtime.GetService<Engine::InputSystem>();
    Autopilot pilot{777};
    Engine::Ref<Section> forced;

    explicit Round(const char* forcedSection) {
        Engine::Clock::SetSource([] { return int64_t{777}; });
        Bench::UseFreshDataFolder();
        EnsureGameTypes();
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        Engine::Random::InitState(777);
        for (Engine::SceneObject* root : assets.LoadScene("scenes/Game.json", runtime))
            if (!core) core = root->GetComponentInChildren<CoreController>(true);
        if (!core) throw std::runtime_error("scenes/Game.json has no CoreController");
        if (forcedSection) forced = assets.LoadTemplate(forcedSection).GetComponent<Section>();
        runtime.Frame(kFrame);
        Restart();
    }
    ~Round() { runtime.NotifyQuit(); }

    void Restart() {
        pilot.Release(input);
        if (forced) core->debugForcedLevel = {forced};
        core->Warmup(0);
        runtime.Frame(kFrame);
        core->Go();
    }
    void Frame() {
        pilot.Step(*core, input, static_cast<float>(kFrame));
        runtime.Frame(kFrame);
    }
};

void RunFrames(benchmark::State& state, Round& round) {
    for (int i = 0; i < 120; ++i) round.Frame();  // into the fight
    long allocations = 0;
    for (auto _ : state) {
        if (round.core->RoundDecided()) {
            state.PauseTiming();
            round.Restart();
            for (int i = 0; i < 120; ++i) round.Frame();
            state.ResumeTiming();
        }
        const long before = Bench::allocationCount.load();
        round.Frame();
        allocations += Bench::allocationCount.load() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_StandardRoundFrame(benchmark::State& state) {
    Round round(nullptr);
    RunFrames(state, round);
}
BENCHMARK(BM_StandardRoundFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StressArenaFrame(benchmark::State& state) {
    Round round("templates/stress/Stress.json");
    RunFrames(state, round);
}
BENCHMARK(BM_StressArenaFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
