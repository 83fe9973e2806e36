#pragma once
// FakeAdsProvider: plays the placeholder video screens instead of real ads, one screen for
// interstitials and one for rewarded videos; an ad is ready when its screen is set. No banner.
// Asked to show without its screen (a caller that skipped the readiness check), it answers Failed.

#include "platform/core/Ref.h"
#include "toolkit/ads/IAdsProvider.h"
#include "toolkit/ads/UIFakeVideoAd.h"

namespace Vantu::Toolkit::Ads {

class FakeAdsProvider : public IAdsProvider {
public:
    /// Editor settings: the screens for interstitials and for rewarded videos.
    Engine::Ref<UIFakeVideoAd> fakeVideoAdObj;
    Engine::Ref<UIFakeVideoAd> fakeRewardedVideoAdObj;

    template <class V>
    static void Fields(V& v) {
        v("fakeVideoAdObj", &FakeAdsProvider::fakeVideoAdObj);
        v("fakeRewardedVideoAdObj", &FakeAdsProvider::fakeRewardedVideoAdObj);
    }

    bool InterstitialReady() override { return static_cast<bool>(fakeVideoAdObj); }
    /// Failed at once when the screen is not set (or gone).
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override { return static_cast<bool>(fakeRewardedVideoAdObj); }
    void ShowRewardedAd(AdCallback callback) override;
};

}  // namespace Vantu::Toolkit::Ads
