/*
 * Serves millisecond ticks from one shared, replaceable function and falls back to the steady
 * clock while that function is empty. A scoped override keeps the source it displaced, so nested
 * overrides must end in reverse order to restore the right one.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <utility>

namespace Engine {

namespace {

// Function-local so the clock works during static initialisation of other files.
Clock::Source& CurrentSource() {
    static Clock::Source source;
    return source;
}

}  // namespace

int64_t Clock::TickCountMs() {
    const Source& source = CurrentSource();
    return source ? source() : SystemTickCountMs();
}

int64_t Clock::SystemTickCountMs() {
    using namespace std::chrono;
    // The cast drops fractions: 1.9 ms counts as 1.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::SetSource(Source source) { CurrentSource() = std::move(source); }

Clock::Source Clock::ExchangeSource(Source source) {
    return std::exchange(CurrentSource(), std::move(source));
}

ScopedClockOverride::ScopedClockOverride(Clock::Source source)
    : previous_(Clock::ExchangeSource(std::move(source))) {}

ScopedClockOverride::~ScopedClockOverride() { Clock::SetSource(std::move(previous_)); }

}  // namespace Engine
