// Cost of the scene runtime's frame: behaviours with frame, physics and late ticks.
#include <benchmark/benchmark.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Runtime.h"

namespace {

using namespace Engine;

class Ticker : public Behaviour {
public:
    float value = 0.0f;

protected:
    void Update() override { value += 1.0f; }
    void FixedUpdate() override { value *= 0.5f; }
    void LateUpdate() override { value -= 0.25f; }
};

// One frame of 0.02 s: one physics tick, one frame tick and one late tick per behaviour.
void BM_FrameWithBehaviours(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) SceneObject::Create("ticker")->AddComponent<Ticker>();
    runtime.Frame(0.02);  // starts everything
    for (auto _ : state) {
        runtime.Frame(0.02);
        benchmark::ClobberMemory();
    }
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Repetitions(10)->ReportAggregatesOnly(true);

// Behaviours that override no tick drop out of the lists: their frames should cost nearly nothing.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) SceneObject::Create("idle")->AddComponent<Behaviour>();
    runtime.Frame(0.02);
    runtime.Frame(0.02);
    for (auto _ : state) runtime.Frame(0.02);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
