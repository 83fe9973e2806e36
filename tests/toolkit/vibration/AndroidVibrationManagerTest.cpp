// AndroidVibrationManager: first use, the API-level branch of each call, cached answers, a
// failed level read, Java errors reaching the caller, and silence off Android.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VibrationFixture.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaException.h"

namespace Vantu::Toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using L = std::vector<int64_t>;
using I = std::vector<int>;

class AndroidVibrationManagerTest : public Testing::VibrationFixture {};

// Texts as the phone records them: a static field is class.field, a method call is
// class#method(arguments), and a Java long carries an L. The first two reads belong to the first
// use of the manager; the level is read only when a call needs it.
const char* const kActivityRead = "org.skirmish.engine.EnginePlayer.currentActivity";
const char* const kServiceRead = "android.app.Activity#getSystemService(\"vibrator\")";
const char* const kLevelRead = "android.os.Build$VERSION.SDK_INT";

TEST_F(AndroidVibrationManagerTest, FirstUseTakesTheActivityAndVibratorOnceAndAsksEachQueryOnce) {
    EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
    EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), 34);
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), 34);
    EXPECT_TRUE(AndroidVibrationManager::HasAmplituideControl());
    EXPECT_TRUE(AndroidVibrationManager::HasAmplituideControl());
    EXPECT_EQ(AndroidVibrationManager::GetDefaultAmplitude(), -1);
    EXPECT_EQ(AndroidVibrationManager::GetDefaultAmplitude(), -1);
    AndroidVibrationManager::Cancel();
    AndroidVibrationManager::Cancel();
    // Each question was put twice but appears once, while both cancels appear, because a cancel is
    // an action and has no answer to keep. The level comes after hasVibrator() because that
    // question does not depend on it.
    EXPECT_THAT(Calls(), ElementsAre(kActivityRead, kServiceRead, "android.os.Vibrator#hasVibrator()",
                                     kLevelRead, "android.os.Vibrator#hasAmplitudeControl()",
                                     "android.os.VibrationEffect.DEFAULT_AMPLITUDE",
                                     "android.os.Vibrator#cancel()", "android.os.Vibrator#cancel()"));

    // The answers stay cached even if the phone's own answer changes.
    phone().Settings().hasVibrator = false;
    EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
}

TEST_F(AndroidVibrationManagerTest, AnswersAmplitudeControlAndVibratorByLevelAndPhone) {
    struct Case {
        Engine::AndroidDeviceSettings settings;
        bool hasVibrator;
        bool amplitudeControl;
        bool asksTheVibrator;  // about amplitude control
    };
    // At level 25 the answer is false without asking, although the phone is set to have amplitude
    // control. A phone without a vibrator is still asked, and the answer is false.
    const std::vector<Case> cases = {
        {{.sdkInt = 25, .hasAmplitudeControl = true}, true, false, false},
        {{.sdkInt = 26, .hasAmplitudeControl = true}, true, true, true},
        {{.sdkInt = 34, .hasAmplitudeControl = false}, true, false, true},
        {{.sdkInt = 34, .hasVibrator = false}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.sdkInt);
        // Has to drop the manager's cached answers along with the old phone; otherwise the row for
        // level 26 would still see level 25.
        UsePhone(c.settings);
        EXPECT_EQ(AndroidVibrationManager::HasVibrator(), c.hasVibrator);
        EXPECT_EQ(AndroidVibrationManager::HasAmplituideControl(), c.amplitudeControl);
        const std::vector<std::string> calls = Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "android.os.Vibrator#hasAmplitudeControl()"),
                  c.asksTheVibrator ? 1 : 0);
    }
}

