#pragma once
// The system's millisecond tick count. Game code reads time through here so tests can replace the
// source. Replace the source only while no other thread reads the clock.

#include <cstdint>
#include <functional>

namespace Engine {

class Clock {
public:
    /// A replacement tick source, in milliseconds.
    using Source = std::function<int64_t()>;

    /// Milliseconds from the current source; by default monotonic, from an arbitrary origin.
    static int64_t TickCountMs();
    /// The monotonic system count, whatever source is installed.
    static int64_t SystemTickCountMs();
    /// Installs a replacement source; an empty function restores the system source.
    static void SetSource(Source source);

private:
    friend class ScopedClockOverride;
    static Source ExchangeSource(Source source);
};

/// Installs a clock source for its lifetime and reinstates the previous one (overrides nest).
class ScopedClockOverride {
public:
    /// Installs the source at once; an empty one means the system source.
    explicit ScopedClockOverride(Clock::Source source);
    /// Reinstates the source that was current at construction.
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    Clock::Source previous_;
};

}  // namespace Engine
