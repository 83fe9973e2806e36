/*
 * Guards each show or hide request before it reaches the provider. A show request for a video
 * first passes CheckProvider, then the provider's readiness query, and only then hands its
 * callback over; a request stopped at either step is answered here. Banner requests carry no
 * callback, so their failures are only logged.
 */
#include "toolkit/ads/AdsController.h"

#include "platform/core/Log.h"

namespace Vantu::Toolkit::Ads {
namespace {

constexpr const char* kNoProvider = "No video provider defined";

// Callbacks are optional, and calling an empty std::function would throw.
void Answer(const AdCallback& callback, AdResult result) {
    if (callback) callback(result);
}

}  // namespace

bool AdsController::CheckProvider(const AdCallback& callback) {
    if (provider) return true;
    Engine::Log::Error(kNoProvider, this);
    Answer(callback, AdResult::Failed);
    return false;
}

bool AdsController::CheckProvider() {
    if (provider) return true;
    Engine::Log::Error(kNoProvider, this);
    return false;
}

void AdsController::ShowVideoAd(AdCallback callback) {
    Engine::Log::Info("ShowVideoAd", this);
    // CheckProvider has already answered Failed here, so answering again would break the
    // one-answer rule.
    if (!CheckProvider(callback)) return;
    if (provider->InterstitialReady()) {
        // The callback moves to the provider, which now owes the answer; returning keeps the
        // Failed answer below for the declined case.
        provider->ShowInterstitialAd(std::move(callback));
        return;
    }
    Engine::Log::Info("Interstitial ad provider not ready", this);
    Answer(callback, AdResult::Failed);
}

void AdsController::ShowRewardedAd(AdCallback callback) {
    Engine::Log::Info("ShowRewardedAd", this);
    if (!CheckProvider(callback)) return;
    if (provider->RewardedReady()) {
        provider->ShowRewardedAd(std::move(callback));
        return;
    }
    Engine::Log::Info("Rewarded ad provider not ready", this);
    Answer(callback, AdResult::Failed);
}

bool AdsController::RewardedVideoReady() { return provider && provider->RewardedReady(); }

bool AdsController::BannerReady() { return provider && provider->BannerReady(); }

void AdsController::ShowBanner() {
    Engine::Log::Info("ShowBanner", this);
    if (!CheckProvider()) return;
    if (provider->BannerReady()) {
        provider->ShowBanner();
        return;
    }
    Engine::Log::Info("Banner ad provider not ready", this);
}

void AdsController::HideBanner() {
    Engine::Log::Info("HideBanner", this);
    // Hiding does not depend on BannerReady, unlike showing.
    if (CheckProvider()) provider->HideBanner();
}

}  // namespace Vantu::Toolkit::Ads
