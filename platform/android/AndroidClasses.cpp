// The Java classes the simulated Android device answers for, one function each.
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/android/AndroidDeviceDefs.h"

namespace Engine {

namespace {

constexpr int kVibrationEffectLevel = 26;  // VibrationEffect and amplitude control arrived here
constexpr const char* kEffect = "android.os.VibrationEffect";
constexpr const char* kVersion = "android.os.Build$VERSION";
constexpr const char* kSettingsSystem = "android.provider.Settings$System";
constexpr const char* kAutoRotate = "accelerometer_rotation";

using T = AndroidJavaType;
// Shorthands for the signature tables below: P describes a type that needs no class name, Obj an
// object of the named class.
JavaParam P(AndroidJavaType type) { return {type, {}}; }
JavaParam Obj(const char* className) { return {AndroidJavaType::Object, className}; }

// Ends the Java call with an exception, so the validators can use it as a guard: code after a
// failed check does not run.
[[noreturn]] void IllegalArgument(const std::string& message) {
    ThrowJava("java.lang.IllegalArgumentException", message);
}

template <class T>
std::string ListText(const std::vector<T>& items) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + std::to_string(items[i]);
    return text + "]";
}

/// A vibration effect: a pattern of steps, as Android builds it.
class EffectInstance : public AndroidJavaInstance {
public:
    // Checks nothing itself: callers validate first. A one-shot must bring one timing and one
    // amplitude, since Describe reads element 0 of both.
    EffectInstance(int id, std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat,
                   bool oneShot)
        : AndroidJavaInstance(kEffect, id),
          timings(std::move(timings)),
          amplitudes(std::move(amplitudes)),
          repeat(repeat),
          oneShot(oneShot) {}

    // A one-shot of 50 ms at amplitude 80 reads "OneShot{mDuration=50, mAmplitude=80}"; other
    // effects list all their steps.
    std::string Describe() const override {
        if (oneShot)
            return "OneShot{mDuration=" + std::to_string(timings[0]) +
                   ", mAmplitude=" + std::to_string(amplitudes[0]) + "}";
        return "Waveform{mTimings=" + ListText(timings) + ", mAmplitudes=" + ListText(amplitudes) +
               ", mRepeat=" + std::to_string(repeat) + "}";
    }

    // Parallel to amplitudes: step i lasts timings[i] milliseconds at amplitudes[i], so both must
    // keep the same length.
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
    // -1 plays the pattern once; otherwise the index of the step from which it repeats.
    int repeat;
    // Chooses the form of Describe and nothing else; playback works from the steps and repeat
    // alone.
    bool oneShot;
};

// Amplitude -1 stands for DEFAULT_AMPLITUDE and passes. 0 is refused here although a waveform
// accepts it, because there it marks a silent step, while a one-shot has no other step. A bad
// duration is reported before a bad amplitude.
void ValidateOneShot(int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0)
        IllegalArgument("duration must be positive (duration=" + std::to_string(milliseconds) + ")");
    if (amplitude < -1 || amplitude == 0 || amplitude > 255)
        IllegalArgument(
            "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive (amplitude=" +
            std::to_string(amplitude) + ")");
}

void ValidateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat) {
    // Comes first, so the checks below can treat the two arrays as pairs. The first check that
    // fails decides the message, so their order is visible to the caller.
    if (timings.size() != amplitudes.size())
        IllegalArgument("timing and amplitude arrays must be of equal length (timings.length=" +
                        std::to_string(timings.size()) +
                        ", amplitudes.length=" + std::to_string(amplitudes.size()) + ")");
    if (std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t < 0; }))
        IllegalArgument("timings must all be >= 0 (timings=" + ListText(timings) + ")");
    // Also catches empty arrays: all_of is true for no elements, so a waveform without steps is
    // refused here.
    if (std::all_of(timings.begin(), timings.end(), [](int64_t t) { return t == 0; }))
        IllegalArgument("at least one timing must be non-zero (timings=" + ListText(timings) + ")");
    // Unlike in ValidateOneShot, 0 is valid: it is the amplitude of an off step.
    if (std::any_of(amplitudes.begin(), amplitudes.end(), [](int a) { return a < -1 || a > 255; }))
        IllegalArgument("amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255 (amplitudes=" +
                        ListText(amplitudes) + ")");
    // With three timings, -1 to 2 are accepted and 3 is refused. The cast keeps the comparison
    // signed; against the unsigned size, -1 would turn into a huge number and be refused.
    if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
        IllegalArgument("repeat index must be within the bounds of the timings array (timings.length=" +
                        std::to_string(timings.size()) + ", index=" + std::to_string(repeat) + ")");
}

