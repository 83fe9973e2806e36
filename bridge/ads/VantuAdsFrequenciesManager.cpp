/*
 * Allows an interstitial by two independent rules, enough finished games or enough game time since
 * the last ad; either one suffices. Start and AdsSeen restart both measures together.
 */
#include "bridge/ads/VantuAdsFrequenciesManager.h"

#include <stdexcept>

#include "platform/scene/Time.h"

namespace Vantu::SorboBridge::Ads {

void VantuAdsFrequenciesManager::Start() {
    currentNoAdsGames = 0;
    timeSinceLastAd = Engine::Time::GameTime();
}

bool VantuAdsFrequenciesManager::CanShowInterstitial() const {
    if (!vantuSorboDef) throw std::runtime_error("VantuAdsFrequenciesManager: vantuSorboDef is not set");
    // With maxNoAdsGames at 0 this holds at once, because the count starts at 0, and the delay
    // below is then not looked at.
    if (currentNoAdsGames >= vantuSorboDef->maxNoAdsGames) return true;
    // A last ad at 100 s with a delay of 30 s allows the next one from 130 s on.
    return Engine::Time::GameTime() >= timeSinceLastAd + vantuSorboDef->minDelayBetweenAds;
}

void VantuAdsFrequenciesManager::UpdateNoAdsGamesNumber() { currentNoAdsGames += 1; }

void VantuAdsFrequenciesManager::AdsSeen() {
    const float now = Engine::Time::GameTime();
    currentNoAdsGames = 0;
    timeSinceLastAd = now;
}

}  // namespace Vantu::SorboBridge::Ads
