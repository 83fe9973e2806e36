#pragma once
// VantuAdsListener: hears the ads service's show notices for one request and turns the first
// error or finish into that request's one AdResult, then unregisters. The placement of a finish
// is not compared: the listener answers for whichever ad finishes first.
//
// Logged: "Nexo Ads Error : " followed by the service's message, on an error.

#include <memory>
#include <string>

#include "bridge/ads/AdResult.h"
#include "platform/ads/AdsService.h"

namespace Vantu::SorboBridge::Ads {

class VantuAdsListener : public Engine::IAdsShowListener,
                         public std::enable_shared_from_this<VantuAdsListener> {
public:
    explicit VantuAdsListener(AdCallback callback) : callback(std::move(callback)) {}

    /// A listener for callback, registered with the run's ads service.
    static std::shared_ptr<VantuAdsListener> Create(AdCallback callback);

    void OnAdsError(const std::string& message) override;
    void OnAdsFinish(const std::string& placementId, Engine::AdsShowResult result) override;
    void OnAdsStart(const std::string& placementId) override;
    void OnAdsReady(const std::string& placementId) override;

    [[nodiscard]] bool Answered() const { return answered_; }

private:
    void Answer(AdResult result);

    AdCallback callback;
    bool answered_ = false;
};

}  // namespace Vantu::SorboBridge::Ads
