#pragma once
// Shared fixture of the haptics tests: a test world on an Android device, with the manager's static
// settings and last vibration put back to their initial state before and after. The substitute
// phones and the Android handles and cached answers are the world's run's own, fresh with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "platform/ios/IosTapticPlugin.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"
#include "toolkit/vibration/AndroidVibrationManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Vantu::Toolkit::Testing {

class VibrationFixture : public ::testing::Test {
protected:
    VibrationFixture() { VibrationManager::ResetState(); }
    ~VibrationFixture() override { VibrationManager::ResetState(); }

    /// Everything back to its initial state within the same run (between the rows of a table).
    static void ResetAll() {
        VibrationManager::ResetState();
        AndroidVibrationManager::Reset();
        Engine::AndroidDevice::Instance().Reset();
        Engine::IosTapticPlugin::Instance().Reset();
    }
    /// A new phone: the handles and cached answers of the old one are dropped with it.
    static void UsePhone(Engine::AndroidDeviceSettings settings) {
        Engine::AndroidDevice::Instance().Reset(settings);
        AndroidVibrationManager::Reset();
    }
    static Engine::AndroidDevice& phone() { return Engine::AndroidDevice::Instance(); }
    static std::vector<std::string> Calls() { return phone().CallTexts(); }

    Engine::Testing::TestWorld world;
    Engine::ScopedDeviceKind android{Engine::DeviceKind::Android};
};

}  // namespace Vantu::Toolkit::Testing
