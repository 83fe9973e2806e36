#pragma once
// The run's ads service made a local substitute that initialises and loads at once (other
// settings as given), so a test reaches a ready ad or banner in a frame or two.

#include <memory>
#include <utility>

#include "platform/ads/LocalAdsService.h"

namespace Engine::Testing {

inline LocalAdsService& UseInstantAds(LocalAdsSettings settings = {}) {
    settings.initLatency = 0.0;
    settings.loadLatency = 0.0;
    auto service = std::make_unique<LocalAdsService>(settings);
    LocalAdsService& ads = *service;
    AdsService::SetCurrent(std::move(service));
    return ads;
}

}  // namespace Engine::Testing
