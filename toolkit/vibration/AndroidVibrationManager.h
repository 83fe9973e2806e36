#pragma once
// AndroidVibrationManager: static bridge to the Android vibrator service. On first use on an
// Android device it takes the current activity from the engine's player class and the
// activity's "vibrator" service, and keeps both for the rest of the run (each Engine::Runtime
// has its own phone and its own handles); the API level, default amplitude and the vibrator's
// answers are read once per run and cached. From level 26 a
// vibration is played as a VibrationEffect; below, through the older vibrate calls, where the
// strength cannot be chosen.
//
// Off Android (desktop, iOS) every operation does nothing: queries answer as a phone without a
// vibrator (false, level -1), IsSupport stays true. Java-side errors other than a failed level
// read reach the caller as Engine::AndroidJavaException.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/android/AndroidJavaValue.h"

namespace Engine {
class AndroidJavaClass;
}

namespace Vantu::Toolkit {

class AndroidVibrationManager {
public:
    /// One-shot at the device's default amplitude (level 26 and up), else the older call.
    static void CreateOneShot(int64_t milliseconds);
    /// One-shot of a strength 1..255 or -1 (default); below level 26 the strength is ignored.
    static void CreateOneShot(int64_t milliseconds, int amplitude);
    /// Pattern of alternating off / on steps starting with off; repeat is the step to loop back
    /// to, -1 for none.
    static void CreateWaveform(const std::vector<int64_t>& timings, int repeat);
    /// Pattern with a strength per step (0: off); below level 26 the strengths are ignored and
    /// the steps alternate off / on.
    static void CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                               int repeat);
    /// Calls the static factory function of android.os.VibrationEffect with args, then plays the
    /// effect it returns.
    static void CreateVibrationEffect(const std::string& function, const Engine::AndroidJavaArgs& args);
    /// The vibrator's vibrate(long).
    static void OldVibrate(int64_t milliseconds);
    /// The vibrator's vibrate(long[], int).
    static void OldVibrate(const std::vector<int64_t>& pattern, int repeat);
    /// Whether the phone has a vibrator (asked once).
    [[nodiscard]] static bool HasVibrator();
    /// Whether the vibrator plays chosen strengths: false below level 26, else asked once.
    [[nodiscard]] static bool HasAmplituideControl();
    /// Stops the running vibration.
    static void Cancel();
    /// The API level, read once; -1 when it cannot be read.
    static int getSDKInt();
    /// VibrationEffect.DEFAULT_AMPLITUDE, read once.
    static int GetDefaultAmplitude();
    /// The android.os.VibrationEffect class, looked up on first need; nullptr off Android.
    static const Engine::AndroidJavaClass* GetVibrationEffectClass();
    /// Always true: every Android phone takes these calls (one without a motor ignores them).
    [[nodiscard]] static bool IsSupport() { return true; }

    /// Forgets the current run's handles and cached values so that the next use starts over (a
    /// reset substitute device); nothing to forget without a run.
    static void Reset();
};

}  // namespace Vantu::Toolkit
