#pragma once
// VantuIAdsProvider: what the ads controller asks of a concrete ad provider.

#include "bridge/ads/AdResult.h"
#include "platform/scene/Behaviour.h"

namespace Vantu::SorboBridge::Ads {

class VantuIAdsProvider : public Engine::Behaviour {
public:
    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitialAd(AdCallback callback) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewardedAd(AdCallback callback) = 0;
    virtual bool BannerReady() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

}  // namespace Vantu::SorboBridge::Ads
