#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operator new allocates with malloc, so the replaced delete frees with free; GCC
// cannot see that the pair matches once the operators are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<int64_t> count{0};
}  // namespace

namespace Skirmish::AllocationCounter {
void SetCounting(bool on) { counting.store(on, std::memory_order_relaxed); }
int64_t Count() { return count.load(std::memory_order_relaxed); }
}  // namespace Skirmish::AllocationCounter

// The library's array, nothrow and aligned-free forms call these, so they count as well.
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
