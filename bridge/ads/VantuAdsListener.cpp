#include "bridge/ads/VantuAdsListener.h"

#include "platform/core/Log.h"

namespace Vantu::SorboBridge::Ads {

std::shared_ptr<VantuAdsListener> VantuAdsListener::Create(AdCallback callback) {
    auto listener = std::make_shared<VantuAdsListener>(std::move(callback));
    Engine::AdsService::Current().AddShowListener(listener);
    return listener;
}

void VantuAdsListener::OnAdsError(const std::string& message) {
    Engine::Log::Info("Nexo Ads Error : " + message);
    Answer(AdResult::Failed);
}

void VantuAdsListener::OnAdsFinish(const std::string& /*placementId*/, Engine::AdsShowResult result) {
    Answer(result == Engine::AdsShowResult::Finished  ? AdResult::Finished
           : result == Engine::AdsShowResult::Skipped ? AdResult::Skipped
                                                      : AdResult::Failed);
}

void VantuAdsListener::OnAdsStart(const std::string& /*placementId*/) {}

void VantuAdsListener::OnAdsReady(const std::string& /*placementId*/) {}

void VantuAdsListener::Answer(AdResult result) {
    // Once: a notice that was already on its way when the listener left changes nothing.
    if (answered_) return;
    answered_ = true;
    // Kept alive through the callback: unregistering drops the service's hold on it.
    const std::shared_ptr<VantuAdsListener> self = shared_from_this();
    Engine::AdsService::Current().RemoveShowListener(this);
    if (callback) callback(result);
}

}  // namespace Vantu::SorboBridge::Ads
