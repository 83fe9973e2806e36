#pragma once
// AllocationCounter: replaces the global operator new of a benchmark program to count heap
// allocations, and measures them over a benchmark's steady state.
//
// Replacement allocation functions must be defined exactly once per program and may not be
// inline, so this header defines them outright: include it from the one source file of a
// benchmark program (each bench/*.cpp is a program of its own). A second inclusion in the same
// program fails at link time.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operator new allocates with malloc, so the replaced delete frees with free; GCC
// cannot see that the pair matches once the operators are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace Bench {

/// Heap allocations through operator new since the program started.
inline std::atomic<long> allocationCount{0};
/// While set, an allocation stops the program at once (for a debugger to show the caller).
inline bool trapAllocations = false;

/// Warms tick up (16 runs, so every buffer on its path has grown), then runs it as the
/// benchmark's loop. Reports the allocations per iteration as counterName and fails the run with
/// failure when there were any. With SKIRMISH_TRAP_ALLOCATIONS set in the environment the first
/// steady-state allocation traps instead.
template <class F>
void CountSteadyAllocations(benchmark::State& state, const char* counterName, const char* failure, F&& tick) {
    for (int i = 0; i < 16; ++i) tick();
    const long before = allocationCount.load();
    trapAllocations = std::getenv("SKIRMISH_TRAP_ALLOCATIONS") != nullptr;
    for (auto _ : state) tick();
    trapAllocations = false;
    const long during = allocationCount.load() - before;
    state.counters[counterName] =
        benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
    if (during != 0) state.SkipWithError(failure);
}

}  // namespace Bench

// The library's array and nothrow forms call these two, so they count as well.
void* operator new(std::size_t size) {
    Bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (Bench::trapAllocations) __builtin_trap();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
