#include "platform/android/AndroidDevice.h"

#include <algorithm>
#include <stdexcept>

#include "platform/android/AndroidJavaException.h"
#include "platform/android/DeviceKind.h"
#include "platform/scene/Time.h"

namespace Engine {

namespace {

constexpr int kVibrationEffectLevel = 26;  // VibrationEffect and amplitude control arrived here
constexpr int kDefaultAmplitude = -1;
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kVibrator = "android.os.Vibrator";
constexpr const char* kEffect = "android.os.VibrationEffect";
constexpr const char* kResolver = "android.content.ContentResolver";
constexpr const char* kVersion = "android.os.Build$VERSION";
constexpr const char* kSettingsSystem = "android.provider.Settings$System";
constexpr const char* kAnyObject = "java.lang.Object";
constexpr const char* kAutoRotate = "accelerometer_rotation";

/// A parameter, result or field type; objects also name their class.
struct JavaParam {
    AndroidJavaType type = AndroidJavaType::Void;
    std::string className;
};
using T = AndroidJavaType;
JavaParam P(AndroidJavaType type) { return {type, {}}; }
JavaParam Obj(const char* className) { return {AndroidJavaType::Object, className}; }

[[noreturn]] void ThrowJava(const char* javaClass, const std::string& message) {
    throw AndroidJavaException(javaClass, message);
}
[[noreturn]] void IllegalArgument(const std::string& message) {
    ThrowJava("java.lang.IllegalArgumentException", message);
}

template <class T>
std::string ListText(const std::vector<T>& items) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + std::to_string(items[i]);
    return text + "]";
}

bool ArgFits(const JavaParam& param, const AndroidJavaValue& arg) {
    switch (param.type) {
        case AndroidJavaType::Boolean:
        case AndroidJavaType::Int:
        case AndroidJavaType::Long:
            return arg.Type() == param.type;
        case AndroidJavaType::String:
        case AndroidJavaType::LongArray:
        case AndroidJavaType::IntArray:
            return arg.IsNull() || arg.Type() == param.type;
        case AndroidJavaType::Object:
            if (arg.IsNull()) return true;
            if (arg.Type() != AndroidJavaType::Object) return false;
            return param.className == kAnyObject || arg.AsInstance()->ClassName() == param.className;
        case AndroidJavaType::Void:
            return false;
    }
    return false;
}

std::string ArgTypes(const AndroidJavaArgs& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        if (args[i].IsNull())
            text += "null";
        else if (args[i].Type() == AndroidJavaType::Object)
            text += args[i].AsInstance()->ClassName();
        else
            text += AndroidJavaTypeName(args[i].Type());
    }
    return text;
}

/// A vibration effect: a pattern of steps, as Android builds it.
class EffectInstance : public AndroidJavaInstance {
public:
    EffectInstance(int id, std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat,
                   bool oneShot)
        : AndroidJavaInstance(kEffect, id),
          timings(std::move(timings)),
          amplitudes(std::move(amplitudes)),
          repeat(repeat),
          oneShot(oneShot) {}

    std::string Describe() const override {
        if (oneShot)
            return "OneShot{mDuration=" + std::to_string(timings[0]) +
                   ", mAmplitude=" + std::to_string(amplitudes[0]) + "}";
        return "Waveform{mTimings=" + ListText(timings) + ", mAmplitudes=" + ListText(amplitudes) +
               ", mRepeat=" + std::to_string(repeat) + "}";
    }

    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
    int repeat;
    bool oneShot;
};

void ValidateOneShot(int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0)
        IllegalArgument("duration must be positive (duration=" + std::to_string(milliseconds) + ")");
    if (amplitude < -1 || amplitude == 0 || amplitude > 255)
        IllegalArgument(
            "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive (amplitude=" +
            std::to_string(amplitude) + ")");
}

void ValidateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat) {
    if (timings.size() != amplitudes.size())
        IllegalArgument("timing and amplitude arrays must be of equal length (timings.length=" +
                        std::to_string(timings.size()) +
                        ", amplitudes.length=" + std::to_string(amplitudes.size()) + ")");
    if (std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t < 0; }))
        IllegalArgument("timings must all be >= 0 (timings=" + ListText(timings) + ")");
    if (std::all_of(timings.begin(), timings.end(), [](int64_t t) { return t == 0; }))
        IllegalArgument("at least one timing must be non-zero (timings=" + ListText(timings) + ")");
    if (std::any_of(amplitudes.begin(), amplitudes.end(), [](int a) { return a < -1 || a > 255; }))
        IllegalArgument("amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255 (amplitudes=" +
                        ListText(amplitudes) + ")");
    if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
        IllegalArgument("repeat index must be within the bounds of the timings array (timings.length=" +
                        std::to_string(timings.size()) + ", index=" + std::to_string(repeat) + ")");
}

/// The amplitudes of an on/off pattern: steps alternate off and on, starting with off.
std::vector<int> OnOffAmplitudes(size_t steps) {
    std::vector<int> amplitudes(steps, 0);
    for (size_t i = 1; i < steps; i += 2) amplitudes[i] = kDefaultAmplitude;
    return amplitudes;
}

const std::vector<int64_t>& RequireArray(const AndroidJavaValue& value, const char* what) {
    if (value.IsNull()) ThrowJava("java.lang.NullPointerException", std::string(what) + " must not be null");
    return value.AsLongArray();
}

}  // namespace

struct AndroidDevice::MethodDef {
    std::string name;
    bool isStatic = false;
    std::vector<JavaParam> params;
    JavaParam result;
    int minSdk = 1;
    std::function<AndroidJavaValue(AndroidJavaInstance* self, const AndroidJavaArgs& args)> body;
};

struct AndroidDevice::FieldDef {
    std::string name;
    bool isStatic = false;
    JavaParam type;
    std::function<bool()> present;  // empty: always there
    std::function<AndroidJavaValue()> read;
};

struct AndroidDevice::ClassDef {
    std::string name;
    int minSdk = 1;
    std::vector<MethodDef> methods;
    std::vector<FieldDef> fields;
};

std::string AndroidCall::ToString() const {
    const bool isStatic = kind == AndroidCallKind::StaticMethod || kind == AndroidCallKind::StaticField;
    std::string text = className + (isStatic ? "." : "#") + member;
    if (kind == AndroidCallKind::StaticField || kind == AndroidCallKind::Field) return text;
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i].ToString();
    return text + ")";
}

AndroidDevice& AndroidDevice::Instance() {
    static AndroidDevice device;
    return device;
}

AndroidDevice::AndroidDevice() {
    DefineClasses();
    Reset();
}

AndroidDevice::~AndroidDevice() = default;

void AndroidDevice::Reset(AndroidDeviceSettings settings) {
    settings_ = settings;
    calls_.clear();
    vibrations_.clear();
    nextId_ = 1;
    activity_ = std::make_shared<AndroidJavaInstance>(kActivity, NextId());
    vibrator_ = std::make_shared<AndroidJavaInstance>(kVibrator, NextId());
    contentResolver_ = std::make_shared<AndroidJavaInstance>(kResolver, NextId());
}

std::vector<std::string> AndroidDevice::CallTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const AndroidCall& call : calls_) texts.push_back(call.ToString());
    return texts;
}

float AndroidDevice::StrengthAt(double realTime) const {
    float strength = 0.0f;
    for (const AndroidVibration& vibration : vibrations_)
        strength = std::max(strength, vibration.StrengthAt(realTime));
    return strength;
}

void AndroidDevice::RequireAndroid() {
    if (CurrentDeviceKind() != DeviceKind::Android)
        throw std::runtime_error("Android bridge used while the device kind is " +
                                 std::string(DeviceKindName(CurrentDeviceKind())) +
                                 " (it answers only when the device kind is android)");
}

const AndroidDevice::ClassDef* AndroidDevice::FindClassDef(std::string_view className) const {
    for (const ClassDef& cls : classes_)
        if (cls.name == className && settings_.sdkInt >= cls.minSdk) return &cls;
    return nullptr;
}

const AndroidDevice::ClassDef& AndroidDevice::RequireClassDef(std::string_view className) const {
    if (const ClassDef* cls = FindClassDef(className)) return *cls;
    ThrowJava("java.lang.ClassNotFoundException", "Didn't find class \"" + std::string(className) + "\"");
}

void AndroidDevice::FindClass(std::string_view className) const {
    RequireAndroid();
    RequireClassDef(className);
}

