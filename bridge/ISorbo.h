#pragma once
// ISorbo: everything the game asks of the publisher's services (ads, AB cohorts, progression
// analytics, and consent, cross-promotion and purchase operations this build does not support),
// reached through the scene's MetaSorbo.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantu {

class ISorbo {
public:
    virtual ~ISorbo() = default;

    virtual std::vector<std::string> GetAbTests() = 0;
    virtual std::string GetPlayerCohort() = 0;
    virtual void SetPlayerCohort(const std::string& cohortName) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    /// callback gets true when the video was watched to the end.
    virtual void ShowRewardedVideo(std::function<void(bool)> callback,
                                   const std::optional<std::string>& rewardedType = std::nullopt) = 0;
    /// onComplete is called once, after the interstitial or at once when none is shown.
    virtual void ShowInterstitial(std::function<void()> onComplete) = 0;
    virtual void OnGameStarted(const std::string& levelNumber) = 0;
    virtual void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) = 0;
    virtual bool IsPremium() = 0;
    virtual void RestorePurchases() = 0;
    virtual void RequestGdprApplicability(std::function<void(bool)> callback) = 0;
    virtual void ShowGDPRSettings() = 0;
    virtual void ShowGDPRBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowCrossPromo() = 0;
    virtual void HideCrossPromo() = 0;
    virtual bool IsIapReady() = 0;
    virtual void AddListenerIapUpdated(std::function<void()> callback) = 0;
    virtual void DebugSetPremium(bool newIsPremium) = 0;
    virtual void PurchasePremium() = 0;

protected:
    ISorbo() = default;
    ISorbo(const ISorbo&) = default;
    ISorbo& operator=(const ISorbo&) = default;
};

}  // namespace Vantu
