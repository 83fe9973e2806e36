#pragma once
// Stepped routines: C++20 coroutines started on a behaviour.
//
//   Routine Blink() {
//       for (int i = 0; i < 5; ++i) { Toggle(); co_await WaitForSeconds(0.1f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once until its first co_await, then resumes where the runtime's frame says:
// NextFrame and the two delays after the frame ticks, WaitForEndOfFrame after drawing. Every wait
// lasts at least until the next frame. Stopping a routine (StopRoutine, StopAllRoutines, the
// object deactivated or destroyed) destroys its frame; disabling the behaviour does not stop it.
// An exception escaping a routine is logged as an error and ends that routine only.

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

enum class RoutineWaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame };

/// What a suspended routine waits for; written by the awaitables below.
struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double until = 0.0;  ///< game or real time to reach, for the delays
    int frame = 0;       ///< earliest frame count at which the routine may resume
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// True when this holds a routine that has not been handed to the runtime.
    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the runtime takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine for StopRoutine; empty when starting failed or it ended at once.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
/// Fills in the wait of the current routine; the runtime reads it after the routine suspends.
void PrepareWait(RoutineWait& wait, RoutineWaitKind kind, double seconds);

struct WaitAwaiter {
    RoutineWaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { PrepareWait(handle.promise().wait, kind, seconds); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume in the next frame, after the frame ticks.
inline detail::WaitAwaiter NextFrame() { return {RoutineWaitKind::NextFrame, 0.0}; }
/// Resume once this many seconds of game (scaled) time have passed, at the earliest next frame.
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {RoutineWaitKind::GameTime, seconds}; }
/// Resume once this many seconds of real time have passed, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {RoutineWaitKind::RealTime, seconds};
}
/// Resume at the end of the frame, after drawing (this frame's end when awaited before it).
inline detail::WaitAwaiter WaitForEndOfFrame() { return {RoutineWaitKind::EndOfFrame, 0.0}; }

}  // namespace Engine
