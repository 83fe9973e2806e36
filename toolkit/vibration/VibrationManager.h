#pragma once
// VibrationManager: the one entry point for haptic feedback. A request is SMALL, MEDIUM or BIG;
// it plays unless a vibration of the same or a stronger type was accepted less than MinDelay
// seconds of game time ago, so a stronger request always plays at once while a burst of weak
// ones is thinned out. A played request becomes an Android one-shot of the type's length and
// strength; when the phone refuses it (an error from the Android side), a warning is logged and
// the caller goes on as if it had played. All state is static and shared by the whole game;
// the component lets a scene carry it and sets the log switch from the scene's data when it
// wakes ({"type": "VibrationManager", "fields": {"LogEnabled": false}}): a line per hit is
// traffic a player does not need.

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace Vantu::Toolkit {

class VibrationManager : public Engine::Component {
public:
    /// Greater is stronger and takes priority.
    enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };

    /// Haptics on; set by the application settings.
    static inline bool Enabled = true;
    /// Seconds after an accepted vibration during which weaker or equal requests are dropped.
    static inline float MinDelay = 0.1f;
    /// Lengths in milliseconds and strengths (1..255, or -1 for the device's default).
    static inline int64_t AndroidSmallLen = 25;
    static inline int AndroidSmallAmplitude = 64;
    static inline int64_t AndroidMediumLen = 100;
    static inline int AndroidMediumAmplitude = 128;
    static inline int64_t AndroidBigLen = 300;
    static inline int AndroidBigAmplitude = -1;
    /// Write the "Vibrate ..." and "Vibration ..." log lines.
    static inline bool LogEnabled = true;

    /// Game time of the last accepted vibration; -1 before any, so the first always plays.
    static inline float lastVibrationFrameTime = -1.0f;
    /// Type of the last accepted vibration.
    static inline VibrationType lastVibrationType = VibrationType::SMALL;

    /// Plays or drops a request by the delay and priority rule, and logs the outcome. Never
    /// throws: a phone that fails to vibrate is logged as a warning.
    static void Vibrate(VibrationType type);

    /// "SMALL", "MEDIUM", "BIG"; the number for any other value.
    static std::string TypeName(VibrationType type);

    /// Puts every static setting and the last-vibration state back to their initial values
    /// (tests; a new game session).
    static void ResetState();

    /// The value this scene's data gives LogEnabled once the component wakes.
    bool logEnabled = true;

    template <class V>
    static void Fields(V& v) {
        v("LogEnabled", &VibrationManager::logEnabled);
    }

protected:
    void Awake() override { LogEnabled = logEnabled; }
};

}  // namespace Vantu::Toolkit
