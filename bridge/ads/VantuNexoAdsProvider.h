#pragma once
// VantuNexoAdsProvider: the provider over the run's ads service. At creation it initialises the
// service with the Android configuration of vantuSorboDef and starts loading the banner once the
// service is ready; it answers readiness per placement, shows interstitials and rewarded videos
// through a VantuAdsListener per request, and shows or hides the banner.
//
// Nothing happens on a device the service does not support, or without a game id: the provider
// stays uninitialised and the service's readiness (normally false) answers every query.
//
// Logged (information): "Waiting for initialize ads <gameId>", "VantuSorbo : Nexo Ads
// initialization complete.", "Nexo Ads initialization failed : <KIND> - <message>", "Waiting for
// load banner <id>", "VantuSorbo : Banner Loaded", "VantuSorbo : Banner Error: <message>",
// "Waiting for show banner <id>", "VantuSorbo : Banner ready".

#include <string>

#include "bridge/ads/VantuIAdsProvider.h"
#include "bridge/ads/VantuSorboDef.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Ref.h"
#include "platform/scene/Routine.h"

namespace Vantu::SorboBridge::Ads {

class VantuNexoAdsProvider : public VantuIAdsProvider {
public:
    /// Editor setting.
    Engine::Ref<VantuSorboDef> vantuSorboDef;
    /// Copied from the platform configuration at creation.
    std::string bannerPlacementId;
    std::string simplePlacementId;
    std::string rewardedPlacementId;
    bool nexoAdsIsInitialized = false;
    bool bannerIsLoaded = false;

    template <class V>
    static void Fields(V& v) {
        v("vantuSorboDef", &VantuNexoAdsProvider::vantuSorboDef);
    }

    bool InterstitialReady() override;
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override;
    void ShowRewardedAd(AdCallback callback) override;
    bool BannerReady() override;
    /// Starts a new ShowBannerWhenReady routine (each call its own).
    void ShowBanner() override;
    /// Hides the banner without destroying it.
    void HideBanner() override;

    void ShowAd(const std::string& placementId, AdCallback callback);

    void OnInitializationComplete();
    void OnInitializationFailed(Engine::AdsInitializationError error, const std::string& message);
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);

    /// Waits (0.5 s of game time between looks) for the service to be initialised, then loads
    /// the banner at the bottom centre. Never gives up.
    Engine::Routine LoadBanner();
    /// Waits (0.5 s of game time between looks) until the banner is ready and loaded, then shows
    /// it. Never gives up.
    Engine::Routine ShowBannerWhenReady();

protected:
    void Awake() override;
};

}  // namespace Vantu::SorboBridge::Ads