TEST_F(AndroidVibrationManagerTest, EachCallTakesTheEffectPathFromLevel26AndTheOldOneBelow) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> below26;
        std::vector<std::string> from26;
    };
    // Below level 26 the strengths are dropped: CreateOneShot(40, 200) becomes vibrate(40L). From
    // 26 on, a one-shot without a strength first reads the default amplitude, -1, and passes it
    // on, while one with a strength skips that read. In a waveform the timings alternate between
    // off and on, starting with off, so {0, 25, 50, 25} without strengths plays with amplitudes 0,
    // -1, 0, -1.
    const std::vector<Case> cases = {
        {"one-shot at the default amplitude",
         [] { AndroidVibrationManager::CreateOneShot(40); },
         {"android.os.Vibrator#vibrate(40L)"},
         {"android.os.VibrationEffect.DEFAULT_AMPLITUDE", "android.os.VibrationEffect.createOneShot(40L, -1)",
          "android.os.Vibrator#vibrate(OneShot{mDuration=40, mAmplitude=-1})"}},
        {"one-shot with a strength",
         [] { AndroidVibrationManager::CreateOneShot(40, 200); },
         {"android.os.Vibrator#vibrate(40L)"},
         {"android.os.VibrationEffect.createOneShot(40L, 200)",
          "android.os.Vibrator#vibrate(OneShot{mDuration=40, mAmplitude=200})"}},
        {"on / off waveform",
         [] {
             AndroidVibrationManager::CreateWaveform(L{0, 25, 50, 25}, -1);
         },
         {"android.os.Vibrator#vibrate([0L, 25L, 50L, 25L], -1)"},
         {"android.os.VibrationEffect.createWaveform([0L, 25L, 50L, 25L], -1)",
          "android.os.Vibrator#vibrate(Waveform{mTimings=[0, 25, 50, 25], mAmplitudes=[0, -1, 0, -1], "
          "mRepeat=-1})"}},
        {"waveform with strengths",
         [] {
             AndroidVibrationManager::CreateWaveform(L{0, 25, 50, 25}, I{0, 255, 0, 128}, 1);
         },
         {"android.os.Vibrator#vibrate([0L, 25L, 50L, 25L], 1)"},
         {"android.os.VibrationEffect.createWaveform([0L, 25L, 50L, 25L], [0, 255, 0, 128], 1)",
          "android.os.Vibrator#vibrate(Waveform{mTimings=[0, 25, 50, 25], mAmplitudes=[0, 255, 0, 128], "
          "mRepeat=1})"}},
    };
    for (const Case& c : cases) {
        // The two levels on either side of the switch, so a comparison that is off by one fails.
        for (int level : {25, 26}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(level));
            UsePhone({.sdkInt = level});
            c.call();
            // Each phone starts with a first use, so these three reads come before either path.
            // The exact match also shows that nothing of the other path is called.
            std::vector<std::string> expected = {kActivityRead, kServiceRead, kLevelRead};
            const auto& tail = level < 26 ? c.below26 : c.from26;
            expected.insert(expected.end(), tail.begin(), tail.end());
            EXPECT_THAT(Calls(), ElementsAreArray(expected));
            EXPECT_EQ(phone().RecentVibrations().size(), 1u);
        }
    }
}

TEST_F(AndroidVibrationManagerTest, AnUnreadableLevelCountsAsMinusOneAndTakesTheOldPath) {
    // The phone is really at level 34 but the read of its level fails. -1 is below 26, so the
    // strength of 200 is dropped and the old call is made. All three calls below need the level,
    // yet the read is logged once: the failed answer is cached as well.
    UsePhone({.sdkInt = 34, .exposesSdkInt = false});
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), -1);
    EXPECT_FALSE(AndroidVibrationManager::HasAmplituideControl());
    AndroidVibrationManager::CreateOneShot(40, 200);
    EXPECT_THAT(Calls(),
                ElementsAre(kActivityRead, kServiceRead, kLevelRead, "android.os.Vibrator#vibrate(40L)"));
}

