/*
 * Stands between callers and a replaceable ad provider. Each request first passes CheckProvider; a
 * show request then asks the provider whether it is ready, and only a ready provider receives the
 * callback. From that hand-over on, answering is the provider's duty; before it, the controller
 * answers Failed itself, inside the call. The ads-off flag is only stored here and holds back no
 * show request, so callers have to ask IsPremium themselves.
 */
#include "bridge/ads/VantuAdsController.h"

#include "platform/core/Log.h"

namespace Vantu::SorboBridge::Ads {
namespace {

constexpr const char* kNoProvider = "No video provider defined";

}  // namespace

bool VantuAdsController::CheckProvider(const AdCallback& callback) {
    if (provider) return true;
    Engine::Log::Error(kNoProvider, this);
    if (callback) callback(AdResult::Failed);
    return false;
}

bool VantuAdsController::CheckProvider() {
    if (provider) return true;
    Engine::Log::Error(kNoProvider, this);
    return false;
}

void VantuAdsController::ShowVideoAd(AdCallback callback) {
    if (!CheckProvider(callback)) return;
    if (VideoAdReady()) {
        // The callback is moved away here, so the return has to follow: the lines below would test
        // an emptied callback.
        provider->ShowInterstitialAd(std::move(callback));
        return;
    }
    Engine::Log::Info("Interstitial ad provider not ready", this);
    if (callback) callback(AdResult::Failed);
}

void VantuAdsController::ShowRewardedAd(AdCallback callback) {
    if (!CheckProvider(callback)) return;
    if (RewardedVideoReady()) {
        provider->ShowRewardedAd(std::move(callback));
        return;
    }
    Engine::Log::Info("Rewarded ad provider not ready", this);
    if (callback) callback(AdResult::Failed);
}

bool VantuAdsController::VideoAdReady() { return CheckProvider() && provider->InterstitialReady(); }

bool VantuAdsController::RewardedVideoReady() { return CheckProvider() && provider->RewardedReady(); }

bool VantuAdsController::BannerReady() { return CheckProvider() && provider->BannerReady(); }

void VantuAdsController::ShowBanner() {
    if (CheckProvider()) provider->ShowBanner();
}

void VantuAdsController::HideBanner() {
    if (CheckProvider()) provider->HideBanner();
}

void VantuAdsController::AddListenerIapUpdated(std::function<void()> /*listener*/) {}

void VantuAdsController::DebugSetPremium(bool value) {
    // Set before the banner is hidden, so the flag holds even without a provider, when HideBanner
    // only logs. A false value brings no banner back.
    isPremium = value;
    if (value) HideBanner();
}

void VantuAdsController::PurchasePremium() {
    isPremium = true;
    HideBanner();
}

}  // namespace Vantu::SorboBridge::Ads
