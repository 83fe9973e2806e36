#pragma once
// tests/toolkit/ads/data/scenes/FakeVideoAds.json read into a test world: an ads controller over
// the fake provider, and its two placeholder screens under a canvas scaled from 1080 x 1920 (one
// unit is one pixel of the default screen). The interstitial screen can be skipped, the rewarded
// one cannot; both last 5 s. Taps go through the scene's event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"
#include "support/TouchScript.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/FakeAdsProvider.h"
#include "toolkit/ads/UIFakeVideoAd.h"

namespace Vantu::Toolkit::Ads {

/// Results by name in failure messages.
inline void PrintTo(AdResult result, std::ostream* os) {
    switch (result) {
        case AdResult::Finished:
            *os << "Finished";
            return;
        case AdResult::Skipped:
            *os << "Skipped";
            return;
        case AdResult::Failed:
            *os << "Failed";
            return;
    }
    *os << static_cast<int>(result);
}

}  // namespace Vantu::Toolkit::Ads

namespace AdsTesting {

/// Every answer one callback got, in order.
struct Answers {
    std::vector<Vantu::Toolkit::Ads::AdResult> got;
    Vantu::Toolkit::Ads::AdCallback Callback() {
        return [this](Vantu::Toolkit::Ads::AdResult r) { got.push_back(r); };
    }
};

inline std::filesystem::path AdsDataFolder() {
    return std::filesystem::path(SKIRMISH_SOURCE_DIR) / "tests/toolkit/ads/data";
}

/// One of the scene's screens and the parts a test looks at.
struct Screen {
    Vantu::Toolkit::Ads::UIFakeVideoAd* ad = nullptr;
    Engine::Image* gauge = nullptr;
    Engine::SceneObject* finish = nullptr;

    Engine::SceneObject& Panel() const { return ad->GetSceneObject(); }
    bool Shown() const { return Panel().ActiveSelf(); }
    bool FinishShown() const { return finish->ActiveSelf(); }
};

struct FakeAdsScene {
    // Centres of the buttons in screen pixels from the bottom left.
    static constexpr Engine::Vector2 kFinishButton{540, 560};
    static constexpr Engine::Vector2 kSkipButton{920, 1820};

    Engine::AssetDatabase database{AdsDataFolder()};  // first: outlives the scene read from it
    Engine::Testing::TestWorld world;
    Vantu::Toolkit::Ads::AdsController* controller = nullptr;
    Vantu::Toolkit::Ads::FakeAdsProvider* provider = nullptr;
    Screen video;
    Screen rewarded;

    FakeAdsScene() {
        Vantu::Toolkit::EnsureToolkitTypes();
        const std::vector<Engine::SceneObject*> roots =
            database.LoadScene("scenes/FakeVideoAds.json", world.runtime());
        for (Engine::SceneObject* root : roots) {
            if (!controller) controller = root->GetComponent<Vantu::Toolkit::Ads::AdsController>();
            if (!provider) provider = root->GetComponent<Vantu::Toolkit::Ads::FakeAdsProvider>();
            if (root->GetName() == "Canvas") {
                video = Find(*root, "VideoAd");
                rewarded = Find(*root, "RewardedVideoAd");
            }
        }
        EXPECT_NE(controller, nullptr);
        EXPECT_NE(provider, nullptr);
        EXPECT_NE(video.ad, nullptr);
        EXPECT_NE(rewarded.ad, nullptr);
        world.Step();
    }

    Engine::InputSystem& Input() { return world.runtime().GetService<Engine::InputSystem>(); }
    /// A finger down at p on one frame and up on the next, frames of realDelta seconds.
    void Tap(Engine::Vector2 p, double realDelta) {
        Input().TouchDown(p);
        world.Step(realDelta);
        Input().TouchUp();
        world.Step(realDelta);
    }

private:
    static Screen Find(Engine::SceneObject& canvas, const char* name) {
        Screen s;
        Engine::Transform* panel = canvas.GetTransform().Find(name);
        if (!panel) return s;
        s.ad = panel->GetSceneObject().GetComponent<Vantu::Toolkit::Ads::UIFakeVideoAd>();
        s.gauge = s.ad ? s.ad->gaugeImage.Get() : nullptr;
        s.finish = s.ad ? s.ad->finishButton.Get() : nullptr;
        return s;
    }
};

}  // namespace AdsTesting
