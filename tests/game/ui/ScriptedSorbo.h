#pragma once
// A publisher facade source whose answers the test scripts: whether a rewarded video is available
// and when each video answers, and whether interstitials are refused (done at once) or kept open
// until the test closes them. It records each banner and interstitial request.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/VantuSorboAdapter.h"

namespace UiTesting {

class ScriptedSorbo : public Vantu::SorboBridge::VantuSorboAdapter {
public:
    // Rewarded videos
    bool available = true;
    int availabilityAsks = 0;
    std::vector<std::optional<std::string>> videoTypes;
    std::vector<std::function<void(bool)>> videosOut;
    // Banners and interstitials
    bool adsOn = false;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> open;
    /// Runs at each banner request (what the screen shows at that moment).
    std::function<void()> onBanner;

    bool IsRewardedVideoAvailable() override {
        ++availabilityAsks;
        return available;
    }
    void ShowRewardedVideo(std::function<void(bool)> callback,
                           const std::optional<std::string>& type) override {
        videoTypes.push_back(type);
        videosOut.push_back(std::move(callback));
    }
    /// The oldest video out ends, watched or not.
    void Answer(bool rewarded) {
        ASSERT_FALSE(videosOut.empty()) << "no video is out";
        std::function<void(bool)> callback = std::move(videosOut.front());
        videosOut.erase(videosOut.begin());
        callback(rewarded);
    }

    void ShowBanner() override {
        calls.emplace_back("ShowBanner");
        if (onBanner) onBanner();
    }
    void ShowInterstitial(std::function<void()> onComplete) override {
        calls.emplace_back("ShowInterstitial");
        if (adsOn) {
            open.push_back(std::move(onComplete));
        } else {
            onComplete();
        }
    }
    /// The open interstitials close.
    void CloseAll() {
        std::vector<std::function<void()>> closing;
        closing.swap(open);
        for (auto& done : closing) done();
    }

protected:
    void Awake() override {}  // no cohort provider to set up
};

}  // namespace UiTesting
