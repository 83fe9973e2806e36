/*
 * Carries out the publisher operations with the ads controller, the ad frequency manager, the
 * cohort provider and the engine's analytics and preferences. Awake connects the cohort provider
 * to the preferences store; operations that need a component look it up through Need() and give a
 * neutral answer when it is unset. Ad results arrive through callbacks that may run later, so
 * these hold references and resolve them again on arrival. Finished games and seen ads are
 * reported to the frequency manager, which is asked before each interstitial.
 */
#include "bridge/VantuSorboAdapter.h"

#include <cmath>
#include <limits>
#include <utility>

#include "bridge/MetaSorbo.h"
#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/PreferencesStore.h"

namespace Vantu::SorboBridge {

// Resolves a reference, or logs which field was missing for which operation, ending for example in
// "cohortProvider is not set (Awake)". Callers must test the result for null.
template <class T>
T* VantuSorboAdapter::Need(const Engine::Ref<T>& ref, std::string_view field,
                           std::string_view operation) const {
    if (T* target = ref.Get()) return target;
    Engine::Log::Error(Engine::DescribeComponent(*this) + ": " + std::string(field) + " is not set (" +
                           std::string(operation) + ")",
                       this);
    return nullptr;
}

void VantuSorboAdapter::Awake() {
    auto* provider = Need(cohortProvider, "cohortProvider", "Awake");
    if (!provider) return;
    // The delegates hold no reference to the adapter: the provider may outlive it.
    provider->Setup([] { return Engine::PreferencesStore::Current().GetString(CURRENT_COHORT_SAVE_KEY); },
                    [](const std::string& cohort) {
                        // Current() is asked at each read or write, not once in Awake, so the
                        // delegates use whichever store is current then.
                        Engine::PreferencesStore::Current().SetString(CURRENT_COHORT_SAVE_KEY, cohort);
                    });
}

std::vector<std::string> VantuSorboAdapter::GetAbTests() {
    if (auto* provider = Need(cohortProvider, "cohortProvider", "GetAbTests"))
        return provider->GetAvailableCohorts();
    return {};
}

std::string VantuSorboAdapter::GetPlayerCohort() {
    if (auto* provider = Need(cohortProvider, "cohortProvider", "GetPlayerCohort"))
        return provider->GetPlayerCohort();
    return {};
}

void VantuSorboAdapter::SetPlayerCohort(const std::string& cohortName) {
    if (auto* provider = Need(cohortProvider, "cohortProvider", "SetPlayerCohort"))
        provider->SetCurrentCohort(cohortName);
}

bool VantuSorboAdapter::IsRewardedVideoAvailable() {
    auto* ads = Need(vantuAdsController, "vantuAdsController", "IsRewardedVideoAvailable");
    // False without a controller; premium is not consulted here, unlike for interstitials and
    // banners.
    return ads && ads->RewardedVideoReady();
}

void VantuSorboAdapter::ShowRewardedVideo(std::function<void(bool)> callback,
                                          const std::optional<std::string>& /*rewardedType*/) {
    auto* ads = Need(vantuAdsController, "vantuAdsController", "ShowRewardedVideo");
    if (!ads) {
        if (callback) callback(false);
        return;
    }
    // The answer may come frames later, when the adapter may be gone with its scene: the caller
    // is answered all the same, and the frequency manager it used then still hears of the ad.
    Engine::Ref<VantuSorboAdapter> self(this);
    // Copied now because the adapter's own field cannot be read once the adapter is gone.
    Engine::Ref<Ads::VantuAdsFrequenciesManager> frequencies = vantuAdsFrequenciesManager;
    ads->ShowRewardedAd([self, frequencies, callback = std::move(callback)](Ads::AdResult result) {
        if (VantuSorboAdapter* adapter = self.Get()) {
            adapter->ConvertCallback(callback, result);
            return;
        }
        // Same outcome as ConvertCallback, except that a missing manager is passed over silently.
        const bool watched = result == Ads::AdResult::Finished;
        if (Ads::VantuAdsFrequenciesManager* manager = frequencies.Get(); manager && watched)
            manager->AdsSeen();
        if (callback) callback(watched);
    });
}

// Only Finished counts as watched; other results answer false and leave the frequency manager
// untouched. The manager is told before the callback runs, and an unset manager is logged without
// holding back the answer.
void VantuSorboAdapter::ConvertCallback(const std::function<void(bool)>& callback, Ads::AdResult result) {
    const bool watched = result == Ads::AdResult::Finished;
    if (watched) {
        if (auto* frequencies =
                Need(vantuAdsFrequenciesManager, "vantuAdsFrequenciesManager", "ShowRewardedVideo"))
            frequencies->AdsSeen();
    }
    if (callback) callback(watched);
}

void VantuSorboAdapter::ShowInterstitial(std::function<void()> onComplete) {
    auto* ads = Need(vantuAdsController, "vantuAdsController", "ShowInterstitial");
    auto* frequencies =
        ads ? Need(vantuAdsFrequenciesManager, "vantuAdsFrequenciesManager", "ShowInterstitial") : nullptr;
    // The order of the tests matters: frequencies is non-null only when ads is, so the first test
    // guards both later dereferences. When no ad is shown, onComplete runs before this method
    // returns.
    if (!frequencies || ads->IsPremium() || !frequencies->CanShowInterstitial()) {
        if (onComplete) onComplete();
        return;
    }
    Engine::Log::Info("Show interstitial", this);
    Engine::Ref<Ads::VantuAdsFrequenciesManager> seen(frequencies);
    ads->ShowVideoAd([seen, onComplete = std::move(onComplete)](Ads::AdResult /*result*/) {
        // The manager is resolved only after onComplete has run, in case that call destroyed it.
        if (onComplete) onComplete();
        // Whatever the result: a failed interstitial restarts the delay and the count too.
        if (Ads::VantuAdsFrequenciesManager* manager = seen.Get()) manager->AdsSeen();
    });
}

void VantuSorboAdapter::OnGameStarted(const std::string& levelNumber) {
    Engine::AnalyticsService::Current().AddProgressionEvent(Engine::ProgressionStatus::Start, levelNumber);
}

int VantuSorboAdapter::ScoreToInt(float score) {
    // A cast of a value outside int's range is undefined; the bounds are exact in float.
    constexpr float kAboveMax = 2147483648.0f;  // 2^31
    // NaN fails both comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(score)) return 0;
    // The upper test includes 2^31, one past int's maximum, while -2^31 itself fits and goes on to
    // the cast. So 3e9 gives 2147483647, -3e9 gives -2147483648, and 12.9 is truncated to 12.
    if (score >= kAboveMax) return std::numeric_limits<int>::max();
    if (score < -kAboveMax) return std::numeric_limits<int>::min();
    return static_cast<int>(score);
}

void VantuSorboAdapter::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) {
    // Sent before the manager is looked up, so an unset manager does not lose the event; the
    // manager is then told of lost and completed games alike.
    Engine::AnalyticsService::Current().AddProgressionEvent(
        levelComplete ? Engine::ProgressionStatus::Complete : Engine::ProgressionStatus::Fail, levelNumber,
        ScoreToInt(score));
    if (auto* frequencies = Need(vantuAdsFrequenciesManager, "vantuAdsFrequenciesManager", "OnGameFinished"))
        frequencies->UpdateNoAdsGamesNumber();
}

