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
std::atomic<bool> trapping{false};
}  // namespace

namespace Skirmish::AllocationCounter {
void SetCounting(bool on) { counting.store(on, std::memory_order_relaxed); }
int64_t Count() { return count.load(std::memory_order_relaxed); }
void SetTrapping(bool on) { trapping.store(on, std::memory_order_relaxed); }
}  // namespace Skirmish::AllocationCounter

// Every plain form is replaced, so that no allocation reaches a sanitizer's own operator new while
// its release comes here (or the other way round). The aligned forms are left to the library.
namespace {
void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        count.fetch_add(1, std::memory_order_relaxed);
        if (trapping.load(std::memory_order_relaxed)) __builtin_trap();
    }
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
