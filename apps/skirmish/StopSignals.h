#pragma once
// StopSignals: while alive, SIGINT and SIGTERM ask the running tool to stop instead of killing it
// on the spot. The frame loops read the flag and end at the edge of a frame, so destructors run:
// the throw-away data folder is removed and the game's teardown saves as a closed window's does.
// main then dies of the same signal (DieOfStopSignal), so that a shell or a script sees the
// status it expects (130 for SIGINT, 143 for SIGTERM) and a script loop stops too. A second signal
// kills at once; a signal that was ignored when the program started (SIGINT in a background job)
// stays ignored.

namespace Skirmish {

class StopSignals {
public:
    StopSignals();
    /// Puts the previous handlers back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// True once a stop signal arrived.
    static bool Requested();
    /// The signal that arrived, 0 before any.
    static int Signal();
    /// "SIGINT", "SIGTERM".
    static const char* SignalName();
    /// The exit status a shell shows for the signal: 128 + its number.
    static int ExitCode();
};

/// When a stop signal arrived during the run: flushes stdout and stderr and dies of it. Returns
/// otherwise.
void DieOfStopSignal();

}  // namespace Skirmish
