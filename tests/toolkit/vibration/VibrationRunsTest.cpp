// The Android vibration manager's handles and cached answers belong to a run, like the phone
// they reach: a later run (or one made while another lives) looks its phone up afresh and asks it
// again, without any reset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "platform/scene/Runtime.h"
#include "toolkit/vibration/AndroidVibrationManager.h"

namespace Vantu::Toolkit {
namespace {

using ::testing::ElementsAre;

// What a run's phone hears from a first one-shot on level 26 or up, lookups included.
const std::vector<std::string> kFirstOneShot = {
    "org.skirmish.engine.EnginePlayer.currentActivity",
    "android.app.Activity#getSystemService(\"vibrator\")",
    "android.os.Build$VERSION.SDK_INT",
    "android.os.VibrationEffect.createOneShot(25L, 64)",
    "android.os.Vibrator#vibrate(OneShot{mDuration=25, mAmplitude=64})",
};

std::vector<std::string> OneShotCalls() {
    AndroidVibrationManager::CreateOneShot(25, 64);
    return Engine::AndroidDevice::Instance().CallTexts();
}

TEST(VibrationRunsTest, EachRunLooksItsOwnPhoneUpAndAsksItAgain) {
    const Engine::ScopedDeviceKind android(Engine::DeviceKind::Android);
    auto first = std::make_unique<Engine::Runtime>();
    ASSERT_EQ(OneShotCalls(), kFirstOneShot);
    Engine::AndroidDevice::Instance().ClearCalls();
    {
        Engine::Runtime second;
        EXPECT_EQ(OneShotCalls(), kFirstOneShot) << "a run made while the first lives";
        EXPECT_EQ(Engine::AndroidDevice::Instance().RecentVibrations().size(), 1u);
    }
    // The first run keeps its handles and answers: no lookup again.
    AndroidVibrationManager::CreateOneShot(25, 64);
    EXPECT_THAT(Engine::AndroidDevice::Instance().CallTexts(),
                ElementsAre("android.os.VibrationEffect.createOneShot(25L, 64)",
                            "android.os.Vibrator#vibrate(OneShot{mDuration=25, mAmplitude=64})"));
    first.reset();
    Engine::Runtime third;
    Engine::AndroidDevice::Instance().Reset({.sdkInt = 25});
    AndroidVibrationManager::CreateOneShot(25, 64);
    EXPECT_THAT(Engine::AndroidDevice::Instance().CallTexts(),
                ElementsAre("org.skirmish.engine.EnginePlayer.currentActivity",
                            "android.app.Activity#getSystemService(\"vibrator\")",
                            "android.os.Build$VERSION.SDK_INT", "android.os.Vibrator#vibrate(25L)"))
        << "a run made after the first ended reads its own phone's level";
}

}  // namespace
}  // namespace Vantu::Toolkit
