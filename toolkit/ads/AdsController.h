#pragma once
// AdsController: the toolkit's front for ads. It checks that a provider is set and ready before
// asking it for an interstitial, a rewarded video or the banner; a show request it cannot pass on
// is answered with Failed before it returns.
//
// Logged (information unless said): "ShowVideoAd", "ShowRewardedAd", "ShowBanner" and
// "HideBanner" on each such call; the error "No video provider defined" when one of those finds no
// provider; "Interstitial ad provider not ready", "Rewarded ad provider not ready" and "Banner ad
// provider not ready" when the provider declines. The readiness queries log nothing.

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ads/AdResult.h"
#include "toolkit/ads/IAdsProvider.h"

namespace Vantu::Toolkit::Ads {

class AdsController : public Engine::Behaviour {
public:
    /// Editor setting.
    Engine::Ref<IAdsProvider> provider;

    template <class V>
    static void Fields(V& v) {
        v("provider", &AdsController::provider);
    }

    /// An interstitial.
    void ShowVideoAd(AdCallback callback);
    void ShowRewardedAd(AdCallback callback);
    /// The provider's answer; false without one.
    bool RewardedVideoReady();
    bool BannerReady();
    void ShowBanner();
    void HideBanner();
    /// True with a provider; otherwise logs the error, answers the callback (when set) with
    /// Failed and returns false.
    bool CheckProvider(const AdCallback& callback);
    /// True with a provider; otherwise logs the error and returns false.
    bool CheckProvider();
};

}  // namespace Vantu::Toolkit::Ads
