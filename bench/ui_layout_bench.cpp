// Cost of the UI layout pass over a screen of 200 graphics (bench/UiBenchScreen.h) at 540 x 960.
// Steady frames only compare; the other cases show what changes cost.
#include <benchmark/benchmark.h>

#include "apps/skirmish/AllocationCounter.h"
#include "bench/SteadyAllocations.h"
#include "bench/UiBenchScreen.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Image.h"

namespace {

using namespace Engine;
using Bench::UiScreen;

void Report(benchmark::State& state, const UiScreen& screen) {
    state.counters["graphics"] = static_cast<double>(screen.images.size() + screen.texts.size());
}

// Nothing changes: the pass compares and draws up the lists.
void BM_UiLayoutSteadyFrame(benchmark::State& state) {
    Runtime runtime;
    UiScreen screen(runtime);
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "a steady UI frame allocated",
                                  [&] { runtime.Frame(1.0 / 60.0); });
    Report(state, screen);
}
BENCHMARK(BM_UiLayoutSteadyFrame)->Unit(benchmark::kMicrosecond);

// Every gauge moves each frame: 100 image meshes rebuilt in place.
void BM_UiLayoutGaugesFilling(benchmark::State& state) {
    Runtime runtime;
    UiScreen screen(runtime);
    int frame = 0;
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "filling gauges allocated", [&] {
        const float amount = static_cast<float>(frame++ % 100) / 100.0f;
        for (Image* image : screen.images) image->fillAmount = amount;
        runtime.Frame(1.0 / 60.0);
    });
    Report(state, screen);
}
BENCHMARK(BM_UiLayoutGaugesFilling)->Unit(benchmark::kMicrosecond);

// The window is resized every frame: every rectangle, list and text is laid out again (texts are
// measured from the font's cache). Allocations are counted, not required to be 0.
void BM_UiLayoutResizeEveryFrame(benchmark::State& state) {
    Runtime runtime;
    UiScreen screen(runtime);
    InputSystem& input = runtime.GetService<InputSystem>();
    int frame = 0;
    for (int i = 0; i < 4; ++i) {
        input.SetScreenSize(540 + (frame++ % 2) * 60, 960);
        runtime.Frame(1.0 / 60.0);
    }
    namespace Allocations = Skirmish::AllocationCounter;
    Allocations::SetCounting(true);
    const int64_t before = Allocations::Count();
    for (auto _ : state) {
        input.SetScreenSize(540 + (frame++ % 2) * 60, 960);
        runtime.Frame(1.0 / 60.0);
    }
    const int64_t during = Allocations::Count() - before;
    Allocations::SetCounting(false);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
    Report(state, screen);
}
BENCHMARK(BM_UiLayoutResizeEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