TEST_F(AndroidVibrationManagerTest, JavaErrorsOfAnEffectReachTheCaller) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* thrown;
    };
    const std::vector<Case> cases = {
        {"unknown factory", [] { AndroidVibrationManager::CreateVibrationEffect("createPredefined", {0}); },
         "java.lang.NoSuchMethodError"},
        {"milliseconds as int",
         [] {
             // Plain int literals arrive as Java ints, but createOneShot takes its milliseconds as
             // a long, so no method matches. Callers that build the argument list themselves must
             // pass int64_t{25}, as the off-Android test does.
             AndroidVibrationManager::CreateVibrationEffect("createOneShot", {25, 64});
         },
         "java.lang.NoSuchMethodError"},
        {"strength out of range", [] { AndroidVibrationManager::CreateOneShot(25, 300); },
         "java.lang.IllegalArgumentException"},
        {"repeat past the pattern",
         [] {
             // The repeat value is an index into the pattern: 5 lies outside a pattern of two
             // entries, while -1 means no repeat.
             AndroidVibrationManager::CreateWaveform(L{0, 25}, 5);
         },
         "java.lang.IllegalArgumentException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsePhone({});
        // Caught by hand because the Java class name inside the exception is what tells the cases
        // apart; the C++ type is the same for all of them.
        try {
            c.call();
            ADD_FAILURE() << "nothing thrown";
        } catch (const Engine::AndroidJavaException& e) {
            EXPECT_EQ(e.JavaClassName(), c.thrown);
        }
        // The error comes while the effect is being made, before the vibrator is reached, so
        // nothing may have been felt.
        EXPECT_TRUE(phone().RecentVibrations().empty());
    }
}

TEST_F(AndroidVibrationManagerTest, OffAndroidEveryOperationIsSilent) {
    for (Engine::DeviceKind kind : {Engine::DeviceKind::Desktop, Engine::DeviceKind::Ios}) {
        SCOPED_TRACE(std::string(Engine::DeviceKindName(kind)));
        Engine::ScopedDeviceKind elsewhere(kind);
        AndroidVibrationManager::CreateOneShot(25);
        AndroidVibrationManager::CreateOneShot(25, 64);
        AndroidVibrationManager::CreateWaveform(L{0, 25}, -1);
        AndroidVibrationManager::CreateWaveform(L{0, 25}, I{0, 64}, -1);
        // The arguments have the types Java expects, so the silence comes from the device kind and
        // not from a failed lookup.
        AndroidVibrationManager::CreateVibrationEffect("createOneShot", {int64_t{25}, 64});
        AndroidVibrationManager::OldVibrate(25);
        AndroidVibrationManager::OldVibrate(L{0, 25}, -1);
        AndroidVibrationManager::Cancel();
        EXPECT_FALSE(AndroidVibrationManager::HasVibrator());
        EXPECT_FALSE(AndroidVibrationManager::HasAmplituideControl());
        // -1 is also the answer for an unreadable level on Android, so it does not tell the two
        // situations apart.
        EXPECT_EQ(AndroidVibrationManager::getSDKInt(), -1);
        EXPECT_EQ(AndroidVibrationManager::GetDefaultAmplitude(), -1);
        EXPECT_EQ(AndroidVibrationManager::GetVibrationEffectClass(), nullptr);
        // IsSupport is true even here, where HasVibrator is false, so it cannot be used to find
        // out whether the device can vibrate.
        EXPECT_TRUE(AndroidVibrationManager::IsSupport());
    }
    EXPECT_TRUE(Calls().empty());
    // Nothing was made off Android: the first use on Android happens now.
    EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
    EXPECT_THAT(Calls(), ElementsAre(kActivityRead, kServiceRead, "android.os.Vibrator#hasVibrator()"));
}

TEST_F(AndroidVibrationManagerTest, ResetStartsOverWithTheNewPhone) {
    AndroidVibrationManager::CreateOneShot(25, 64);  // level 34: cached
    // The one-shot makes the manager take its vibrator and cache the level. The device is then
    // replaced without telling the manager, and OldVibrate goes straight to the handle it already
    // has: no activity or service read is logged. The one-shot's own calls are gone because
    // resetting the device also empties its log.
    Engine::AndroidDevice::Instance().Reset({.sdkInt = 25});
    AndroidVibrationManager::OldVibrate(30);  // the old handle still reaches a vibrator
    EXPECT_THAT(Calls(), ElementsAre("android.os.Vibrator#vibrate(30L)"));
    // Drops the handle and the cached level. The next one-shot therefore repeats the three first
    // reads and, at level 25, takes the old path; with the cached 34 it would have built an
    // effect.
    AndroidVibrationManager::Reset();
    phone().ClearCalls();
    AndroidVibrationManager::CreateOneShot(25, 64);
    EXPECT_THAT(Calls(),
                ElementsAre(kActivityRead, kServiceRead, kLevelRead, "android.os.Vibrator#vibrate(25L)"));
}

}  // namespace
}  // namespace Vantu::Toolkit
