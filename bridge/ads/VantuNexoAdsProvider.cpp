/*
 * Connects the controller's requests to the ads service, which answers later through listeners.
 * Awake starts the initialisation and the LoadBanner routine, which polls a flag that the
 * service's answer sets; the banner's own load answer sets a second flag, for which the ShowBanner
 * routines wait. Interstitials and rewarded videos use neither flag: their readiness is asked of
 * the service each time, and each show registers its own listener for a single answer.
 */
#include "bridge/ads/VantuNexoAdsProvider.h"

#include <memory>

#include "bridge/ads/VantuAdsListener.h"
#include "platform/core/Log.h"

namespace Vantu::SorboBridge::Ads {
namespace {

constexpr double kPollSeconds = 0.5;

/// Hands the service's initialisation answer to the provider while it is alive.
class InitializationForwarder : public Engine::IAdsInitializationListener {
public:
    explicit InitializationForwarder(VantuNexoAdsProvider& provider) : provider_(&provider) {}
    void OnInitializationComplete() override {
        if (VantuNexoAdsProvider* p = provider_.Get()) p->OnInitializationComplete();
    }
    void OnInitializationFailed(Engine::AdsInitializationError error, const std::string& message) override {
        if (VantuNexoAdsProvider* p = provider_.Get()) p->OnInitializationFailed(error, message);
    }

private:
    Engine::Ref<VantuNexoAdsProvider> provider_;
};

}  // namespace

void VantuNexoAdsProvider::Awake() {
    Engine::AdsService& service = Engine::AdsService::Current();
    // This and the next two early returns leave the placement ids empty and start no routine.
    if (!service.IsSupported()) return;
    if (!vantuSorboDef) return;
    const VantuSorboPlatformConf& conf = vantuSorboDef->androidConf;
    if (conf.gameId.empty()) return;
    // Both flags are cleared before Initialize, so an answer given during that call is not wiped
    // afterwards.
    nexoAdsIsInitialized = false;
    bannerIsLoaded = false;
    Engine::Log::Info("Waiting for initialize ads " + conf.gameId, this);
    service.Initialize(conf.gameId, vantuSorboDef->testMode, vantuSorboDef->enablePerPlacementLoad,
                       std::make_shared<InitializationForwarder>(*this));
    bannerPlacementId = conf.bannerPlacementId;
    simplePlacementId = conf.simplePlacementId;
    rewardedPlacementId = conf.rewardedPlacementId;
    // Started last, because the routine logs and loads bannerPlacementId, which has to be filled
    // by then.
    StartRoutine(LoadBanner());
}

void VantuNexoAdsProvider::OnInitializationComplete() {
    Engine::Log::Info("VantuSorbo : Nexo Ads initialization complete.", this);
    // Ends the wait in LoadBanner at its next look; nothing else is started from here.
    nexoAdsIsInitialized = true;
}

void VantuNexoAdsProvider::OnInitializationFailed(Engine::AdsInitializationError error,
                                                  const std::string& message) {
    // Only logs: nexoAdsIsInitialized stays false, so LoadBanner goes on waiting.
    Engine::Log::Info("Nexo Ads initialization failed : " +
                          std::string(Engine::AdsInitializationErrorName(error)) + " - " + message,
                      this);
}

Engine::Routine VantuNexoAdsProvider::LoadBanner() {
    Engine::Log::Info("Waiting for load banner " + bannerPlacementId, this);
    while (!nexoAdsIsInitialized) co_await Engine::WaitForSeconds(kPollSeconds);
    Engine::AdsService& service = Engine::AdsService::Current();
    service.SetBannerPosition(Engine::AdsBannerPosition::BottomCenter);
    // The load may be answered after this provider is gone. The callbacks therefore hold a Ref,
    // and an answer that finds no target is dropped; a captured this would dangle.
    Engine::Ref<VantuNexoAdsProvider> self(this);
    service.LoadBanner(
        bannerPlacementId,
        [self] {
            if (VantuNexoAdsProvider* p = self.Get()) p->OnBannerLoaded();
        },
        [self](const std::string& message) {
            if (VantuNexoAdsProvider* p = self.Get()) p->OnBannerError(message);
        });
}

void VantuNexoAdsProvider::OnBannerLoaded() {
    Engine::Log::Info("VantuSorbo : Banner Loaded", this);
    // Lets the waiting ShowBannerWhenReady routines pass, provided the service also reports the
    // placement ready.
    bannerIsLoaded = true;
}

void VantuNexoAdsProvider::OnBannerError(const std::string& message) {
    Engine::Log::Info("VantuSorbo : Banner Error: " + message, this);
}

bool VantuNexoAdsProvider::InterstitialReady() {
    return Engine::AdsService::Current().IsReady(simplePlacementId);
}

bool VantuNexoAdsProvider::RewardedReady() {
    return Engine::AdsService::Current().IsReady(rewardedPlacementId);
}

bool VantuNexoAdsProvider::BannerReady() { return Engine::AdsService::Current().IsReady(bannerPlacementId); }

void VantuNexoAdsProvider::ShowInterstitialAd(AdCallback callback) {
    ShowAd(simplePlacementId, std::move(callback));
}

void VantuNexoAdsProvider::ShowRewardedAd(AdCallback callback) {
    ShowAd(rewardedPlacementId, std::move(callback));
}

void VantuNexoAdsProvider::ShowAd(const std::string& placementId, AdCallback callback) {
    // The listener is registered before Show, so an error reported during that call still reaches
    // it. The returned pointer can be dropped because the service's registration keeps the
    // listener alive until it has answered.
    VantuAdsListener::Create(std::move(callback));
    Engine::AdsService::Current().Show(placementId);
}

void VantuNexoAdsProvider::ShowBanner() { StartRoutine(ShowBannerWhenReady()); }

Engine::Routine VantuNexoAdsProvider::ShowBannerWhenReady() {
    // Two conditions have to hold together below: BannerReady is the service's present word on the
    // placement, while bannerIsLoaded records that this provider's own load succeeded.
    Engine::Log::Info("Waiting for show banner " + bannerPlacementId, this);
    while (!(BannerReady() && bannerIsLoaded)) co_await Engine::WaitForSeconds(kPollSeconds);
    Engine::Log::Info("VantuSorbo : Banner ready", this);
    Engine::AdsService::Current().ShowBanner(bannerPlacementId);
}

void VantuNexoAdsProvider::HideBanner() { Engine::AdsService::Current().HideBanner(); }

}  // namespace Vantu::SorboBridge::Ads
