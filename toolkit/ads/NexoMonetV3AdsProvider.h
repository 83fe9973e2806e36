#pragma once
// NexoMonetV3AdsProvider: the place of an ads service that is not wired in. Nothing is ever
// ready, and every show request is answered with Failed before it returns. The placement and game
// ids are kept as editor settings for the day it is; nothing reads them.

#include <string>

#include "toolkit/ads/IAdsProvider.h"

namespace Vantu::Toolkit::Ads {

class NexoMonetV3AdsProvider : public IAdsProvider {
public:
    // Editor settings (unread).
    std::string rewardedPlacementId = "rewardedVideo";
    std::string simplePlacementId = "video";
    std::string bannerPlacementId = "banner";
    std::string androidGameId;
    std::string iosGameId;
    bool debugMode = false;

    template <class V>
    static void Fields(V& v) {
        v("rewardedPlacementId", &NexoMonetV3AdsProvider::rewardedPlacementId);
        v("simplePlacementId", &NexoMonetV3AdsProvider::simplePlacementId);
        v("bannerPlacementId", &NexoMonetV3AdsProvider::bannerPlacementId);
        v("androidGameId", &NexoMonetV3AdsProvider::androidGameId);
        v("iosGameId", &NexoMonetV3AdsProvider::iosGameId);
        v("debugMode", &NexoMonetV3AdsProvider::debugMode);
    }

    bool InterstitialReady() override { return false; }
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override { return false; }
    void ShowRewardedAd(AdCallback callback) override;
};

}  // namespace Vantu::Toolkit::Ads