bool VantuSorboAdapter::IsPremium() {
    auto* ads = Need(vantuAdsController, "vantuAdsController", "IsPremium");
    return ads && ads->IsPremium();
}

void VantuSorboAdapter::RestorePurchases() {
    // The type name in the log comes from the registered MetaSorbo's source, which need not be
    // this adapter.
    MetaSorbo::LogError("Trying to Restore Purchases is not supported.");
}

void VantuSorboAdapter::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void VantuSorboAdapter::ShowGDPRSettings() {
    MetaSorbo::LogError("Trying to show GDPR settings is not supported.");
}

void VantuSorboAdapter::ShowGDPRBanner() {}

void VantuSorboAdapter::ShowBanner() {
    auto* ads = Need(vantuAdsController, "vantuAdsController", "ShowBanner");
    if (ads && !ads->IsPremium()) ads->ShowBanner();
}

void VantuSorboAdapter::ShowCrossPromo() {}

void VantuSorboAdapter::HideCrossPromo() {}

bool VantuSorboAdapter::IsIapReady() { return false; }

// The callback is discarded, so a caller must not wait for it.
void VantuSorboAdapter::AddListenerIapUpdated(std::function<void()> /*callback*/) {}

void VantuSorboAdapter::DebugSetPremium(bool newIsPremium) {
    if (auto* ads = Need(vantuAdsController, "vantuAdsController", "DebugSetPremium"))
        ads->DebugSetPremium(newIsPremium);
}

void VantuSorboAdapter::PurchasePremium() {
    if (auto* ads = Need(vantuAdsController, "vantuAdsController", "PurchasePremium")) ads->PurchasePremium();
}

}  // namespace Vantu::SorboBridge
