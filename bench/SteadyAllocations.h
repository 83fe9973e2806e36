#pragma once
// Heap allocations over a benchmark's steady state, counted by the program's allocation counter
// (apps/skirmish/AllocationCounter.h, linked into every benchmark program).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "apps/skirmish/AllocationCounter.h"

namespace Bench {

/// Warms tick up (16 runs, so every buffer on its path has grown), then runs it as the
/// benchmark's loop. Reports the allocations per iteration as counterName and fails the run with
/// failure when there were any. With SKIRMISH_TRAP_ALLOCATIONS set in the environment the first
/// steady-state allocation traps instead.
template <class F>
void CountSteadyAllocations(benchmark::State& state, const char* counterName, const char* failure, F&& tick) {
    namespace Allocations = Skirmish::AllocationCounter;
    for (int i = 0; i < 16; ++i) tick();
    Allocations::SetCounting(true);
    const int64_t before = Allocations::Count();
    Allocations::SetTrapping(std::getenv("SKIRMISH_TRAP_ALLOCATIONS") != nullptr);
    for (auto _ : state) tick();
    Allocations::SetTrapping(false);
    const int64_t during = Allocations::Count() - before;
    Allocations::SetCounting(false);
    state.counters[counterName] =
        benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
    if (during != 0) state.SkipWithError(failure);
}

}  // namespace Bench
