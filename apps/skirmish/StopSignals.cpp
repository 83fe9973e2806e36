/*
 * Turns the first stop signal into a flag that the static queries read. The constructor swaps the
 * handlers in and the destructor puts the saved ones back, while the flag outlives both, so
 * DieOfStopSignal can still act on it once the object is gone.
 */
#include "StopSignals.h"

#include <signal.h>

#include <cstdio>

namespace Skirmish {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

volatile sig_atomic_t received = 0;
struct sigaction previous[2];
bool installed[2] = {false, false};

void OnStopSignal(int signal) { received = signal; }

}  // namespace

StopSignals::StopSignals() {
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        // A null new action only queries. When SIG_IGN was inherited, installed stays false, so
        // the destructor leaves that signal alone too.
        if (sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        // One-shot: the handler goes back to the default on delivery, so a second signal kills a
        // run that does not stop.
        action.sa_flags = SA_RESETHAND;
        installed[i] = sigaction(kSignals[i], &action, &previous[i]) == 0;
    }
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 2; ++i)
        if (installed[i]) {
            sigaction(kSignals[i], &previous[i], nullptr);
            installed[i] = false;
        }
}

bool StopSignals::Requested() { return received != 0; }

int StopSignals::Signal() { return received; }

const char* StopSignals::SignalName() {
    switch (received) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "no signal";
    }
}

int StopSignals::ExitCode() { return 128 + received; }

void DieOfStopSignal() {
    const int signal = received;
    if (signal == 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    struct sigaction action {};
    // The destructor may already have put back a handler that was there before, so the default is
    // set explicitly; otherwise raise could run that handler and return.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

}  // namespace Skirmish
