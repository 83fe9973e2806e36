/*
 * Reads milliseconds from a source held by the current run, or from the steady clock when there is
 * no run, slot or source. Overrides swap the function inside a shared object, so all its holders
 * see the change.
 */
#include "platform/scene/Clock.h"

#include <chrono>
#include <utility>

#include "platform/scene/Runtime.h"

namespace Engine {

namespace {

struct ClockSlot : RunService {
    std::shared_ptr<Clock::Source> source = std::make_shared<Clock::Source>();
};

}  // namespace

int64_t Clock::TickCountMs() {
    if (const Runtime* run = Runtime::Current())
        if (const ClockSlot* slot = run->FindSlot<ClockSlot>(); slot && *slot->source)
            return (*slot->source)();
    return SystemTickCountMs();
}

int64_t Clock::SystemTickCountMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Clock::Source> Clock::CurrentRunSource() {
    return Runtime::RequireCurrent("The clock's source").Slot<ClockSlot>().source;
}

void Clock::SetSource(Source source) { *CurrentRunSource() = std::move(source); }

ScopedClockOverride::ScopedClockOverride(Clock::Source source) {
    const std::shared_ptr<Clock::Source> current = Clock::CurrentRunSource();
    previous_ = std::exchange(*current, std::move(source));
    run_ = current;
}

// The weak pointer no longer locks once the run's source is gone. Nested overrides must end in
// reverse order, or an older source would replace a newer one.
ScopedClockOverride::~ScopedClockOverride() {
    if (const std::shared_ptr<Clock::Source> current = run_.lock()) *current = std::move(previous_);
}

}  // namespace Engine
