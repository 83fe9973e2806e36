#pragma once
// VantuSorboDef: the ads service's ids per phone platform and the interstitial frequency rule.

#include <string>

#include "platform/core/Asset.h"

namespace Vantu::SorboBridge::Ads {

struct VantuSorboPlatformConf {
    std::string rewardedPlacementId = "rewardedVideo";
    /// Interstitials.
    std::string simplePlacementId = "video";
    std::string bannerPlacementId = "banner";
    /// The game's id with the ads service.
    std::string gameId;

    template <class V>
    static void Fields(V& v) {
        v("rewardedPlacementId", &VantuSorboPlatformConf::rewardedPlacementId);
        v("simplePlacementId", &VantuSorboPlatformConf::simplePlacementId);
        v("bannerPlacementId", &VantuSorboPlatformConf::bannerPlacementId);
        v("gameId", &VantuSorboPlatformConf::gameId);
    }
};

class VantuSorboDef : public Engine::Asset {
public:
    VantuSorboPlatformConf androidConf;
    /// The other phone platform's; this build reads androidConf only.
    VantuSorboPlatformConf iosConf;
    /// Given to the ads service at initialisation (test ads).
    bool testMode = false;
    /// Given to the ads service at initialisation (each placement loaded on request).
    bool enablePerPlacementLoad = false;
    /// Finished games after which an interstitial is allowed whatever the time.
    int maxNoAdsGames = 0;
    /// Seconds of game time between interstitials.
    float minDelayBetweenAds = 0.0f;

    template <class V>
    static void Fields(V& v) {
        Engine::Asset::Fields(v);
        v("androidConf", &VantuSorboDef::androidConf);
        v("iosConf", &VantuSorboDef::iosConf);
        v("testMode", &VantuSorboDef::testMode);
        v("enablePerPlacementLoad", &VantuSorboDef::enablePerPlacementLoad);
        v("maxNoAdsGames", &VantuSorboDef::maxNoAdsGames);
        v("minDelayBetweenAds", &VantuSorboDef::minDelayBetweenAds);
    }
};

}  // namespace Vantu::SorboBridge::Ads
