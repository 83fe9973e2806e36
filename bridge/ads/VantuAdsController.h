#pragma once
// VantuAdsController: checks that a provider is set and ready before it asks for an interstitial,
// a rewarded video or the banner, and answers every show request exactly once. It also holds the
// ads-off flag, in memory only (no purchase is involved in setting it).
//
// Logged: the error "No video provider defined" on each request or readiness query without a
// provider; the information "Interstitial ad provider not ready" or "Rewarded ad provider not
// ready" when the provider is not ready (the callback then gets Failed).

#include <functional>

#include "bridge/ads/AdResult.h"
#include "bridge/ads/VantuIAdsProvider.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Vantu::SorboBridge::Ads {

class VantuAdsController : public Engine::Behaviour {
public:
    /// Editor setting.
    Engine::Ref<VantuIAdsProvider> provider;

    template <class V>
    static void Fields(V& v) {
        v("provider", &VantuAdsController::provider);
    }

    [[nodiscard]] bool IsPremium() const { return isPremium; }

    /// An interstitial.
    void ShowVideoAd(AdCallback callback);
    bool VideoAdReady();
    void ShowRewardedAd(AdCallback callback);
    bool RewardedVideoReady();
    bool BannerReady();
    void ShowBanner();
    void HideBanner();
    /// True with a provider; otherwise logs, answers the callback with Failed and returns false.
    bool CheckProvider(const AdCallback& callback);
    /// True with a provider; otherwise logs and returns false.
    bool CheckProvider();
    /// Does nothing: there are no purchases to follow.
    void AddListenerIapUpdated(std::function<void()> listener);
    void DebugSetPremium(bool value);
    /// Turns ads off for the rest of the run; takes no payment.
    void PurchasePremium();

private:
    bool isPremium = false;
};

}  // namespace Vantu::SorboBridge::Ads
