#pragma once
// VantuAdsFrequenciesManager: whether an interstitial may be shown now, from the finished games
// counted since the last ad and the game-clock time of the last ad (or of the start). The game
// clock is the runtime's scaled time, so the delay slows with the time scale.

#include "bridge/ads/VantuSorboDef.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Vantu::SorboBridge::Ads {

class VantuAdsFrequenciesManager : public Engine::Behaviour {
public:
    /// Editor setting.
    Engine::Ref<VantuSorboDef> vantuSorboDef;
    /// Finished games counted since the last ad.
    int currentNoAdsGames = 0;
    /// Game-clock seconds of the last ad seen, or of the start.
    float timeSinceLastAd = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("vantuSorboDef", &VantuAdsFrequenciesManager::vantuSorboDef);
    }

    /// Throws std::runtime_error without vantuSorboDef.
    bool CanShowInterstitial() const;
    void UpdateNoAdsGamesNumber();
    void AdsSeen();

protected:
    void Start() override;
};

}  // namespace Vantu::SorboBridge::Ads