/// The amplitudes of an on/off pattern: steps alternate off and on, starting with off.
std::vector<int> OnOffAmplitudes(size_t steps) {
    std::vector<int> amplitudes(steps, 0);
    // Starts at 1 because step 0 is the initial pause. Four steps give {0, default, 0, default};
    // an empty pattern gives an empty list and a single step stays off.
    for (size_t i = 1; i < steps; i += 2) amplitudes[i] = kDefaultAmplitude;
    return amplitudes;
}

// Turns a null array into the Java exception before its contents are asked for. The result is a
// reference, so handlers that need the steps beyond the call must copy them.
const std::vector<int64_t>& RequireArray(const AndroidJavaValue& value, const char* what) {
    if (value.IsNull()) ThrowJava("java.lang.NullPointerException", std::string(what) + " must not be null");
    return value.AsLongArray();
}

}  // namespace

// Expects steps that have already been validated. EffectInstance is local to this file, so the
// effect leaves as its base type and vibrate casts it back.
std::shared_ptr<AndroidJavaInstance> AndroidDevice::MakeEffect(std::vector<int64_t> timings,
                                                               std::vector<int> amplitudes, int repeat,
                                                               bool oneShot) {
    return std::make_shared<EffectInstance>(NextId(), std::move(timings), std::move(amplitudes), repeat,
                                            oneShot);
}

// Appends to classes_, so a second call would enter each class twice. The handlers capture this
// device and read its state when they run, so the device must stay at the same address as long as
// the table is in use.
void AndroidDevice::DefineClasses() {
    classes_.push_back(PlayerClass());
    classes_.push_back(VersionClass());
    classes_.push_back(ActivityClass());
    // Has no members: its object serves as the first argument of the getInt methods in
    // SettingsClass.
    classes_.push_back({kResolver, 1, {}, {}});
    classes_.push_back(VibratorClass());
    classes_.push_back(EffectClass());
    classes_.push_back(SettingsClass());
}

// The entry point for game code: currentActivity leads to the activity, and from there
// getSystemService and getContentResolver lead to the other objects. The lambda reads activity_ at
// each access instead of fixing it when the table is built.
AndroidDevice::ClassDef AndroidDevice::PlayerClass() {
    ClassDef player{kPlayerClass, 1, {}, {}};
    player.fields.push_back(
        {"currentActivity", true, Obj(kActivity), {}, [this] { return AndroidJavaValue(activity_); }});
    return player;
}

AndroidDevice::ClassDef AndroidDevice::VersionClass() {
    ClassDef version{kVersion, 1, {}, {}};
    // Two lambdas, one telling whether the field is exposed and one giving its value. Both look at
    // settings_ when called, so neither is frozen at the time the table is built.
    version.fields.push_back({"SDK_INT", true, P(T::Int), [this] { return settings_.exposesSdkInt; },
                              [this] { return AndroidJavaValue(settings_.sdkInt); }});
    return version;
}

AndroidDevice::ClassDef AndroidDevice::ActivityClass() {
    ClassDef activity{kActivity, 1, {}, {}};
    // Declared to return any object, as the type depends on the service name; the caller gets the
    // vibrator or null.
    activity.methods.push_back({"getSystemService",
                                false,
                                {P(T::String)},
                                Obj(kAnyObject),
                                1,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                    // A null name is an error, while an unknown name is answered
                                    // with null below; the check must come before the name is read
                                    // as a string.
                                    if (args[0].IsNull())
                                        ThrowJava("java.lang.NullPointerException", "name must not be null");
                                    // Android answers null for a service it does not know.
                                    if (args[0].AsString() == "vibrator") return AndroidJavaValue(vibrator_);
                                    return AndroidJavaValue();
                                }});
    activity.methods.push_back({"getContentResolver",
                                false,
                                {},
                                Obj(kResolver),
                                1,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs&) {
                                    return AndroidJavaValue(contentResolver_);
                                }});
    return activity;
}