AndroidJavaValue AndroidDevice::CallStatic(std::string_view className, std::string_view method,
                                           AndroidJavaType result, const AndroidJavaArgs& args) {
    RequireAndroid();
    calls_.push_back({AndroidCallKind::StaticMethod, std::string(className), std::string(method), args});
    return Invoke(RequireClassDef(className), nullptr, true, method, result, args);
}

AndroidJavaValue AndroidDevice::GetStatic(std::string_view className, std::string_view field,
                                          AndroidJavaType type) {
    RequireAndroid();
    calls_.push_back({AndroidCallKind::StaticField, std::string(className), std::string(field), {}});
    return Read(RequireClassDef(className), nullptr, true, field, type);
}

AndroidJavaValue AndroidDevice::Call(const std::shared_ptr<AndroidJavaInstance>& self,
                                     std::string_view method, AndroidJavaType result,
                                     const AndroidJavaArgs& args) {
    RequireAndroid();
    if (!self)
        ThrowJava("java.lang.NullPointerException", "Attempt to invoke virtual method '" +
                                                        std::string(method) + "' on a null object reference");
    calls_.push_back({AndroidCallKind::Method, self->ClassName(), std::string(method), args});
    return Invoke(RequireClassDef(self->ClassName()), self.get(), false, method, result, args);
}

AndroidJavaValue AndroidDevice::Get(const std::shared_ptr<AndroidJavaInstance>& self, std::string_view field,
                                    AndroidJavaType type) {
    RequireAndroid();
    if (!self)
        ThrowJava("java.lang.NullPointerException",
                  "Attempt to read from field '" + std::string(field) + "' on a null object reference");
    calls_.push_back({AndroidCallKind::Field, self->ClassName(), std::string(field), {}});
    return Read(RequireClassDef(self->ClassName()), self.get(), false, field, type);
}

AndroidJavaValue AndroidDevice::Invoke(const ClassDef& cls, AndroidJavaInstance* self, bool isStatic,
                                       std::string_view method, AndroidJavaType result,
                                       const AndroidJavaArgs& args) {
    for (const MethodDef& def : cls.methods) {
        if (def.isStatic != isStatic || def.name != method || settings_.sdkInt < def.minSdk) continue;
        if (def.result.type != result || def.params.size() != args.size()) continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i) fits = ArgFits(def.params[i], args[i]);
        if (fits) return def.body(self, args);
    }
    ThrowJava("java.lang.NoSuchMethodError", std::string("no ") + (isStatic ? "static " : "") + "method " +
                                                 std::string(method) + "(" + ArgTypes(args) + ") returning " +
                                                 std::string(AndroidJavaTypeName(result)) + " in class " +
                                                 cls.name);
}

AndroidJavaValue AndroidDevice::Read(const ClassDef& cls, AndroidJavaInstance* /*self*/, bool isStatic,
                                     std::string_view field, AndroidJavaType type) {
    for (const FieldDef& def : cls.fields) {
        if (def.isStatic != isStatic || def.name != field || def.type.type != type) continue;
        if (def.present && !def.present()) continue;
        return def.read();
    }
    ThrowJava("java.lang.NoSuchFieldError",
              std::string("no ") + (isStatic ? "static " : "") + "field " + std::string(field) + " of type " +
                  std::string(AndroidJavaTypeName(type)) + " in class " + cls.name);
}

std::shared_ptr<AndroidJavaInstance> AndroidDevice::MakeEffect(std::vector<int64_t> timings,
                                                               std::vector<int> amplitudes, int repeat,
                                                               bool oneShot) {
    return std::make_shared<EffectInstance>(NextId(), std::move(timings), std::move(amplitudes), repeat,
                                            oneShot);
}

void AndroidDevice::StopCurrent() {
    const double now = Time::RealTimeD();
    if (!vibrations_.empty() && vibrations_.back().EndTime() > now) vibrations_.back().stopTime = now;
}

