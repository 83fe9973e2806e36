#pragma once
// The system's millisecond tick count. Game code reads time through here so that a run can replace
// the source (tests, and the simulator's count that follows simulated time). The source belongs to
// the current runtime: an override ends with its run and never reaches the next one. Outside any
// run the clock reads the system count. Replace the source only while no other thread reads it.

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Clock {
public:
    /// A replacement tick source, in milliseconds.
    using Source = std::function<int64_t()>;

    /// Milliseconds from the current run's source; by default (and outside any run) the monotonic
    /// system count, from an arbitrary origin.
    static int64_t TickCountMs();
    /// The monotonic system count, whatever source is installed.
    static int64_t SystemTickCountMs();
    /// Installs a replacement source on the current run; an empty function restores the system
    /// source. Throws std::logic_error when no run exists.
    static void SetSource(Source source);

private:
    friend class ScopedClockOverride;
    // The current run's source, shared so that an override can tell whether its run still lives.
    static std::shared_ptr<Source> CurrentRunSource();
};

/// Installs a clock source on the current run for its lifetime and reinstates the previous one
/// (overrides nest). Throws std::logic_error when no run exists; once its run has ended there is
/// nothing to reinstate.
class ScopedClockOverride {
public:
    /// Installs the source at once; an empty one means the system source.
    explicit ScopedClockOverride(Clock::Source source);
    /// Reinstates the source that was current at construction.
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    std::weak_ptr<Clock::Source> run_;
    Clock::Source previous_;
};

}  // namespace Engine
