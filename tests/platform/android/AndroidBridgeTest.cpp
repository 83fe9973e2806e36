// The bridge to Android code over the substitute device: lookups and their Java errors, the
// device's answers by API level and settings, recorded calls, and the vibrations it plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/android/DeviceKind.h"
#include "support/TestWorld.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using L = std::vector<int64_t>;
using I = std::vector<int32_t>;

// The class with the newer vibration calls. The substitute device knows it from API level 26 on.
constexpr const char* kEffect = "android.os.VibrationEffect";

// Works on the one shared device, reached through the same lookups game code would make. The
// helpers look their object up anew on each call, and those lookups are recorded as calls too, so
// tests that compare the record fetch the vibrator once and keep it.
class AndroidBridge : public ::testing::Test {
protected:
    static AndroidDevice& device() { return AndroidDevice::Instance(); }
    static AndroidJavaObject Activity() {
        return AndroidJavaClass(AndroidDevice::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    }
    static AndroidJavaObject Vibrator() {
        return Activity().Call<AndroidJavaObject>("getSystemService", "vibrator");
    }
    // The duration is an int64_t because lookup goes by argument type: it matches the Java long
    // that createOneShot takes, where a plain int finds no such method.
    static AndroidJavaObject OneShot(int64_t milliseconds, int amplitude) {
        return AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>("createOneShot", milliseconds,
                                                                       amplitude);
    }

    Testing::TestWorld world;  // the run whose phone every case talks to
    // Makes the device kind Android for the length of a test. It is declared last, so it is
    // destroyed first and the former kind is back before the world goes.
    ScopedDeviceKind android_{DeviceKind::Android};
};

/// The Java class of what fn throws: "" when it throws nothing, "C++: ..." for other errors.
std::string ThrownJavaClass(const std::function<void()>& fn, std::string* message = nullptr) {
    try {
        fn();
    } catch (const AndroidJavaException& e) {
        // Written for Java errors alone; the caller's string keeps its old value when nothing or
        // another error is thrown.
        if (message) *message = e.what();
        return e.JavaClassName();
    } catch (const std::exception& e) {
        // The prefix keeps errors of the bridge itself apart from Java ones, so neither can pass
        // for the other in a comparison.
        return std::string("C++: ") + e.what();
    }
    return "";
}

// Each call runs inside ThrownJavaClass after the device is reset to the case's API level. Several
// cases come in pairs around level 26, where the same call succeeds on one side and throws on the
// other.
TEST_F(AndroidBridge, LookupsFailWithTheJavaErrorAndroidThrows) {
    struct Case {
        const char* what;
        int sdkInt;
        std::function<void()> call;
        const char* thrown;  // "" for a call that must succeed
    };
    // The braces in AndroidJavaClass{kEffect} matter: with round brackets the statement would
    // declare a variable named kEffect and look nothing up.
    const std::vector<Case> cases = {
        {"unknown class", 34, [] { AndroidJavaClass("android.os.Teleporter"); },
         "java.lang.ClassNotFoundException"},
        {"VibrationEffect below 26", 25, [] { AndroidJavaClass{kEffect}; },
         "java.lang.ClassNotFoundException"},
        {"VibrationEffect at 26", 26, [] { AndroidJavaClass{kEffect}; }, ""},
        {"unknown static method", 34,
         [] { AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>("createPredefined", 0); },
         "java.lang.NoSuchMethodError"},
        {"milliseconds passed as int", 34,
         [] { AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>("createOneShot", 25, 64); },
         "java.lang.NoSuchMethodError"},
        {"milliseconds passed as long", 34, [] { OneShot(25, 64); }, ""},
        {"result of the wrong type", 34, [] { Vibrator().Call<int>("hasVibrator"); },
         "java.lang.NoSuchMethodError"},
        {"hasAmplitudeControl below 26", 25, [] { Vibrator().Call<bool>("hasAmplitudeControl"); },
         "java.lang.NoSuchMethodError"},
        {"hasAmplitudeControl at 26", 26, [] { Vibrator().Call<bool>("hasAmplitudeControl"); }, ""},
        {"object of another class", 34, [] { Vibrator().Call("vibrate", Activity()); },
         "java.lang.NoSuchMethodError"},
        {"unknown static field", 34,
         [] { AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_LEVEL"); },
         "java.lang.NoSuchFieldError"},
        {"field of the wrong type", 34,
         [] { AndroidJavaClass("android.os.Build$VERSION").GetStatic<int64_t>("SDK_INT"); },
         "java.lang.NoSuchFieldError"},
        {"call on null", 34, [] { AndroidJavaObject().Call<bool>("hasVibrator"); },
         "java.lang.NullPointerException"},
        {"repeat past the pattern", 25,
         [] {
             // The pattern has indexes 0 and 1, so repeating from 2 is the first value out of
             // range.
             Vibrator().Call("vibrate", L{0, 25}, 2);
         },
         "java.lang.ArrayIndexOutOfBoundsException"},
        {"zero-length vibrate from 26", 26, [] { Vibrator().Call("vibrate", int64_t{0}); },
         "java.lang.IllegalArgumentException"},
        {"zero-length vibrate below 26", 25, [] { Vibrator().Call("vibrate", int64_t{0}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Names the one setting the case is about; the others take their defaults.
        device().Reset({.sdkInt = c.sdkInt});
        EXPECT_EQ(ThrownJavaClass(c.call), c.thrown);
    }
}

// The message lists the argument types that were passed, not those the method wants: two C++ ints
// read as (int, int), which shows at once that the duration wasn't a long.
TEST_F(AndroidBridge, ErrorsNameTheMissingMemberAndItsSignature) {
    std::string message;
    ThrownJavaClass([] { AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>("createOneShot", 25, 64); },
                    &message);
    EXPECT_EQ(
        message,
        "java.lang.NoSuchMethodError: no static method createOneShot(int, int) returning java.lang.Object in "
        "class android.os.VibrationEffect");
    ThrownJavaClass([] { AndroidJavaClass("android.os.Teleporter"); }, &message);
    EXPECT_EQ(message, "java.lang.ClassNotFoundException: Didn't find class \"android.os.Teleporter\"");
}

TEST_F(AndroidBridge, RefusesEveryUseWhenTheDeviceIsNotAndroid) {
    const AndroidJavaObject vibrator = Vibrator();  // made while the device kind is Android
    // Looking the vibrator up was recorded, so the record is emptied; the checks at the end then
    // speak of the refused uses alone.
    device().ClearCalls();
    for (DeviceKind kind : {DeviceKind::Desktop, DeviceKind::Ios}) {
        SCOPED_TRACE(std::string(DeviceKindName(kind)));
        // Lasts for one turn of the loop and then gives the kind back to the fixture's Android.
        ScopedDeviceKind elsewhere(kind);
        EXPECT_THAT(ThrownJavaClass([] { AndroidJavaClass("android.os.Build$VERSION"); }),
                    ::testing::StartsWith("C++: Android bridge used while the device kind is"));
        // An object obtained earlier gives no way round the check: calls on it are refused as
        // well.
        EXPECT_THAT(ThrownJavaClass([&] { vibrator.Call("vibrate", int64_t{25}); }),
                    ::testing::StartsWith("C++: "));
    }
    // A refused use must stop before it reaches the device, leaving neither a call nor a
    // vibration.
    EXPECT_TRUE(device().Calls().empty());
    EXPECT_TRUE(device().RecentVibrations().empty());
}

// Shows how settings combine: a device without a vibrator denies amplitude control even where that
// setting is true.
TEST_F(AndroidBridge, AnswersFromItsSettings) {
    struct Case {
        AndroidDeviceSettings settings;
        bool hasVibrator;
        bool hasAmplitudeControl;
    };
    const std::vector<Case> cases = {
        {{.sdkInt = 34, .hasVibrator = true, .hasAmplitudeControl = true}, true, true},
        {{.sdkInt = 26, .hasVibrator = true, .hasAmplitudeControl = false}, true, false},
        {{.sdkInt = 30, .hasVibrator = false, .hasAmplitudeControl = true}, false, false},  // no motor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.sdkInt);
        device().Reset(c.settings);
        EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), c.settings.sdkInt);
        // The same on each level. This -1 is also what stands in a played pattern for a step at
        // default strength.
        EXPECT_EQ(AndroidJavaClass(kEffect).GetStatic<int>("DEFAULT_AMPLITUDE"), -1);
        EXPECT_EQ(Vibrator().Call<bool>("hasVibrator"), c.hasVibrator);
        EXPECT_EQ(Vibrator().Call<bool>("hasAmplitudeControl"), c.hasAmplitudeControl);
    }
    // Here the class is still found and its SDK_INT field alone is missing.
    device().Reset({.exposesSdkInt = false});
    EXPECT_EQ(ThrownJavaClass([] { AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); }),
              "java.lang.NoSuchFieldError");
}

// Each helper call makes a new lookup, so equality here means the same Java object behind two C++
// handles. An unknown service is answered with a null object and not an error; it is a call on
// that null that throws.
TEST_F(AndroidBridge, OneActivityAndOneVibratorServiceUnknownServicesAreNull) {
    EXPECT_EQ(Activity(), Activity());
    EXPECT_EQ(Vibrator(), Vibrator());
    EXPECT_EQ(Vibrator().GetClassName(), "android.os.Vibrator");
    EXPECT_TRUE(Activity().Call<AndroidJavaObject>("getSystemService", "teleporter").IsNull());
}

// The record writes a dot before static members and # before instance methods, and gives long
// values an L, so 25L and 25 can be told apart. An effect is made while the arguments of vibrate
// are evaluated, so its line comes before that of the vibrate call.
TEST_F(AndroidBridge, RecordsEveryCallWithItsArguments) {
    const AndroidJavaObject vibrator = Vibrator();
    vibrator.Call("vibrate", int64_t{25});
    vibrator.Call("vibrate", L{0, 25, 40, 25}, -1);
    vibrator.Call("vibrate", OneShot(30, 64));
    vibrator.Call("vibrate", AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>("createWaveform",
                                                                                     L{0, 10}, I{0, 200}, 1));
    vibrator.Call("cancel");
    EXPECT_THAT(
        device().CallTexts(),
        ElementsAre(
            "org.skirmish.engine.EnginePlayer.currentActivity",
            "android.app.Activity#getSystemService(\"vibrator\")",  //
            "android.os.Vibrator#vibrate(25L)",                     //
            "android.os.Vibrator#vibrate([0L, 25L, 40L, 25L], -1)",
            "android.os.VibrationEffect.createOneShot(30L, 64)",
            "android.os.Vibrator#vibrate(OneShot{mDuration=30, mAmplitude=64})",
            "android.os.VibrationEffect.createWaveform([0L, 10L], [0, 200], 1)",
            "android.os.Vibrator#vibrate(Waveform{mTimings=[0, 10], mAmplitudes=[0, 200], mRepeat=1})",
            "android.os.Vibrator#cancel()"));
}

TEST_F(AndroidBridge, EffectsAreCheckedAsAndroidChecksThem) {
    struct Case {
        const char* function;
        AndroidJavaArgs args;
        const char* message;  // start of the IllegalArgumentException text, "" when valid
    };
    // For a one-shot the strength is -1 or from 1 to 255, so 0 and 256 fail on either side. A
    // waveform also allows 0, as a pause. With two timings the repeat index may be -1, 0 or 1, so
    // -2 and 2 are refused. Timings may include zeros but not be all zero.
    const std::vector<Case> cases = {
        {"createOneShot", {int64_t{0}, 64}, "duration must be positive"},
        {"createOneShot", {int64_t{25}, 0}, "amplitude must either be DEFAULT_AMPLITUDE"},
        {"createOneShot", {int64_t{25}, 256}, "amplitude must either be DEFAULT_AMPLITUDE"},
        {"createOneShot", {int64_t{25}, -2}, "amplitude must either be DEFAULT_AMPLITUDE"},
        {"createOneShot", {int64_t{25}, 255}, ""},
        {"createOneShot", {int64_t{1}, -1}, ""},
        {"createWaveform", {L{0, 25}, I{0}, -1}, "timing and amplitude arrays must be of equal length"},
        {"createWaveform", {L{0, -5}, I{0, 10}, -1}, "timings must all be >= 0"},
        {"createWaveform", {L{0, 0}, -1}, "at least one timing must be non-zero"},
        {"createWaveform",
         {L{0, 25}, I{0, 300}, -1},
         "amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255"},
        {"createWaveform", {L{0, 25}, 2}, "repeat index must be within the bounds of the timings array"},
        {"createWaveform", {L{0, 25}, -2}, "repeat index must be within the bounds of the timings array"},
        {"createWaveform", {L{0, 25}, 1}, ""},
        {"createWaveform", {L{10, 25}, I{0, 0}, 0}, ""},
    };
    for (const Case& c : cases) {
        // Many cases share a function name, so the trace adds the case's index, taken from its
        // distance to the start of the vector.
        SCOPED_TRACE(std::string(c.function) + " " + std::to_string(&c - cases.data()));
        std::string message;
        const std::string thrown = ThrownJavaClass(
            [&] { AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>(c.function, c.args); }, &message);
        if (*c.message) {
            EXPECT_EQ(thrown, "java.lang.IllegalArgumentException");
            EXPECT_THAT(message, ::testing::HasSubstr(c.message));
        } else {
            EXPECT_EQ(thrown, "");
        }
    }
}

// Whatever form the call has, the device keeps it as step lengths, a strength for each step and a
// repeat index, and this table gives the result for each form.
TEST_F(AndroidBridge, PlaysEachFormAsItsPatternOfSteps) {
    struct Case {
        const char* what;
        AndroidDeviceSettings settings;
        std::function<void(const AndroidJavaObject&)> call;
        L timings;  // empty: nothing plays
        I amplitudes;
        int repeat;
    };
    // Old calls carry no strengths, so their "on" steps play at -1, the default. An old pattern
    // begins with a pause: {0, 25, 40, 25} gives {0, -1, 0, -1}. Without amplitude control a
    // requested 64 becomes -1 as well.
    const std::vector<Case> cases = {
        {"old one-shot", {.sdkInt = 25}, [](auto& v) { v.Call("vibrate", int64_t{25}); }, {25}, {-1}, -1},
        {"old pattern: off, on, off, on",
         {.sdkInt = 25},
         [](auto& v) {
             v.Call("vibrate", L{0, 25, 40, 25}, -1);
         },
         {0, 25, 40, 25},
         {0, -1, 0, -1},
         -1},
        {"old pattern of empty steps",
         {.sdkInt = 25},
         [](auto& v) {
             // The old call accepts a pattern of zero lengths and plays nothing, while
             // createWaveform throws for one.
             v.Call("vibrate", L{0, 0}, -1);
         },
         {},
         {},
         -1},
        {"one-shot effect",
         {.sdkInt = 34},
         [](auto& v) { v.Call("vibrate", OneShot(25, 64)); },
         {25},
         {64},
         -1},
        {"no amplitude control: full strength",
         {.sdkInt = 34, .hasAmplitudeControl = false},
         [](auto& v) { v.Call("vibrate", OneShot(25, 64)); },
         {25},
         {-1},
         -1},
        {"waveform effect with strengths",
         {.sdkInt = 34},
         [](auto& v) {
             v.Call("vibrate", AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>(
                                   "createWaveform", L{5, 10}, I{0, 90}, 0));
         },
         {5, 10},
         {0, 90},
         0},
        {"no vibrator: nothing moves",
         {.sdkInt = 34, .hasVibrator = false},
         [](auto& v) { v.Call("vibrate", OneShot(25, 64)); },
         {},
         {},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device().Reset(c.settings);
        // The vibrator is fetched after the reset, so it belongs to the device with this case's
        // settings.
        c.call(Vibrator());
        const auto& played = device().RecentVibrations();
        if (c.timings.empty()) {
            EXPECT_TRUE(played.empty());
            // Nothing was played, so there is no first entry for the checks below to read.
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].timings, c.timings);
        EXPECT_EQ(played[0].amplitudes, c.amplitudes);
        EXPECT_EQ(played[0].repeat, c.repeat);
    }
}

// The steps end at 10, 30 and 60 ms. Past the end, the looping pattern goes back to 10 ms: 65 ms
// is 55 into the loop, which leaves 5 after one round, the same place as 15 ms and so full
// strength. In the same way 95 ms matches 45, and 1015 matches 15.
TEST(AndroidVibration, StrengthFollowsThePatternAndItsLoop) {
    AndroidVibration looping;
    looping.startTime = 2.0;
    looping.timings = {10, 20, 30};
    // Strengths are given out of 255, so 51 reads as 0.2.
    looping.amplitudes = {0, 255, 51};
    looping.repeat = 1;  // loops over the last two steps: 50 ms
    AndroidVibration once = looping;
    once.repeat = -1;
    struct Case {
        double ms;  // after the start
        float looping;
        float once;
    };
    const std::vector<Case> cases = {
        {-1.0, 0.0f, 0.0f}, {5.0, 0.0f, 0.0f},    {15.0, 1.0f, 1.0f},
        {35.0, 0.2f, 0.2f}, {65.0, 1.0f, 0.0f},  // second time round the loop: in the 255 step again
        {95.0, 0.2f, 0.0f}, {1015.0, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // StrengthAt takes a point on the clock in seconds, not the time since the start, hence
        // the 2.0 and the division.
        EXPECT_FLOAT_EQ(looping.StrengthAt(2.0 + c.ms / 1000.0), c.looping);
        EXPECT_FLOAT_EQ(once.StrengthAt(2.0 + c.ms / 1000.0), c.once);
    }
    // A loop has no end of its own, so its length is infinite until a stop time is set. The single
    // run lasts 10 + 20 + 30 ms.
    EXPECT_TRUE(std::isinf(looping.DurationSeconds()));
    EXPECT_NEAR(once.DurationSeconds(), 0.060, 1e-9);
    // Stopping cuts the loop at 70 ms: 65 ms still lies in the 255 step, and 75 ms, which would
    // too, is silent.
    looping.stopTime = 2.07;
    EXPECT_NEAR(looping.DurationSeconds(), 0.070, 1e-9);
    EXPECT_FLOAT_EQ(looping.StrengthAt(2.065), 1.0f);
    EXPECT_FLOAT_EQ(looping.StrengthAt(2.075), 0.0f);
}

TEST_F(AndroidBridge, ANewVibrationReplacesTheRunningOneAndCancelStopsIt) {
    const AndroidJavaObject vibrator = Vibrator();
    world.Step(1.0);
    vibrator.Call("vibrate", int64_t{300});  // at real time 1.0
    world.Step(0.1);
    vibrator.Call("vibrate", OneShot(50, 51));  // at 1.1, cuts the first one short
    world.Step(0.01);
    // Strength 51 of 255; the first vibration would still be running here, but it no longer
    // counts.
    EXPECT_FLOAT_EQ(device().StrengthAt(1.11), 0.2f);
    world.Step(0.1);
    vibrator.Call("vibrate",
                  AndroidJavaClass(kEffect).CallStatic<AndroidJavaObject>("createWaveform", L{0, 100}, 0));
    world.Step(0.5);
    EXPECT_FLOAT_EQ(device().StrengthAt(1.7), 1.0f);  // still looping
    vibrator.Call("cancel");                          // at 1.71

    const auto& played = device().RecentVibrations();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_NEAR(played[0].DurationSeconds(), 0.1, 1e-9);
    EXPECT_NEAR(played[1].DurationSeconds(), 0.05, 1e-9);  // ended by itself before the next
    EXPECT_NEAR(played[2].DurationSeconds(), 0.5, 1e-9);
    // Past moments can still be asked about: at 1.05 the first vibration was running at default
    // strength, which reads as 1.
    EXPECT_FLOAT_EQ(device().StrengthAt(1.05), 1.0f);
    EXPECT_FLOAT_EQ(device().StrengthAt(1.72), 0.0f);
}

TEST_F(AndroidBridge, KeepsOnlyTheLatestVibrations) {
    const AndroidJavaObject vibrator = Vibrator();
    // Plays five more than the history holds, each with its number as its length. Lengths 1 to 5
    // drop out, so the oldest one kept is 6 and the newest is last.
    for (int64_t ms = 1; ms <= static_cast<int64_t>(AndroidDevice::kVibrationHistory) + 5; ++ms)
        vibrator.Call("vibrate", ms);
    const auto& played = device().RecentVibrations();
    ASSERT_EQ(played.size(), AndroidDevice::kVibrationHistory);
    EXPECT_EQ(played.front().timings, L{6});
    EXPECT_EQ(played.back().timings, L{static_cast<int64_t>(AndroidDevice::kVibrationHistory) + 5});
}

TEST_F(AndroidBridge, ReadsTheAutoRotateSystemSetting) {
    struct Case {
        // Empty means that the device has no such setting, which differs from a setting of 0.
        std::optional<int> setting;
        const char* thrown;
        int value;
    };
    const std::vector<Case> cases = {
        {1, "", 1}, {0, "", 0}, {std::nullopt, "android.provider.Settings$SettingNotFoundException", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or(-1));
        device().Reset({.accelerometerRotation = c.setting});
        const AndroidJavaObject resolver = Activity().Call<AndroidJavaObject>("getContentResolver");
        const AndroidJavaClass system("android.provider.Settings$System");
        // A start value no case expects, so a call that set nothing can't look like a reading of
        // 0.
        int value = -1;
        EXPECT_EQ(ThrownJavaClass(
                      [&] { value = system.CallStatic<int>("getInt", resolver, "accelerometer_rotation"); }),
                  c.thrown);
        if (!*c.thrown) {
            EXPECT_EQ(value, c.value);
        }
        // With a fourth argument the call returns that fallback for an unset value where the
        // shorter form throws. A 7 can't be mistaken for a stored 0 or 1.
        EXPECT_EQ(system.CallStatic<int>("getInt", resolver, "accelerometer_rotation", 7),
                  c.setting.value_or(7));
    }
    const AndroidJavaClass system("android.provider.Settings$System");
    // A null resolver matches the method and fails inside it, while an object of another class
    // already fails the lookup, so the two throw different errors.
    EXPECT_EQ(ThrownJavaClass(
                  [&] { system.CallStatic<int>("getInt", AndroidJavaObject(), "accelerometer_rotation"); }),
              "java.lang.NullPointerException");
    EXPECT_EQ(
        ThrownJavaClass([&] { system.CallStatic<int>("getInt", Vibrator(), "accelerometer_rotation"); }),
        "java.lang.NoSuchMethodError");
}

// Uses no fixture, since the fixture would already have set the kind to Android. Each name has to
// read back as its own kind, and the capitalised "Android" is refused.
TEST(DeviceKind, IsDesktopUntilSetAndReadsItsNames) {
    EXPECT_EQ(CurrentDeviceKind(), DeviceKind::Desktop);
    for (DeviceKind kind : {DeviceKind::Desktop, DeviceKind::Android, DeviceKind::Ios})
        EXPECT_EQ(ParseDeviceKind(DeviceKindName(kind)), kind);
    EXPECT_THROW((void)ParseDeviceKind("Android"), std::invalid_argument);
    {
        ScopedDeviceKind ios(DeviceKind::Ios);
        EXPECT_EQ(CurrentDeviceKind(), DeviceKind::Ios);
    }
    // Leaving the block puts back the kind that was set before it.
    EXPECT_EQ(CurrentDeviceKind(), DeviceKind::Desktop);
}

}  // namespace
}  // namespace Engine
