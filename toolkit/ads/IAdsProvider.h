#pragma once
// IAdsProvider: what AdsController asks of an ads provider. Banners are optional: a provider
// without them keeps the defaults (never ready, showing and hiding do nothing).

#include "platform/scene/Behaviour.h"
#include "toolkit/ads/AdResult.h"

namespace Vantu::Toolkit::Ads {

class IAdsProvider : public Engine::Behaviour {
public:
    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitialAd(AdCallback callback) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewardedAd(AdCallback callback) = 0;
    virtual bool BannerReady() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

}  // namespace Vantu::Toolkit::Ads
