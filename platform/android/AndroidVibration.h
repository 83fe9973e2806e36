#pragma once
// AndroidVibration: one vibration the substitute Android device played, as a pattern of steps
// in real time. The desktop window reads these to shake its view.

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

struct AndroidVibration {
    /// Real time (seconds) when the vibrator started it.
    double startTime = 0.0;
    /// Length of each step in milliseconds.
    std::vector<int64_t> timings;
    /// Strength of each step as played: 0 off, 1..255, or -1 for the device's default strength
    /// (what every non-zero step becomes on a vibrator without amplitude control).
    std::vector<int> amplitudes;
    /// Step the pattern loops back to after its last step; -1 plays it once.
    int repeat = -1;
    /// Real time when it was cancelled or replaced by a newer vibration; infinity while not.
    double stopTime = std::numeric_limits<double>::infinity();

    /// Sum of the steps, in milliseconds.
    int64_t PatternMilliseconds() const;
    /// Real time when it ends: the end of its pattern or its stop, whichever comes first;
    /// infinity for a repeating pattern that was never stopped.
    double EndTime() const;
    /// How long it lasts in seconds (infinity while a repeating one runs).
    double DurationSeconds() const { return EndTime() - startTime; }
    /// Strength at a real time, 0..1 (the default strength counts as 1); 0 outside its span.
    float StrengthAt(double time) const;
};

}  // namespace Engine
