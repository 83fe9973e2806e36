// The toolkit's placeholder video ad drawn offscreen and read back by pixels
// (tests/toolkit/ads/data/scenes/FakeVideoAds.json): at a near-zero time scale its gauge fills on
// real time, the finish button appears after the video's 5 s, and a tap on it takes the screen
// away.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "UiWindowFixture.h"
#include "platform/data/AssetDatabase.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ads/AdsController.h"

namespace {

using Engine::Color;
using FrontendTesting::SameColour;
using FrontendTesting::Show;
using FrontendTesting::UiWindow;
using Vantu::Toolkit::Ads::AdResult;

TEST(FrontendFakeVideoAd, TheGaugeFillsOnRealTimeAndTheFinishButtonClosesTheScreen) {
    Vantu::Toolkit::EnsureToolkitTypes();
    UiWindow w;  // 540 x 960: the canvas of 1080 x 1920 units at half scale
    w.database = std::make_unique<Engine::AssetDatabase>(std::filesystem::path(SKIRMISH_TEST_DATA_DIR) /
                                                         "toolkit/ads/data");
    Vantu::Toolkit::Ads::AdsController* controller = nullptr;
    for (Engine::SceneObject* root : w.database->LoadScene("scenes/FakeVideoAds.json", w.world.runtime()))
        if (!controller) controller = root->GetComponent<Vantu::Toolkit::Ads::AdsController>();
    ASSERT_NE(controller, nullptr);

    const Color panel(0.1f, 0.1f, 0.15f), green(0, 1, 0), grey(0.5f, 0.5f, 0.5f), blue(0, 0, 1), red(1, 0, 0);
    // View pixels: the gauge spans x 70..470 around y 480, the finish button x 170..370, y 240..320
    // (its label in the middle), the skip button x 400..520, y 880..940.
    const float gaugeY = 480, quarter = 170, threeQuarters = 370;
    const float finishX = 180, finishY = 250, corner = 20;

    w.Step();
    EXPECT_TRUE(SameColour(w.At(corner, corner), UiWindow::kBackground)) << "no screen before the show";

    w.world.runtime().SetTimeScale(0.0001);
    std::vector<AdResult> answers;
    controller->ShowRewardedAd([&](AdResult r) { answers.push_back(r); });
    for (int i = 0; i < 150; ++i) w.Step();  // 2.5 s of real time
    EXPECT_TRUE(SameColour(w.At(corner, corner), panel)) << Show(w.At(corner, corner));
    EXPECT_TRUE(SameColour(w.At(quarter, gaugeY), green)) << "a quarter in: " << Show(w.At(quarter, gaugeY));
    EXPECT_TRUE(SameColour(w.At(threeQuarters, gaugeY), grey))
        << "three quarters in: " << Show(w.At(threeQuarters, gaugeY));
    EXPECT_TRUE(SameColour(w.At(finishX, finishY), panel)) << "no finish button yet";
    EXPECT_TRUE(SameColour(w.At(405, 885), red)) << "the skip button: " << Show(w.At(405, 885));

    for (int i = 0; i < 152; ++i) w.Step();  // past 5 s
    EXPECT_TRUE(SameColour(w.At(threeQuarters, gaugeY), green)) << Show(w.At(threeQuarters, gaugeY));
    EXPECT_TRUE(SameColour(w.At(finishX, finishY), blue))
        << "the finish button: " << Show(w.At(finishX, finishY));
    EXPECT_TRUE(answers.empty());

    w.Input().TouchDown({270, 280});
    w.Step();
    w.Input().TouchUp();
    w.Step();
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Finished});
    w.Step();
    EXPECT_TRUE(SameColour(w.At(corner, corner), UiWindow::kBackground)) << Show(w.At(corner, corner));
    EXPECT_TRUE(SameColour(w.At(finishX, finishY), UiWindow::kBackground));
    EXPECT_TRUE(w.world.Errors().empty());
}

}  // namespace
