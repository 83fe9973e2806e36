#pragma once
// An ads provider whose readiness the test sets; it records the calls it gets and keeps the
// callbacks of the ads it is asked to show. Serves both providers' interfaces (the bridge's and
// the toolkit's, which have the same operations over their own AdCallback).

#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {

template <class Provider, class Callback>
class RecordingAdsProvider : public Provider {
public:
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool bannerReady = true;
    std::vector<std::string> calls;
    std::vector<Callback> pending;

    bool InterstitialReady() override { return interstitialReady; }
    void ShowInterstitialAd(Callback callback) override {
        calls.push_back("ShowInterstitialAd");
        pending.push_back(std::move(callback));
    }
    bool RewardedReady() override { return rewardedReady; }
    void ShowRewardedAd(Callback callback) override {
        calls.push_back("ShowRewardedAd");
        pending.push_back(std::move(callback));
    }
    bool BannerReady() override { return bannerReady; }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
};

}  // namespace Engine::Testing
