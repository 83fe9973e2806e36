/*
 * Drives the phone's vibrator through Java calls, choosing between the effect interface and the
 * older direct calls by the system's API level. The public calls first check for Android and
 * otherwise do nothing or return false, -1 or null. Past that check, Get supplies the Java
 * handles, made on first use and held by the current run, so a run must exist. Answers that do not
 * change on a device are cached beside the handles, and Reset drops them all together.
 */
#include "toolkit/vibration/AndroidVibrationManager.h"

#include <memory>
#include <optional>

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/android/DeviceKind.h"
#include "platform/scene/Runtime.h"

namespace Vantu::Toolkit {

namespace {

// The API level that introduced android.os.VibrationEffect; below it the class cannot be looked
// up.
constexpr int kVibrationEffectLevel = 26;

// The optional members start empty, meaning not asked yet, and are filled by the getters below.
// This keeps a cached false or -1 distinct from a missing answer.
struct State {
    Engine::AndroidJavaObject activity;
    Engine::AndroidJavaObject vibrator;
    std::optional<Engine::AndroidJavaClass> vibrationEffectClass;
    std::optional<int> defaultAmplitude;
    std::optional<bool> hasVibrator;
    std::optional<bool> hasAmplitudeControl;
    std::optional<int> sdkInt;
};

// The handles reach the run's substitute phone, so they belong to the run too.
struct RunState : Engine::RunService {
    std::unique_ptr<State> state;
};

std::unique_ptr<State>& StateSlot() {
    return Engine::Runtime::RequireCurrent("The Android vibration manager").Slot<RunState>().state;
}

bool OnAndroid() { return Engine::CurrentDeviceKind() == Engine::DeviceKind::Android; }

/// The state, made on first use (Android only).
State& Get() {
    std::unique_ptr<State>& slot = StateSlot();
    if (!slot) {
        auto state = std::make_unique<State>();
        // The player class is needed only to reach the current activity, which in turn hands out
        // the vibrator service.
        const Engine::AndroidJavaClass player(Engine::AndroidDevice::kPlayerClass);
        state->activity = player.GetStatic<Engine::AndroidJavaObject>("currentActivity");
        state->vibrator = state->activity.Call<Engine::AndroidJavaObject>("getSystemService", "vibrator");
        slot = std::move(state);  // kept only once both handles are in hand, so a failure retries
    }
    return *slot;
}

// An unreadable level is reported as -1, which counts as below 26 and so selects the older calls.
bool BelowEffects() { return AndroidVibrationManager::getSDKInt() < kVibrationEffectLevel; }

}  // namespace

// The level is checked before the default amplitude is fetched, because that constant lives on the
// effect class, which older systems lack.
void AndroidVibrationManager::CreateOneShot(int64_t milliseconds) {
    if (!OnAndroid()) return;
    if (BelowEffects())
        OldVibrate(milliseconds);
    else
        CreateOneShot(milliseconds, GetDefaultAmplitude());
}

// The older call takes no strength, so below level 26 the amplitude is dropped and only the
// duration counts.
void AndroidVibrationManager::CreateOneShot(int64_t milliseconds, int amplitude) {
    if (!OnAndroid()) return;
    if (BelowEffects())
        OldVibrate(milliseconds);
    else
        CreateVibrationEffect("createOneShot",
                              {Engine::AndroidJavaValue(milliseconds), Engine::AndroidJavaValue(amplitude)});
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings, int repeat) {
    if (!OnAndroid()) return;
    if (BelowEffects())
        OldVibrate(timings, repeat);
    else
        CreateVibrationEffect("createWaveform",
                              {Engine::AndroidJavaValue(timings), Engine::AndroidJavaValue(repeat)});
}

// Below level 26 the amplitudes are dropped and the timings alone are played.
void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings,
                                             const std::vector<int>& amplitudes, int repeat) {
    if (!OnAndroid()) return;
    if (BelowEffects())
        OldVibrate(timings, repeat);
    else
        CreateVibrationEffect("createWaveform",
                              {Engine::AndroidJavaValue(timings), Engine::AndroidJavaValue(amplitudes),
                               Engine::AndroidJavaValue(repeat)});
}

// Builds the effect with the named static factory method, then passes it to the vibrator. Callers
// check the level first, since the effect class is needed here. The class pointer is not null at
// this point because the Android check has already passed.
void AndroidVibrationManager::CreateVibrationEffect(const std::string& function,
                                                    const Engine::AndroidJavaArgs& args) {
    if (!OnAndroid()) return;
    State& state = Get();
    const Engine::AndroidJavaObject effect =
        GetVibrationEffectClass()->CallStatic<Engine::AndroidJavaObject>(function, args);
    state.vibrator.Call("vibrate", effect);
}

void AndroidVibrationManager::OldVibrate(int64_t milliseconds) {
    if (!OnAndroid()) return;
    Get().vibrator.Call("vibrate", milliseconds);
}

void AndroidVibrationManager::OldVibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (!OnAndroid()) return;
    Get().vibrator.Call("vibrate", pattern, repeat);
}

bool AndroidVibrationManager::HasVibrator() {
    if (!OnAndroid()) return false;
    State& state = Get();
    // Asked once per state; later calls return the stored answer until Reset.
    if (!state.hasVibrator) state.hasVibrator = state.vibrator.Call<bool>("hasVibrator");
    return *state.hasVibrator;
}

bool AndroidVibrationManager::HasAmplituideControl() {
    if (!OnAndroid()) return false;
    State& state = Get();
    // The order matters: below level 26 the vibrator has no such method, so the short circuit
    // stores false without calling it.
    if (!state.hasAmplitudeControl)
        state.hasAmplitudeControl = !BelowEffects() && state.vibrator.Call<bool>("hasAmplitudeControl");
    return *state.hasAmplitudeControl;
}

void AndroidVibrationManager::Cancel() {
    if (!OnAndroid()) return;
    Get().vibrator.Call("cancel");
}

int AndroidVibrationManager::getSDKInt() {
    if (!OnAndroid()) return -1;
    State& state = Get();
    if (!state.sdkInt) {
        try {
            // The class handle lives only for this read.
            state.sdkInt = Engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
        } catch (const Engine::AndroidJavaException&) {
            // The failure is cached as well, so the older calls stay in use until Reset instead of
            // the read being tried again.
            state.sdkInt = -1;
        }
    }
    return *state.sdkInt;
}

// Needs the effect class on Android, so it is meant for level 26 and up; elsewhere it returns -1
// without touching the state.
int AndroidVibrationManager::GetDefaultAmplitude() {
    if (!OnAndroid()) return -1;
    State& state = Get();
    if (!state.defaultAmplitude)
        state.defaultAmplitude = GetVibrationEffectClass()->GetStatic<int>("DEFAULT_AMPLITUDE");
    return *state.defaultAmplitude;
}

// The pointer leads into the run's state and is valid only until Reset or the end of the run, so
// it should not be kept.
const Engine::AndroidJavaClass* AndroidVibrationManager::GetVibrationEffectClass() {
    if (!OnAndroid()) return nullptr;
    State& state = Get();
    if (!state.vibrationEffectClass) state.vibrationEffectClass.emplace("android.os.VibrationEffect");
    return &*state.vibrationEffectClass;
}

// Looks the slot up without creating it, and does nothing when there is no run. The next call that
// needs the handles builds them afresh; references obtained from Get earlier are no longer valid.
void AndroidVibrationManager::Reset() {
    if (Engine::Runtime* run = Engine::Runtime::Current())
        if (RunState* kept = run->FindSlot<RunState>()) kept->state.reset();
}

}  // namespace Vantu::Toolkit
