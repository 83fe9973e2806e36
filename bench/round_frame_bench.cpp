// Frames of whole rounds on the shipped game scene: a standard round (2 teams of 3) played by the
// autopilot, and the stress arena (8 teams of 30) where every fighter is computer-controlled but
// the player's. One iteration is one frame of 1/60 s; a decided round is warmed up again outside
// the timing. Heap allocations per frame are reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "apps/skirmish/AllocationCounter.h"
#include "game/app/GameSession.h"
#include "game/characters/Autopilot.h"
#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

GameSessionSettings RoundSettings() {
    GameSessionSettings settings;
    settings.assets = SKIRMISH_ASSETS_DIR;
    settings.throwAwayTag = "bench";
    settings.seed = 777;
    return settings;
}

struct Round {
    GameSession session{RoundSettings()};
    Engine::InputSystem& input = session.Input();
    Autopilot pilot{777};
    CoreController* core = nullptr;
    Engine::Ref<Section> forced;

    explicit Round(const char* forcedSection) {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        session.Load();
        core = &session.Core();
        if (forcedSection) forced = session.Assets().LoadTemplate(forcedSection).GetComponent<Section>();
        session.Frame(kFrame);
        Restart();
    }

    void Restart() {
        pilot.Release(input);
        if (forced) core->debugForcedLevel = {forced};
        core->Warmup(0);
        session.Frame(kFrame);
        core->Go();
    }
    void Frame() {
        pilot.Step(*core, input, static_cast<float>(kFrame));
        session.Frame(kFrame);
    }
};

void RunFrames(benchmark::State& state, Round& round) {
    namespace Allocations = Skirmish::AllocationCounter;
    for (int i = 0; i < 120; ++i) round.Frame();  // into the fight
    int64_t allocations = 0;
    Allocations::SetCounting(true);
    for (auto _ : state) {
        if (round.core->RoundDecided()) {
            state.PauseTiming();
            round.Restart();
            for (int i = 0; i < 120; ++i) round.Frame();
            state.ResumeTiming();
        }
        const int64_t before = Allocations::Count();
        round.Frame();
        allocations += Allocations::Count() - before;
    }
    Allocations::SetCounting(false);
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
