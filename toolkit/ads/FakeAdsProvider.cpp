/*
 * Both show requests go through one helper, which either hands the callback to the chosen screen
 * or answers it on the spot.
 */
#include "toolkit/ads/FakeAdsProvider.h"

namespace Vantu::Toolkit::Ads {
namespace {

void ShowOn(UIFakeVideoAd* screen, AdCallback callback) {
    if (screen) {
        // From here the screen owes the answer.
        screen->Show(std::move(callback));
    } else if (callback) {
        callback(AdResult::Failed);
    }
}

}  // namespace

void FakeAdsProvider::ShowInterstitialAd(AdCallback callback) {
    ShowOn(fakeVideoAdObj.Get(), std::move(callback));
}

void FakeAdsProvider::ShowRewardedAd(AdCallback callback) {
    ShowOn(fakeRewardedVideoAdObj.Get(), std::move(callback));
}

}  // namespace Vantu::Toolkit::Ads
