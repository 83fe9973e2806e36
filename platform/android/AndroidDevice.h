#pragma once
// AndroidDevice: the in-process substitute for the Android side of the bridge. It answers as an
// Android device of a chosen API level does for the classes the game reaches:
//   - the engine's player class (kPlayerClass) and its static field "currentActivity";
//   - android.app.Activity: getSystemService(String) ("vibrator"; other names give null),
//     getContentResolver();
//   - android.os.Build$VERSION: static int SDK_INT;
//   - android.os.Vibrator: hasVibrator(), hasAmplitudeControl() (level 26 and up),
//     vibrate(long), vibrate(long[], int), vibrate(VibrationEffect) (26 and up), cancel();
//   - android.os.VibrationEffect (26 and up): DEFAULT_AMPLITUDE, createOneShot(long, int),
//     createWaveform(long[], int), createWaveform(long[], int[], int), with Android's argument
//     checks (IllegalArgumentException);
//   - android.provider.Settings$System: getInt(ContentResolver, String) and
//     getInt(ContentResolver, String, int) for "accelerometer_rotation".
// Anything else throws java.lang.ClassNotFoundException, NoSuchMethodError or NoSuchFieldError.
// Signatures match exactly (an int is not a long). Every call is recorded, and every vibration
// the motor plays is kept in a short history.
//
// Each run (Engine::Runtime) has its own device, the phone under that game: a new run starts with
// a fresh one, with no calls and no vibrations.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AndroidJavaValue.h"
#include "platform/android/AndroidVibration.h"

namespace Engine {

/// What the substitute device is.
struct AndroidDeviceSettings {
    int sdkInt = 34;                  ///< API level [>= 1]; VibrationEffect exists from 26
    bool hasVibrator = true;          ///< the phone has a vibration motor
    bool hasAmplitudeControl = true;  ///< the motor plays strengths 1..255 (else only on / off)
    /// The system "accelerometer_rotation" setting (1: auto-rotate on); empty when never set,
    /// which makes Settings$System.getInt throw Settings$SettingNotFoundException.
    std::optional<int> accelerometerRotation = 1;
    /// False to make reading Build$VERSION.SDK_INT fail (NoSuchFieldError), as a broken build
    /// of the system would.
    bool exposesSdkInt = true;
};

enum class AndroidCallKind { StaticMethod, StaticField, Method, Field };

/// One call that reached the device.
struct AndroidCall {
    AndroidCallKind kind = AndroidCallKind::StaticMethod;
    std::string className;
    std::string member;
    AndroidJavaArgs args;

    /// "Class.method(args)", "Class.FIELD", "Class#method(args)" or "Class#field".
    std::string ToString() const;
};

class AndroidDevice {
public:
    /// The engine's Android player class, holding the running activity.
    static constexpr const char* kPlayerClass = "org.skirmish.engine.EnginePlayer";
    /// How many vibrations the history keeps (the oldest go first).
    static constexpr size_t kVibrationHistory = 32;

    /// The device of the current run, made on first use. Throws std::logic_error when no run
    /// exists.
    static AndroidDevice& Instance();

    AndroidDevice(const AndroidDevice&) = delete;
    AndroidDevice& operator=(const AndroidDevice&) = delete;
    ~AndroidDevice();

    /// A fresh device with these settings: new activity and services, no calls, no vibrations.
    /// Handles made before keep working but reach objects of the old device.
    void Reset(AndroidDeviceSettings settings = {});
    /// The live settings; changes apply to the next call.
    AndroidDeviceSettings& Settings() { return settings_; }
    const AndroidDeviceSettings& Settings() const { return settings_; }

    /// Every call since the last reset or ClearCalls, in order.
    const std::vector<AndroidCall>& Calls() const { return calls_; }
    /// The same calls as text (AndroidCall::ToString).
    std::vector<std::string> CallTexts() const;
    void ClearCalls() { calls_.clear(); }

    /// The latest vibrations the motor played, oldest first (at most kVibrationHistory).
    const std::deque<AndroidVibration>& RecentVibrations() const { return vibrations_; }
    /// Strength of the motor at a real time, 0..1.
    float StrengthAt(double realTime) const;

    // Bridge entry points (AndroidJavaClass, AndroidJavaObject). Each throws std::runtime_error
    // when the device kind is not Android.
    /// Throws java.lang.ClassNotFoundException when the device has no such class.
    void FindClass(std::string_view className) const;
    AndroidJavaValue CallStatic(std::string_view className, std::string_view method, AndroidJavaType result,
                                const AndroidJavaArgs& args);
    AndroidJavaValue GetStatic(std::string_view className, std::string_view field, AndroidJavaType type);
    AndroidJavaValue Call(const std::shared_ptr<AndroidJavaInstance>& self, std::string_view method,
                          AndroidJavaType result, const AndroidJavaArgs& args);
    AndroidJavaValue Get(const std::shared_ptr<AndroidJavaInstance>& self, std::string_view field,
                         AndroidJavaType type);

private:
    struct ClassDef;
    struct MethodDef;
    struct FieldDef;
    struct RunSlot;

    AndroidDevice();
    void DefineClasses();
    // One per simulated Java class that has members (ContentResolver has none).
    ClassDef PlayerClass();
    ClassDef VersionClass();
    ClassDef ActivityClass();
    ClassDef VibratorClass();
    ClassDef EffectClass();
    ClassDef SettingsClass();
    static void RequireAndroid();
    [[nodiscard]] const ClassDef* FindClassDef(std::string_view className) const;
    const ClassDef& RequireClassDef(std::string_view className) const;
    AndroidJavaValue Invoke(const ClassDef& cls, AndroidJavaInstance* self, bool isStatic,
                            std::string_view method, AndroidJavaType result, const AndroidJavaArgs& args);
    AndroidJavaValue Read(const ClassDef& cls, AndroidJavaInstance* self, bool isStatic,
                          std::string_view field, AndroidJavaType type);

    std::shared_ptr<AndroidJavaInstance> MakeEffect(std::vector<int64_t> timings, std::vector<int> amplitudes,
                                                    int repeat, bool oneShot);
    void Play(std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat);
    void StopCurrent();
    int NextId() { return nextId_++; }

    AndroidDeviceSettings settings_;
    std::vector<ClassDef> classes_;
    std::shared_ptr<AndroidJavaInstance> activity_;
    std::shared_ptr<AndroidJavaInstance> vibrator_;
    std::shared_ptr<AndroidJavaInstance> contentResolver_;
    std::vector<AndroidCall> calls_;
    std::deque<AndroidVibration> vibrations_;
    int nextId_ = 1;
};

}  // namespace Engine