// Defines three vibrate overloads that differ in their parameter types: a duration, an on/off
// pattern and a ready effect. Each brings its input to the same form of timings, amplitudes and
// repeat and hands it to Play.
AndroidDevice::ClassDef AndroidDevice::VibratorClass() {
    ClassDef vibrator{kVibrator, 1, {}, {}};
    vibrator.methods.push_back(
        {"hasVibrator", false, {}, P(T::Boolean), 1, [this](AndroidJavaInstance*, const AndroidJavaArgs&) {
             return AndroidJavaValue(settings_.hasVibrator);
         }});
    // Present from level 26, the level at which the effect class and the vibrate overload taking
    // an effect also appear.
    vibrator.methods.push_back({"hasAmplitudeControl",
                                false,
                                {},
                                P(T::Boolean),
                                kVibrationEffectLevel,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs&) {
                                    // Both settings must be true: a device set to have amplitude
                                    // control but no vibrator answers false.
                                    return AndroidJavaValue(settings_.hasVibrator &&
                                                            settings_.hasAmplitudeControl);
                                }});
    vibrator.methods.push_back({"vibrate",
                                false,
                                {P(T::Long)},
                                P(T::Void),
                                1,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                    const int64_t milliseconds = args[0].AsLong();
                                    // From level 26 the old call goes through a one-shot effect.
                                    if (settings_.sdkInt >= kVibrationEffectLevel)
                                        ValidateOneShot(milliseconds, kDefaultAmplitude);
                                    // Below level 26 a duration of 0 or less ends here quietly,
                                    // playing nothing. From level 26 the validation above has
                                    // already thrown for it. A valid duration becomes a single
                                    // step with no repeat.
                                    if (milliseconds > 0) Play({milliseconds}, {kDefaultAmplitude}, -1);
                                    return AndroidJavaValue();
                                }});
    vibrator.methods.push_back(
        {"vibrate",
         false,
         {P(T::LongArray), P(T::Int)},
         P(T::Void),
         1,
         [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
             const std::vector<int64_t>& pattern = RequireArray(args[0], "pattern");
             const int repeat = args[1].AsInt();
             // Checked at every level and with its own exception type, before ValidateWaveform
             // could report the same index as an illegal argument. For a pattern of four steps the
             // valid range is -1 to 3. An empty pattern passes with -1.
             if (repeat < -1 || repeat >= static_cast<int>(pattern.size()))
                 ThrowJava("java.lang.ArrayIndexOutOfBoundsException",
                           "length=" + std::to_string(pattern.size()) + "; index=" + std::to_string(repeat));
             // Built from the pattern's own size, so the length check in ValidateWaveform cannot
             // fail here.
             std::vector<int> amplitudes = OnOffAmplitudes(pattern.size());
             // From level 26 a negative timing or a pattern without any positive time throws.
             // Older levels skip this check, and the lines below deal with such input quietly.
             if (settings_.sdkInt >= kVibrationEffectLevel) ValidateWaveform(pattern, amplitudes, repeat);
             // A copy, because the pattern belongs to the caller's argument and the clamping below
             // changes the values.
             std::vector<int64_t> timings = pattern;
             // Matters below level 26: {-5, 100} becomes {0, 100}, so the first pause vanishes and
             // the 100 ms step keeps its place as an on step.
             for (int64_t& t : timings) t = std::max<int64_t>(t, 0);
             // An empty or all-zero pattern from an older level never reaches Play.
             if (std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t > 0; }))
                 Play(std::move(timings), std::move(amplitudes), repeat);
             return AndroidJavaValue();
         }});
    vibrator.methods.push_back({"vibrate",
                                false,
                                {Obj(kEffect)},
                                P(T::Void),
                                kVibrationEffectLevel,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                    // Android logs a null effect and plays nothing.
                                    if (args[0].IsNull()) return AndroidJavaValue();
                                    // The argument arrives as a general Java instance. The cast
                                    // yields null for an object that is not an EffectInstance,
                                    // which is then refused before its steps are read.
                                    const auto* effect =
                                        dynamic_cast<const EffectInstance*>(args[0].AsInstance().get());
                                    if (!effect)
                                        IllegalArgument("not an effect made by android.os.VibrationEffect");
                                    // No validation here: createOneShot and createWaveform do it
                                    // before they make the effect. The effect is const and its
                                    // arrays are not moved out, so the same one can be played
                                    // again.
                                    Play(effect->timings, effect->amplitudes, effect->repeat);
                                    return AndroidJavaValue();
                                }});
    vibrator.methods.push_back(
        {"cancel", false, {}, P(T::Void), 1, [this](AndroidJavaInstance*, const AndroidJavaArgs&) {
             StopCurrent();
             return AndroidJavaValue();
         }});
    return vibrator;
}

