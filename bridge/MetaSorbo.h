#pragma once
// MetaSorbo: the scene-wide facade of the publisher's services. Every operation is the same
// operation of source; the first MetaSorbo created is the instance, later ones log the warning
// "There is more than one instance of type Vantu.MetaSorbo" and stay unregistered.
//
// Without a source (never set, or destroyed) every operation still answers, so that a screen
// waiting on it moves on: false, empty, the callback with false or onComplete at once; each logs
// the error "<MetaSorbo on 'object'>: source is not set (<operation>)".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ISorbo.h"
#include "bridge/VantuSorboAdapter.h"
#include "platform/core/Ref.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Vantu {

class MetaSorbo : public Toolkit::UniqueInstance<MetaSorbo>, public ISorbo {
public:
    /// Editor setting: the implementation every operation goes to.
    Engine::Ref<SorboBridge::VantuSorboAdapter> source;

    template <class V>
    static void Fields(V& v) {
        v("source", &MetaSorbo::source);
    }

    /// Logs as an error the full type name of the instance's source, " : " and error. Without a
    /// registered instance or source the facade's own type name stands in.
    static void LogError(std::string_view error);

    std::vector<std::string> GetAbTests() override;
    std::string GetPlayerCohort() override;
    void SetPlayerCohort(const std::string& cohortName) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool)> callback,
                           const std::optional<std::string>& rewardedType = std::nullopt) override;
    void ShowInterstitial(std::function<void()> onComplete) override;
    void OnGameStarted(const std::string& levelNumber) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) override;
    bool IsPremium() override;
    void RestorePurchases() override;
    void RequestGdprApplicability(std::function<void(bool)> callback) override;
    void ShowGDPRSettings() override;
    void ShowGDPRBanner() override;
    void ShowBanner() override;
    void ShowCrossPromo() override;
    void HideCrossPromo() override;
    bool IsIapReady() override;
    void AddListenerIapUpdated(std::function<void()> callback) override;
    void DebugSetPremium(bool newIsPremium) override;
    void PurchasePremium() override;

private:
    /// The source, or nullptr after logging that operation went without it.
    ISorbo* Source(std::string_view operation) const;
};

}  // namespace Vantu
