#include "toolkit/vibration/VibrationManager.h"

#include <cstdio>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Time.h"
#include "toolkit/vibration/AndroidVibrationManager.h"

namespace Vantu::Toolkit {

namespace {

// Game time is a float sum of frame deltas: two requests meant to be exactly MinDelay apart
// can come out a few ulps short of it. A tenth of a millisecond is far below any frame.
constexpr float kDelayTolerance = 1e-4f;

std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(seconds));
    return text;
}

}  // namespace

std::string VibrationManager::TypeName(VibrationType type) {
    switch (type) {
        case VibrationType::SMALL:
            return "SMALL";
        case VibrationType::MEDIUM:
            return "MEDIUM";
        case VibrationType::BIG:
            return "BIG";
    }
    return std::to_string(static_cast<int>(type));
}

void VibrationManager::Vibrate(VibrationType type) {
    if (!Enabled) {
        if (LogEnabled) Engine::Log::Info("Vibration disabled");
        return;
    }
    const float now = Engine::Time::GameTime();
    const float elapsed = now - lastVibrationFrameTime;
    if (MinDelay > elapsed + kDelayTolerance && lastVibrationType >= type) {
        if (LogEnabled)
            Engine::Log::Info("Vibration ignored (lower or equal type " + TypeName(type) + " / " +
                              TypeName(lastVibrationType) + " and delay not done " + SecondsText(elapsed) +
                              ") ");
        return;
    }
    lastVibrationFrameTime = now;
    lastVibrationType = type;
    int64_t length = 0;
    int amplitude = -1;
    switch (type) {
        case VibrationType::SMALL:
            length = AndroidSmallLen;
            amplitude = AndroidSmallAmplitude;
            break;
        case VibrationType::MEDIUM:
            length = AndroidMediumLen;
            amplitude = AndroidMediumAmplitude;
            break;
        case VibrationType::BIG:
            length = AndroidBigLen;
            amplitude = AndroidBigAmplitude;
            break;
    }
    // A value outside the three types has nothing to play; Android would refuse a zero-length
    // one-shot with an exception.
    try {
        if (length > 0) AndroidVibrationManager::CreateOneShot(length, amplitude);
    } catch (const std::exception& e) {
        // Callers vibrate in the middle of a hit or a death: a phone that refuses must not stop
        // them halfway. The request still counts as accepted for the delay rule; the warning is
        // written whatever LogEnabled says, as it reports a fault rather than traffic.
        Engine::Log::Warning("Vibration " + TypeName(type) + " failed: " + e.what());
        return;
    }
    if (LogEnabled) Engine::Log::Info("Vibrate " + TypeName(type));
}

void VibrationManager::ResetState() {
    Enabled = true;
    MinDelay = 0.1f;
    AndroidSmallLen = 25;
    AndroidSmallAmplitude = 64;
    AndroidMediumLen = 100;
    AndroidMediumAmplitude = 128;
    AndroidBigLen = 300;
    AndroidBigAmplitude = -1;
    LogEnabled = true;
    lastVibrationFrameTime = -1.0f;
    lastVibrationType = VibrationType::SMALL;
}

}  // namespace Vantu::Toolkit
