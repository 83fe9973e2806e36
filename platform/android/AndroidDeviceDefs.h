/*
 * Describes simulated Java classes as data: a class definition holds its methods and fields, and
 * their behaviour is stored as std::function members. AndroidDevice searches these tables by name,
 * type and API level, then runs the function of the match.
 */
#pragma once
// What AndroidDevice.cpp and AndroidClasses.cpp share: the definition types and common names.

#include <functional>
#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaException.h"

namespace Engine {

// Lies outside the positive strengths, so the amplitude > 0 test in Play leaves it alone.
inline constexpr int kDefaultAmplitude = -1;
inline constexpr const char* kActivity = "android.app.Activity";
inline constexpr const char* kVibrator = "android.os.Vibrator";
inline constexpr const char* kResolver = "android.content.ContentResolver";
// As a parameter's className this accepts an object of any class, but not a string or an array.
inline constexpr const char* kAnyObject = "java.lang.Object";

/// A parameter, result or field type; objects also name their class.
struct JavaParam {
    AndroidJavaType type = AndroidJavaType::Void;
    std::string className;
};

[[noreturn]] inline void ThrowJava(const char* javaClass, const std::string& message) {
    throw AndroidJavaException(javaClass, message);
}

// Invoke checks argument count and kinds before it runs body, so body can index args by its
// declared params. For static methods self is null.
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

}  // namespace Engine
