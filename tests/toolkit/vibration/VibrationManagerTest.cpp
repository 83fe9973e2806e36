// VibrationManager: the delay and priority rule, each type's one-shot on either side of API
// level 26, the switches, the log texts, and what happens off Android.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VibrationFixture.h"

namespace Vantu::Toolkit {
namespace {

using ::testing::ElementsAre;
using Type = VibrationManager::VibrationType;
using Engine::LogLevel;

class VibrationManagerTest : public Testing::VibrationFixture {};

constexpr Type S = Type::SMALL, M = Type::MEDIUM, B = Type::BIG;

// A second request plays when its type is stronger than the last one played, whatever the gap, or
// when at least the default delay of 0.1 s has passed. So BIG then BIG is dropped after 0.099 s,
// BIG then MEDIUM plays after 0.1 s, and SMALL then BIG plays after 0.01 s.
TEST_F(VibrationManagerTest, StrongerRequestsPlayAtOnceWeakerOrEqualOnesWaitForTheDelay) {
    struct Case {
        Type first;
        Type second;
        double gap;  // seconds of game time between the two
        bool secondPlays;
    };
    const std::vector<Case> cases = {
        {S, S, 0.05, false}, {S, S, 0.1, true},  {S, B, 0.01, true},   {B, S, 0.01, false},
        {M, M, 0.0, false},  {M, B, 0.0, true},  {B, B, 0.099, false}, {B, M, 0.1, true},
        {S, M, 0.02, true},  {M, S, 0.15, true}, {M, S, 0.06, false},  {B, B, 0.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VibrationManager::TypeName(c.first) + " then " + VibrationManager::TypeName(c.second) +
                     " after " + std::to_string(c.gap));
        VibrationManager::ResetState();
        world.Step(0.5);  // a new moment, away from the previous row
        // The phone's record is emptied so the count below is this row's alone; the manager's
        // handles were obtained from the phone before its reset, so they are dropped right after
        // it.
        phone().Reset();
        AndroidVibrationManager::Reset();
        VibrationManager::Vibrate(c.first);
        // A gap of 0 steps no frame at all, which puts both requests at the same game time.
        if (c.gap > 0) world.Step(c.gap);
        VibrationManager::Vibrate(c.second);
        EXPECT_EQ(phone().RecentVibrations().size(), c.secondPlays ? 2u : 1u);
        // A dropped request leaves the remembered type as it was, so later requests are still
        // compared with the one that played.
        EXPECT_EQ(VibrationManager::lastVibrationType, c.secondPlays ? c.second : c.first);
    }
}

// The delay check has to tolerate float rounding: a strict comparison could read six frames as
// slightly under 0.1 s and drop an equal SMALL, leaving fewer than 20 vibrations.
TEST_F(VibrationManagerTest, RequestsExactlyTheDelayApartAllPlayAtSixtyFramesPerSecond) {
    // Six frames of 1/60 s are 0.1 s, though the float clock may read a few ulps less.
    for (int i = 0; i < 20; ++i) {
        VibrationManager::Vibrate(S);
        world.Steps(6, 1.0 / 60.0);
    }
    EXPECT_EQ(phone().RecentVibrations().size(), 20u);
    EXPECT_FALSE(world.log().ContainsSubstring(LogLevel::Info, "Vibration ignored"));
}

// The window is measured from the last vibration that played. Had the dropped SMALL at 0.05 s
// moved the remembered time, the SMALL at 0.1 s would be only 0.05 s after it and would be dropped
// too.
TEST_F(VibrationManagerTest, ADroppedRequestDoesNotRestartTheWindow) {
    VibrationManager::Vibrate(B);
    world.Step(0.05);
    VibrationManager::Vibrate(S);  // dropped
    world.Step(0.05);
    VibrationManager::Vibrate(S);  // 0.1 after the BIG: plays
    ASSERT_EQ(phone().RecentVibrations().size(), 2u);
    // 25 is the SMALL length, so the second vibration is the last request and not a repeat of the
    // BIG one.
    EXPECT_EQ(phone().RecentVibrations()[1].timings, std::vector<int64_t>{25});
    EXPECT_FLOAT_EQ(VibrationManager::lastVibrationFrameTime, Engine::Time::GameTime());
}

// The first SMALL plays, and the one 0.05 s later is dropped. The BIG in that same frame outranks
// it and plays, which restarts the window, so the MEDIUM 0.05 s later is dropped although 0.1 s
// has passed since the first SMALL. The last BIG meets the switched-off manager. The trailing
// space in the "ignored" texts is part of what is compared.
TEST_F(VibrationManagerTest, LogsEachOutcomeWithItsFixedText) {
    VibrationManager::Vibrate(S);
    world.Step(0.05);
    VibrationManager::Vibrate(S);
    VibrationManager::Vibrate(B);
    world.Step(0.05);
    VibrationManager::Vibrate(M);
    VibrationManager::Enabled = false;
    VibrationManager::Vibrate(B);
    EXPECT_THAT(world.log().Texts(LogLevel::Info),
                ElementsAre("Vibrate SMALL",
                            "Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.05) ",
                            "Vibrate BIG",
                            "Vibration ignored (lower or equal type MEDIUM / BIG and delay not done 0.05) ",
                            "Vibration disabled"));
    EXPECT_EQ(world.log().Count(LogLevel::Warning) + world.log().Count(LogLevel::Error), 0u);
}

// Of the four requests the first SMALL and the BIG play, the second SMALL falls to the delay rule
// and the last BIG to the Enabled switch. None leaves an entry at any level, not even the
// "disabled" line.
TEST_F(VibrationManagerTest, WithoutLoggingTheRuleStillApplies) {
    VibrationManager::LogEnabled = false;
    VibrationManager::Vibrate(S);
    VibrationManager::Vibrate(S);
    VibrationManager::Vibrate(B);
    VibrationManager::Enabled = false;
    VibrationManager::Vibrate(B);
    EXPECT_TRUE(world.log().Entries().empty());
    EXPECT_EQ(phone().RecentVibrations().size(), 2u);
}

// From level 26 on, a request builds a VibrationEffect from length and strength and hands it to
// the vibrator; below that, only the length is passed. The rows at 26 and 25 pin both sides of
// that boundary. A strength of -1 is Android's default amplitude, which is also what the phone
// records when no strength could be given.
TEST_F(VibrationManagerTest, EachTypePlaysItsLengthAndStrengthByApiLevel) {
    const std::vector<std::string> firstUse = {"org.skirmish.engine.EnginePlayer.currentActivity",
                                               "android.app.Activity#getSystemService(\"vibrator\")",
                                               "android.os.Build$VERSION.SDK_INT"};
    struct Case {
        int sdkInt;
        Type type;
        std::vector<std::string> calls;  // after the first-use calls
        int playedAmplitude;
    };
    const std::vector<Case> cases = {
        {34,
         S,
         {"android.os.VibrationEffect.createOneShot(25L, 64)",
          "android.os.Vibrator#vibrate(OneShot{mDuration=25, mAmplitude=64})"},
         64},
        {34,
         M,
         {"android.os.VibrationEffect.createOneShot(100L, 128)",
          "android.os.Vibrator#vibrate(OneShot{mDuration=100, mAmplitude=128})"},
         128},
        {26,
         B,
         {"android.os.VibrationEffect.createOneShot(300L, -1)",
          "android.os.Vibrator#vibrate(OneShot{mDuration=300, mAmplitude=-1})"},
         -1},
        // Below 26 the strength cannot be chosen: the device's fixed strength for the length.
        {25, S, {"android.os.Vibrator#vibrate(25L)"}, -1},
        {25, M, {"android.os.Vibrator#vibrate(100L)"}, -1},
        {19, B, {"android.os.Vibrator#vibrate(300L)"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdkInt) + " " + VibrationManager::TypeName(c.type));
        VibrationManager::ResetState();
        // Replacing the phone also drops the manager's handles and its cached level, so the three
        // lookups in firstUse come back in every row and the new level is really read.
        UsePhone({.sdkInt = c.sdkInt});
        VibrationManager::Vibrate(c.type);
        std::vector<std::string> expected = firstUse;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(Calls(), expected);
        ASSERT_EQ(phone().RecentVibrations().size(), 1u);
        EXPECT_EQ(phone().RecentVibrations()[0].amplitudes, std::vector<int>{c.playedAmplitude});
    }
}

// The 0.3 s gap lies between the default delay of 0.1 s and the new 0.5 s, so the SMALL would have
// played under the default and its absence shows that MinDelay is used.
TEST_F(VibrationManagerTest, SettingsChangeWhatPlays) {
    VibrationManager::AndroidMediumLen = 60;
    VibrationManager::AndroidMediumAmplitude = 200;
    VibrationManager::MinDelay = 0.5f;
    VibrationManager::Vibrate(M);
    world.Step(0.3);
    VibrationManager::Vibrate(S);  // dropped: the window is now half a second
    EXPECT_THAT(Calls(), ::testing::Contains("android.os.VibrationEffect.createOneShot(60L, 200)"));
    EXPECT_EQ(phone().RecentVibrations().size(), 1u);
}

TEST_F(VibrationManagerTest, DisabledNothingReachesThePhoneAndTheStateStays) {
    world.Step(0.2);
    VibrationManager::Vibrate(M);
    const float lastTime = VibrationManager::lastVibrationFrameTime;
    // Only the call texts are cleared here; the vibration already recorded stays, which is why one
    // is still expected below.
    phone().ClearCalls();
    VibrationManager::Enabled = false;
    // A full second is well past the delay, so only the Enabled switch can be what stops the next
    // two requests.
    world.Step(1.0);
    VibrationManager::Vibrate(B);
    VibrationManager::Vibrate(S);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(phone().RecentVibrations().size(), 1u);
    EXPECT_EQ(VibrationManager::lastVibrationFrameTime, lastTime);
    EXPECT_EQ(VibrationManager::lastVibrationType, M);
}

TEST_F(VibrationManagerTest, OffAndroidTheRuleAndLogRunButNoPhoneIsCalled) {
    for (Engine::DeviceKind kind : {Engine::DeviceKind::Desktop, Engine::DeviceKind::Ios}) {
        SCOPED_TRACE(std::string(Engine::DeviceKindName(kind)));
        // Overrides the fixture's Android kind until the end of this pass of the loop.
        Engine::ScopedDeviceKind elsewhere(kind);
        // No time passes between the two kinds, so without this reset the second pass would find a
        // SMALL just played and drop its first request.
        VibrationManager::ResetState();
        world.log().Clear();
        VibrationManager::Vibrate(S);
        VibrationManager::Vibrate(S);
        EXPECT_THAT(world.log().Texts(LogLevel::Info),
                    ElementsAre("Vibrate SMALL", ::testing::StartsWith("Vibration ignored")));
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(Engine::IosTapticPlugin::Instance().Calls().empty());
        EXPECT_TRUE(world.Errors().empty());
    }
}

// The manager does not reject an unknown value: it is logged by its number and remembered as the
// last type, but no call goes to the phone, not even the first-use lookups.
TEST_F(VibrationManagerTest, AValueOutsideTheThreeTypesIsAcceptedButPlaysNothing) {
    const auto other = static_cast<Type>(7);
    VibrationManager::Vibrate(other);
    EXPECT_TRUE(Calls().empty());
    EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("Vibrate 7"));
    EXPECT_EQ(VibrationManager::lastVibrationType, other);
}

// Each setting is first moved away from its initial value, so a field that ResetState missed would
// show up here. A setting added to the manager needs a line in both halves.
TEST_F(VibrationManagerTest, ResetStateRestoresTheInitialSettingsAndForgetsTheLastVibration) {
    VibrationManager::Vibrate(B);
    VibrationManager::Enabled = false;
    VibrationManager::LogEnabled = false;
    VibrationManager::MinDelay = 3.0f;
    VibrationManager::AndroidSmallLen = 1;
    VibrationManager::AndroidSmallAmplitude = 2;
    VibrationManager::AndroidMediumLen = 3;
    VibrationManager::AndroidMediumAmplitude = 4;
    VibrationManager::AndroidBigLen = 5;
    VibrationManager::AndroidBigAmplitude = 6;
    VibrationManager::ResetState();
    EXPECT_TRUE(VibrationManager::Enabled);
    EXPECT_TRUE(VibrationManager::LogEnabled);
    EXPECT_FLOAT_EQ(VibrationManager::MinDelay, 0.1f);
    EXPECT_EQ(VibrationManager::AndroidSmallLen, 25);
    EXPECT_EQ(VibrationManager::AndroidSmallAmplitude, 64);
    EXPECT_EQ(VibrationManager::AndroidMediumLen, 100);
    EXPECT_EQ(VibrationManager::AndroidMediumAmplitude, 128);
    EXPECT_EQ(VibrationManager::AndroidBigLen, 300);
    EXPECT_EQ(VibrationManager::AndroidBigAmplitude, -1);
    // A time of -1 is more than the 0.1 s delay before game time 0, so even a request at the very
    // start is not held back. The remembered type alone would not allow that, since a SMALL does
    // not outrank a SMALL.
    EXPECT_FLOAT_EQ(VibrationManager::lastVibrationFrameTime, -1.0f);
    EXPECT_EQ(VibrationManager::lastVibrationType, S);
    VibrationManager::Vibrate(S);  // right after the BIG, yet it plays: the BIG is forgotten
    EXPECT_EQ(phone().RecentVibrations().size(), 2u);
}

}  // namespace
}  // namespace Vantu::Toolkit
