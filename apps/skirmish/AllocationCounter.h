#pragma once
// Counts heap allocations made through operator new while counting is on. The program replaces
// the global operator new once (AllocationCounter.cpp); outside `sim --bench` counting stays off
// and costs one relaxed load per allocation.

#include <cstdint>

namespace Skirmish::AllocationCounter {

void SetCounting(bool on);
/// Allocations counted so far.
int64_t Count();

}  // namespace Skirmish::AllocationCounter
