/*
 * Answers Java-style lookups from a table of class definitions built once per device. A request
 * passes the device-kind check, is logged, has its class found at the current API level, and is
 * then matched to a method or field whose stored function produces the result. Logging comes
 * before the lookup, so a request that ends in ClassNotFoundException or NoSuchMethodError is
 * still in the log. Play and StopCurrent maintain the vibration history that StrengthAt reads.
 */
#include "platform/android/AndroidDevice.h"

#include <algorithm>
#include <stdexcept>

#include "platform/android/AndroidDeviceDefs.h"
#include "platform/android/DeviceKind.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"

namespace Engine {

namespace {

// Primitives need the exact kind, so an int never widens to a long, and null is refused because a
// null value reports its type as Object. Strings, arrays and objects accept null. Object classes
// are compared by name alone, with no walk up a class hierarchy; only kAnyObject takes an instance
// of any class.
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
        // Null has to be tested first: it also reports the type Object, and AsInstance() would
        // then give a null pointer to dereference. A long and a null come out as "long, null".
        if (args[i].IsNull())
            text += "null";
        else if (args[i].Type() == AndroidJavaType::Object)
            text += args[i].AsInstance()->ClassName();
        else
            text += AndroidJavaTypeName(args[i].Type());
    }
    return text;
}

}  // namespace

std::string AndroidCall::ToString() const {
    // Static members are joined with "." and instance members with "#", so vibrate(long) called
    // with 25 reads "android.os.Vibrator#vibrate(25L)".
    const bool isStatic = kind == AndroidCallKind::StaticMethod || kind == AndroidCallKind::StaticField;
    std::string text = className + (isStatic ? "." : "#") + member;
    if (kind == AndroidCallKind::StaticField || kind == AndroidCallKind::Field) return text;
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i].ToString();
    return text + ")";
}

// Wraps the device as a RunService so that a run can own it. Being nested, it may use the private
// constructor of AndroidDevice.
struct AndroidDevice::RunSlot : RunService {
    AndroidDevice device;
};

// The slot is looked up on each call, so callers follow the current run; a reference kept from an
// earlier run would not.
AndroidDevice& AndroidDevice::Instance() {
    return Runtime::RequireCurrent("The Android device").Slot<RunSlot>().device;
}

// The class table is filled once and survives Reset. That works because API levels are compared at
// lookup time, not when the table is built.
AndroidDevice::AndroidDevice() {
    DefineClasses();
    Reset();
}

AndroidDevice::~AndroidDevice() = default;

