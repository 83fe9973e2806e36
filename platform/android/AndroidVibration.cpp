/*
 * Works out from a step pattern how long it runs and how strong the vibration is at a given
 * moment. StrengthAt asks EndTime for the span, folds the time into one pass of the pattern and
 * walks the steps to the one that covers it.
 */
#include "platform/android/AndroidVibration.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int64_t AndroidVibration::PatternMilliseconds() const {
    int64_t total = 0;
    for (int64_t t : timings) total += std::max<int64_t>(t, 0);
    return total;
}

double AndroidVibration::EndTime() const {
    if (repeat >= 0) return stopTime;
    return std::min(stopTime, startTime + static_cast<double>(PatternMilliseconds()) / 1000.0);
}

float AndroidVibration::StrengthAt(double time) const {
    if (time < startTime || time >= EndTime() || timings.empty()) return 0.0f;
    double offset = (time - startTime) * 1000.0;
    const double total = static_cast<double>(PatternMilliseconds());
    if (offset >= total) {
        if (repeat < 0 || repeat >= static_cast<int>(timings.size())) return 0.0f;
        double loopStart = 0.0;
        for (int i = 0; i < repeat; ++i) loopStart += static_cast<double>(std::max<int64_t>(timings[i], 0));
        const double loop = total - loopStart;
        if (loop <= 0.0) return 0.0f;  // a loop of empty steps plays nothing
        // With steps 100, 50, 200 and repeat 1 the loop is the last 250 ms: offset 400 becomes 100
        // + 300 mod 250 = 150, the start of step 2.
        offset = loopStart + std::fmod(offset - loopStart, loop);
    }
    double stepEnd = 0.0;
    for (size_t i = 0; i < timings.size(); ++i) {
        stepEnd += static_cast<double>(std::max<int64_t>(timings[i], 0));
        if (offset < stepEnd) {
            const int amplitude = i < amplitudes.size() ? amplitudes[i] : 0;
            // The default strength is taken as full: that is how a motor without amplitude
            // control plays every step.
            return amplitude < 0 ? 1.0f : static_cast<float>(amplitude) / 255.0f;
        }
    }
    return 0.0f;
}

}  // namespace Engine
