// The shipped scene on a phone: the fight's hits vibrate, and none of them writes a log line (a
// line per hit would bury everything else a run writes).
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using Vantu::Toolkit::VibrationManager;

struct PhoneReset {
    PhoneReset() { Reset(); }
    ~PhoneReset() { Reset(); }
    // The phone and the bridge's handles are the scene's run's own, fresh with it.
    static void Reset() { VibrationManager::ResetState(); }
};

TEST(ShippedVibrationLog, ARoundOnAPhoneVibratesWithoutALogLineForIt) {
    const PhoneReset reset;
    const Engine::ScopedDeviceKind android(Engine::DeviceKind::Android);
    ScenarioTesting::GameScene scene(7);
    Autopilot pilot(7);
    scene.core->Go();
    scene.Play(&pilot, 60.0);
    EXPECT_GT(Engine::AndroidDevice::Instance().CallTexts().size(), 0u) << "the hits reached the phone";
    size_t vibrationLines = 0;
    for (const std::string& text : scene.log.Texts())
        if (text.find("Vibrat") != std::string::npos) ++vibrationLines;
    EXPECT_EQ(vibrationLines, 0u);
}

}  // namespace