void AndroidDevice::Reset(AndroidDeviceSettings settings) {
    settings_ = settings;
    calls_.clear();
    vibrations_.clear();
    // Numbering restarts before the three objects are made, so the activity is 1, the vibrator 2
    // and the content resolver 3 after every reset. Changing this order changes the ids that show
    // up in recorded call texts.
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

// Takes the strongest value among the kept vibrations, or 0 when there are none. realTime must be
// on the Time::RealTimeD clock, which Play and StopCurrent use for their stamps.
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

// Gives null both for an unknown name and for a class newer than the device: with minSdk 26 and
// sdkInt 25 the class does not exist. The level is read from the live settings, so the same name
// can start or stop resolving between calls.
const AndroidDevice::ClassDef* AndroidDevice::FindClassDef(std::string_view className) const {
    for (const ClassDef& cls : classes_)
        if (cls.name == className && settings_.sdkInt >= cls.minSdk) return &cls;
    return nullptr;
}

const AndroidDevice::ClassDef& AndroidDevice::RequireClassDef(std::string_view className) const {
    if (const ClassDef* cls = FindClassDef(className)) return *cls;
    // ThrowJava is [[noreturn]], which is why no return statement has to follow it.
    ThrowJava("java.lang.ClassNotFoundException", "Didn't find class \"" + std::string(className) + "\"");
}

// Runs the lookup just for its exception; unlike the calls and field reads below, it leaves
// nothing in the call log.
void AndroidDevice::FindClass(std::string_view className) const {
    RequireAndroid();
    RequireClassDef(className);
}

AndroidJavaValue AndroidDevice::CallStatic(std::string_view className, std::string_view method,
                                           AndroidJavaType result, const AndroidJavaArgs& args) {
    RequireAndroid();
    // Logged ahead of the lookup so that a failed request is recorded too.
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
    // Has to precede the logging, which takes the class name from the object. A call on null
    // therefore throws without leaving a record.
    if (!self)
        ThrowJava("java.lang.NullPointerException", "Attempt to invoke virtual method '" +
                                                        std::string(method) + "' on a null object reference");
    calls_.push_back({AndroidCallKind::Method, self->ClassName(), std::string(method), args});
    // The class comes from the object itself, not from the caller. The raw pointer is good for the
    // length of the call because the caller's shared_ptr holds the object.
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

// Overloads are tried in table order and the first fit wins, so a null that would suit two of them
// goes to the earlier one. There is no ranking of candidates as a Java compiler would do.
AndroidJavaValue AndroidDevice::Invoke(const ClassDef& cls, AndroidJavaInstance* self, bool isStatic,
                                       std::string_view method, AndroidJavaType result,
                                       const AndroidJavaArgs& args) {
    for (const MethodDef& def : cls.methods) {
        if (def.isStatic != isStatic || def.name != method || settings_.sdkInt < def.minSdk) continue;
        // The result is compared by kind only, not by its className. The count check also guards
        // the loop below, which indexes def.params by argument position.
        if (def.result.type != result || def.params.size() != args.size()) continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i) fits = ArgFits(def.params[i], args[i]);
        if (fits) return def.body(self, args);
    }
    // Passing an int to vibrate(long) ends here with "no method vibrate(int) returning void in
    // class android.os.Vibrator".
    ThrowJava("java.lang.NoSuchMethodError", std::string("no ") + (isStatic ? "static " : "") + "method " +
                                                 std::string(method) + "(" + ArgTypes(args) + ") returning " +
                                                 std::string(AndroidJavaTypeName(result)) + " in class " +
                                                 cls.name);
}

AndroidJavaValue AndroidDevice::Read(const ClassDef& cls, AndroidJavaInstance* /*self*/, bool isStatic,
                                     std::string_view field, AndroidJavaType type) {
    for (const FieldDef& def : cls.fields) {
        if (def.isStatic != isStatic || def.name != field || def.type.type != type) continue;
        // An empty function means the field is always there, and calling it would throw
        // std::bad_function_call, hence the test first. The condition is evaluated on every read,
        // and a field that is absent ends in the same NoSuchFieldError as an unknown one.
        if (def.present && !def.present()) continue;
        return def.read();
    }
    ThrowJava("java.lang.NoSuchFieldError",
              std::string("no ") + (isStatic ? "static " : "") + "field " + std::string(field) + " of type " +
                  std::string(AndroidJavaTypeName(type)) + " in class " + cls.name);
}

// Checking the newest entry is enough, since Play ends the running vibration before it adds
// another. One that has already finished keeps its own end time.
void AndroidDevice::StopCurrent() {
    const double now = Time::RealTimeD();
    if (!vibrations_.empty() && vibrations_.back().EndTime() > now) vibrations_.back().stopTime = now;
}

void AndroidDevice::Play(std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat) {
    // Returning before StopCurrent leaves the history untouched.
    if (!settings_.hasVibrator) return;  // Android accepts the request and nothing moves
    // The motor plays one pattern at a time: a new one replaces the running one.
    StopCurrent();
    // Without strength control a motor is only on or off, so positive strengths become the default
    // and zeros stay as pauses: {0, 128, 255} turns into {0, -1, -1}.
    if (!settings_.hasAmplitudeControl)
        for (int& amplitude : amplitudes)
            if (amplitude > 0) amplitude = kDefaultAmplitude;
    AndroidVibration vibration;
    vibration.startTime = Time::RealTimeD();
    vibration.timings = std::move(timings);
    vibration.amplitudes = std::move(amplitudes);
    vibration.repeat = repeat;
    // Added first and trimmed afterwards, so with 32 entries kept, the 33rd pushes out the oldest
    // and never itself.
    vibrations_.push_back(std::move(vibration));
    while (vibrations_.size() > kVibrationHistory) vibrations_.pop_front();
}

}  // namespace Engine
