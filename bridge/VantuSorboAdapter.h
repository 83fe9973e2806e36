#pragma once
// VantuSorboAdapter: the facade's implementation. Ads go to the ads controller and the
// interstitial frequency manager, cohorts to the cohort provider (set up at creation to keep the
// player's cohort in the preferences store), progression to the run's analytics service; the
// consent, cross-promotion and purchase operations are not supported (two of them log through
// MetaSorbo::LogError: "Trying to Restore Purchases is not supported." and "Trying to show GDPR
// settings is not supported."). Logged as information: "Show interstitial" before one is asked
// for.
//
// A reference left unset (or destroyed) does not stop an answer: the operations that need it
// answer false, empty, the callback with false or onComplete at once, and log the error
// "<VantuSorboAdapter on 'object'>: <field> is not set (<operation>)".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ISorbo.h"
#include "bridge/ads/AdResult.h"
#include "bridge/ads/VantuAdsController.h"
#include "bridge/ads/VantuAdsFrequenciesManager.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Vantu::SorboBridge {

class VantuSorboAdapter : public Engine::Behaviour, public ISorbo {
public:
    /// The preferences-store key of the player's cohort.
    static constexpr const char* CURRENT_COHORT_SAVE_KEY = "VantuSorboAdapter_Current_Cohort";

    /// Editor settings.
    Engine::Ref<Toolkit::ABTests::ToolkitABCohortProvider> cohortProvider;
    Engine::Ref<Ads::VantuAdsController> vantuAdsController;
    Engine::Ref<Ads::VantuAdsFrequenciesManager> vantuAdsFrequenciesManager;

    template <class V>
    static void Fields(V& v) {
        v("cohortProvider", &VantuSorboAdapter::cohortProvider);
        v("vantuAdsController", &VantuSorboAdapter::vantuAdsController);
        v("vantuAdsFrequenciesManager", &VantuSorboAdapter::vantuAdsFrequenciesManager);
    }

    /// "Control", then the configured cohorts.
    std::vector<std::string> GetAbTests() override;
    /// Draws and stores a cohort on first use.
    std::string GetPlayerCohort() override;
    void SetPlayerCohort(const std::string& cohortName) override;
    bool IsRewardedVideoAvailable() override;
    /// rewardedType is not used.
    void ShowRewardedVideo(std::function<void(bool)> callback,
                           const std::optional<std::string>& rewardedType = std::nullopt) override;
    /// Only when ads are on and the frequency manager allows one; onComplete first, then the ad
    /// counts as seen whatever its result.
    void ShowInterstitial(std::function<void()> onComplete) override;
    void OnGameStarted(const std::string& levelNumber) override;
    /// The score is reported truncated toward zero, then a finished game is counted.
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) override;
    bool IsPremium() override;
    void RestorePurchases() override;
    /// Answers false at once.
    void RequestGdprApplicability(std::function<void(bool)> callback) override;
    void ShowGDPRSettings() override;
    void ShowGDPRBanner() override;
    /// Only while ads are on.
    void ShowBanner() override;
    void ShowCrossPromo() override;
    void HideCrossPromo() override;
    bool IsIapReady() override;
    /// The callback is dropped.
    void AddListenerIapUpdated(std::function<void()> callback) override;
    void DebugSetPremium(bool newIsPremium) override;
    /// Turns ads off for the run; no payment.
    void PurchasePremium() override;

    /// A watched video counts as an ad seen (it restarts the interstitial delay) and answers true;
    /// skipped or failed answers false and changes nothing.
    void ConvertCallback(const std::function<void(bool)>& callback, Ads::AdResult result);

    /// score as a whole number, truncated toward zero; out of range it is the nearest bound, NaN 0.
    static int ScoreToInt(float score);

protected:
    void Awake() override;

private:
    /// The target of ref, or nullptr after logging that operation went without field.
    template <class T>
    T* Need(const Engine::Ref<T>& ref, std::string_view field, std::string_view operation) const;
};

}  // namespace Vantu::SorboBridge
