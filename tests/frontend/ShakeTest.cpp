// The view shakes while the phone vibrates: the frame drawn is the still frame moved by a few
// pixels, on the devices whose feedback is felt, and only while the feedback lasts. The window
// stands in for a phone unless told otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FrontendTestSupport.h"
#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "platform/ios/IosTapticPlugin.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "toolkit/vibration/AndroidVibrationManager.h"
#include "toolkit/vibration/IosTapticManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using Engine::DeviceKind;
using FrontendTesting::OffscreenGame;
using Vantu::Toolkit::AndroidVibrationManager;
using Vantu::Toolkit::IosTapticManager;
using Vantu::Toolkit::VibrationManager;

void ResetHaptics() {
    VibrationManager::ResetState();
    AndroidVibrationManager::Reset();
    Engine::AndroidDevice::Instance().Reset();
    Engine::IosTapticPlugin::Instance().Reset();
}

/// Mean difference per channel (0..255) between moved(x, y) and still(x - dx, y - dy), over a
/// grid of pixels kept clear of the borders.
double Mismatch(const Frontend::Image& still, const Frontend::Image& moved, int dx, int dy) {
    constexpr int kMargin = 16, kStride = 4;
    long long sum = 0, count = 0;
    for (int y = kMargin; y < moved.height - kMargin; y += kStride)
        for (int x = kMargin; x < moved.width - kMargin; x += kStride) {
            const size_t a = (static_cast<size_t>(y) * moved.width + x) * 4;
            const size_t b = (static_cast<size_t>(y - dy) * still.width + (x - dx)) * 4;
            for (int k = 0; k < 3; ++k) sum += std::abs(int{moved.rgba[a + k]} - int{still.rgba[b + k]});
            count += 3;
        }
    return static_cast<double>(sum) / static_cast<double>(count);
}

struct Offset {
    int dx = 0, dy = 0;
    double mismatch = 0;
};

/// The whole-pixel move of still that best matches moved, up to range pixels each way.
Offset BestOffset(const Frontend::Image& still, const Frontend::Image& moved, int range) {
    Offset best{0, 0, std::numeric_limits<double>::infinity()};
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx) {
            const double m = Mismatch(still, moved, dx, dy);
            if (m < best.mismatch) best = {dx, dy, m};
        }
    return best;
}

struct ShakeCase {
    const char* name;
    DeviceKind device;
    std::function<void()> feedback;
    bool shakes;
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class FrontendShake : public ::testing::TestWithParam<ShakeCase> {
protected:
    // The phones are the game's run's own; the vibration settings are static.
    FrontendShake() { VibrationManager::ResetState(); }
    ~FrontendShake() override { VibrationManager::ResetState(); }
};

TEST_P(FrontendShake, MovesTheDrawnFrameWhileTheFeedbackLasts) {
    const ShakeCase& c = GetParam();
    OffscreenGame game(7, c.device);
    game.Frames(30);  // the warmed-up arena, standing still
    // The UI (the characters' health bars, the ad banner once it has loaded) sits on the screen
    // and does not shake: the scene alone is compared.
    const auto sceneOnly = [&game] {
        for (Engine::Canvas* canvas :
             std::vector<Engine::Canvas*>(game.scene.Runtime().GetService<Engine::UiSystem>().Canvases()))
            canvas->SetEnabled(false);
    };
    Frontend::GameWindow& window = *game.window;
    // Up to 1% of the view's height each way, and a little for a fraction of a pixel.
    const int range = window.Viewport().h / 100 + 2;
    int largest = 0;
    // Half a second apart: the previous feedback is over and the next one is not held back.
    for (int moment = 0; moment < 4; ++moment) {
        SCOPED_TRACE("moment " + std::to_string(moment));
        game.Frames(30);
        sceneOnly();
        window.DrawOnly();
        const Frontend::Image still = window.Capture();
        c.feedback();
        window.DrawOnly();  // the same instant, so the shake is the only difference
        const Frontend::Image shaken = window.Capture();
        if (!c.shakes) {
            EXPECT_EQ(shaken.rgba, still.rgba) << "the view shook";
            continue;
        }
        const double unmoved = Mismatch(still, shaken, 0, 0);
        const Offset best = BestOffset(still, shaken, range);
        largest = std::max({largest, std::abs(best.dx), std::abs(best.dy)});
        if (best.dx == 0 && best.dy == 0) continue;  // the shake passes through its middle
        // A move of the whole picture, not a different picture: the moved still frame matches.
        EXPECT_LT(best.mismatch, 0.1 * unmoved) << "best move (" << best.dx << ", " << best.dy << ") leaves "
                                                << best.mismatch << " against " << unmoved << " unmoved";
        EXPECT_LT(std::abs(best.dx), range);
        EXPECT_LT(std::abs(best.dy), range);
    }
    if (c.shakes) {
        EXPECT_GE(largest, 3) << "the view hardly moved";
    }

    // Once the feedback is over, the frame is what it is with no feedback at all.
    game.Frames(30);
    window.DrawOnly();
    const Frontend::Image after = window.Capture();
    ResetHaptics();
    window.DrawOnly();
    EXPECT_EQ(window.Capture().rgba, after.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Feedback, FrontendShake,
    ::testing::Values(
        ShakeCase{"AndroidBigVibration", DeviceKind::Android,
                  [] { VibrationManager::Vibrate(VibrationManager::VibrationType::BIG); }, true},
        ShakeCase{"IosHeavyImpact", DeviceKind::Ios,
                  [] { IosTapticManager::Impact(IosTapticManager::ImpactFeedback::Heavy); }, true},
        // The game's vibrations are Android one-shots: an iPhone and the desktop feel nothing.
        ShakeCase{"IosBigVibration", DeviceKind::Ios,
                  [] { VibrationManager::Vibrate(VibrationManager::VibrationType::BIG); }, false},
        ShakeCase{"DesktopBigVibration", DeviceKind::Desktop,
                  [] { VibrationManager::Vibrate(VibrationManager::VibrationType::BIG); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontendWindowDevice, IsAPhoneUnlessToldAndIsPutBackWhenTheWindowCloses) {
    struct Case {
        const char* what;
        DeviceKind before;  // the process's device kind when the window opens
        bool setDevice;
        DeviceKind device;
        DeviceKind expected;  // while the window is open
    };
    for (const Case& c :
         {Case{"default", DeviceKind::Desktop, false, DeviceKind::Desktop, DeviceKind::Android},
          Case{"ios", DeviceKind::Desktop, true, DeviceKind::Ios, DeviceKind::Ios},
          Case{"desktop", DeviceKind::Ios, true, DeviceKind::Desktop, DeviceKind::Desktop}}) {
        SCOPED_TRACE(c.what);
        const Engine::ScopedDeviceKind before(c.before);
        Engine::Testing::TestWorld world;
        {
            Frontend::WindowOptions options;
            options.offscreen = true;
            options.audio = false;
            options.overlay = false;
            if (c.setDevice) options.device = c.device;
            Frontend::GameWindow window(world.runtime(), options);
            EXPECT_EQ(Engine::CurrentDeviceKind(), c.expected);
        }
        EXPECT_EQ(Engine::CurrentDeviceKind(), c.before);
    }
}

}  // namespace