// The whole class exists from level 26. Its factory methods are static and share one order: read
// the arguments, validate them, then call MakeEffect, so a refused call creates no instance and
// uses up no id.
AndroidDevice::ClassDef AndroidDevice::EffectClass() {
    ClassDef effect{kEffect, kVibrationEffectLevel, {}, {}};
    effect.fields.push_back(
        {"DEFAULT_AMPLITUDE", true, P(T::Int), {}, [] { return AndroidJavaValue(kDefaultAmplitude); }});
    effect.methods.push_back({"createOneShot",
                              true,
                              {P(T::Long), P(T::Int)},
                              Obj(kEffect),
                              kVibrationEffectLevel,
                              [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                  const int64_t milliseconds = args[0].AsLong();
                                  const int amplitude = args[1].AsInt();
                                  ValidateOneShot(milliseconds, amplitude);
                                  // Stored as a waveform of one step without repeat, which lets
                                  // vibrate treat both kinds alike: createOneShot(50, 80) becomes
                                  // timings {50}, amplitudes {80}, repeat -1.
                                  return AndroidJavaValue(MakeEffect({milliseconds}, {amplitude}, -1, true));
                              }});
    // The form without amplitudes. Its timings alternate off and on: {0, 200, 100, 200} starts at
    // once, vibrates for 200 ms, pauses for 100 and vibrates for 200 again.
    effect.methods.push_back({"createWaveform",
                              true,
                              {P(T::LongArray), P(T::Int)},
                              Obj(kEffect),
                              kVibrationEffectLevel,
                              [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                  const std::vector<int64_t>& timings = RequireArray(args[0], "timings");
                                  std::vector<int> amplitudes = OnOffAmplitudes(timings.size());
                                  ValidateWaveform(timings, amplitudes, args[1].AsInt());
                                  return AndroidJavaValue(
                                      MakeEffect(timings, std::move(amplitudes), args[1].AsInt(), false));
                              }});
    effect.methods.push_back(
        {"createWaveform",
         true,
         {P(T::LongArray), P(T::IntArray), P(T::Int)},
         Obj(kEffect),
         kVibrationEffectLevel,
         [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
             const std::vector<int64_t>& timings = RequireArray(args[0], "timings");
             // Checked here because RequireArray reads arrays of long, and amplitudes are an array
             // of int. Null timings are reported first when both are null.
             if (args[1].IsNull()) ThrowJava("java.lang.NullPointerException", "amplitudes must not be null");
             const std::vector<int>& amplitudes = args[1].AsIntArray();
             // Both arrays come from the caller here, so this is the overload where the length
             // check can fail: three timings with two amplitudes are refused.
             ValidateWaveform(timings, amplitudes, args[2].AsInt());
             // The effect receives copies of both arrays, since the references point into the
             // call's arguments.
             return AndroidJavaValue(MakeEffect(timings, amplitudes, args[2].AsInt(), false));
         }});
    return effect;
}

// Both getInt overloads look the name up through readSetting and differ in what a missing setting
// means: an exception without a default, the default with one.
AndroidDevice::ClassDef AndroidDevice::SettingsClass() {
    ClassDef settings{kSettingsSystem, 1, {}, {}};
    // The handlers below capture this lambda by value, because the local variable is gone once
    // SettingsClass returns while the handlers live on in the class table.
    const auto readSetting = [this](const AndroidJavaArgs& args) -> std::optional<int> {
        // Applies to both overloads, so a default value does not cover a null resolver or name.
        if (args[0].IsNull() || args[1].IsNull())
            ThrowJava("java.lang.NullPointerException", "content resolver and name must not be null");
        // The one setting the device knows. The optional keeps a stored 0 apart from a setting
        // that does not exist, which a plain int could not do.
        if (args[1].AsString() == kAutoRotate) return settings_.accelerometerRotation;
        return std::nullopt;
    };
    settings.methods.push_back({"getInt",
                                true,
                                {Obj(kResolver), P(T::String)},
                                P(T::Int),
                                1,
                                [readSetting](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                    const std::optional<int> value = readSetting(args);
                                    // The exception carries the requested name as its message, so
                                    // the caller can see which setting was missing.
                                    if (!value)
                                        ThrowJava("android.provider.Settings$SettingNotFoundException",
                                                  args[1].AsString());
                                    return AndroidJavaValue(*value);
                                }});
    settings.methods.push_back({"getInt",
                                true,
                                {Obj(kResolver), P(T::String), P(T::Int)},
                                P(T::Int),
                                1,
                                [readSetting](AndroidJavaInstance*, const AndroidJavaArgs& args) {
                                    // With a default of 7, "accelerometer_rotation" still gives
                                    // the device's value, even when that is 0, and any other name
                                    // gives 7.
                                    return AndroidJavaValue(readSetting(args).value_or(args[2].AsInt()));
                                }});
    return settings;
}

}  // namespace Engine
