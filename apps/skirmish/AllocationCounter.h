#pragma once
// Counts heap allocations made through operator new while counting is on. AllocationCounter.cpp
// replaces the global operator new; it is the object library allocation_counter, linked into
// the program (`sim --bench`), the benchmarks and the tests that assert a steady state allocates
// nothing, so each of those programs has the replacement exactly once. With counting off an
// allocation costs one relaxed load more.

#include <cstdint>

namespace Skirmish::AllocationCounter {

void SetCounting(bool on);
/// Allocations counted so far.
int64_t Count();
/// While on (and counting), an allocation stops the program at once, for a debugger to show the
/// caller.
void SetTrapping(bool on);

}  // namespace Skirmish::AllocationCounter