void AndroidDevice::Play(std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat) {
    if (!settings_.hasVibrator) return;  // Android accepts the request and nothing moves
    // The motor plays one pattern at a time: a new one replaces the running one.
    StopCurrent();
    if (!settings_.hasAmplitudeControl)
        for (int& amplitude : amplitudes)
            if (amplitude > 0) amplitude = kDefaultAmplitude;
    AndroidVibration vibration;
    vibration.startTime = Time::RealTimeD();
    vibration.timings = std::move(timings);
    vibration.amplitudes = std::move(amplitudes);
    vibration.repeat = repeat;
    vibrations_.push_back(std::move(vibration));
    while (vibrations_.size() > kVibrationHistory) vibrations_.pop_front();
}

void AndroidDevice::DefineClasses() {
    classes_.push_back(PlayerClass());
    classes_.push_back(VersionClass());
    classes_.push_back(ActivityClass());
    classes_.push_back({kResolver, 1, {}, {}});
    classes_.push_back(VibratorClass());
    classes_.push_back(EffectClass());
    classes_.push_back(SettingsClass());
}

AndroidDevice::ClassDef AndroidDevice::PlayerClass() {
    ClassDef player{kPlayerClass, 1, {}, {}};
    player.fields.push_back(
        {"currentActivity", true, Obj(kActivity), {}, [this] { return AndroidJavaValue(activity_); }});
    return player;
}

AndroidDevice::ClassDef AndroidDevice::VersionClass() {
    ClassDef version{kVersion, 1, {}, {}};
    version.fields.push_back({"SDK_INT", true, P(T::Int), [this] { return settings_.exposesSdkInt; },
                              [this] { return AndroidJavaValue(settings_.sdkInt); }});
    return version;
}

AndroidDevice::ClassDef AndroidDevice::ActivityClass() {
    ClassDef activity{kActivity, 1, {}, {}};
    activity.methods.push_back({"getSystemService",
                                false,
                                {P(T::String)},
                                Obj(kAnyObject),
                                1,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs& args) {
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

AndroidDevice::ClassDef AndroidDevice::VibratorClass() {
    ClassDef vibrator{kVibrator, 1, {}, {}};
    vibrator.methods.push_back(
        {"hasVibrator", false, {}, P(T::Boolean), 1, [this](AndroidJavaInstance*, const AndroidJavaArgs&) {
             return AndroidJavaValue(settings_.hasVibrator);
         }});
    vibrator.methods.push_back({"hasAmplitudeControl",
                                false,
                                {},
                                P(T::Boolean),
                                kVibrationEffectLevel,
                                [this](AndroidJavaInstance*, const AndroidJavaArgs&) {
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
             if (repeat < -1 || repeat >= static_cast<int>(pattern.size()))
                 ThrowJava("java.lang.ArrayIndexOutOfBoundsException",
                           "length=" + std::to_string(pattern.size()) + "; index=" + std::to_string(repeat));
             std::vector<int> amplitudes = OnOffAmplitudes(pattern.size());
             if (settings_.sdkInt >= kVibrationEffectLevel) ValidateWaveform(pattern, amplitudes, repeat);
             std::vector<int64_t> timings = pattern;
             for (int64_t& t : timings) t = std::max<int64_t>(t, 0);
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
                                    const auto* effect =
                                        dynamic_cast<const EffectInstance*>(args[0].AsInstance().get());
                                    if (!effect)
                                        IllegalArgument("not an effect made by android.os.VibrationEffect");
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
                                  return AndroidJavaValue(MakeEffect({milliseconds}, {amplitude}, -1, true));
                              }});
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
             if (args[1].IsNull()) ThrowJava("java.lang.NullPointerException", "amplitudes must not be null");
             const std::vector<int>& amplitudes = args[1].AsIntArray();
             ValidateWaveform(timings, amplitudes, args[2].AsInt());
             return AndroidJavaValue(MakeEffect(timings, amplitudes, args[2].AsInt(), false));
         }});
    return effect;
}

AndroidDevice::ClassDef AndroidDevice::SettingsClass() {
    ClassDef settings{kSettingsSystem, 1, {}, {}};
    const auto readSetting = [this](const AndroidJavaArgs& args) -> std::optional<int> {
        if (args[0].IsNull() || args[1].IsNull())
            ThrowJava("java.lang.NullPointerException", "content resolver and name must not be null");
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
                                    return AndroidJavaValue(readSetting(args).value_or(args[2].AsInt()));
                                }});
    return settings;
}

}  // namespace Engine
