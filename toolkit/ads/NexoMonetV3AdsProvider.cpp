/*
 * Both show requests answer inside the call itself and accept an empty callback, which is simply
 * skipped.
 */
#include "toolkit/ads/NexoMonetV3AdsProvider.h"

namespace Vantu::Toolkit::Ads {

void NexoMonetV3AdsProvider::ShowInterstitialAd(AdCallback callback) {
    if (callback) callback(AdResult::Failed);
}

void NexoMonetV3AdsProvider::ShowRewardedAd(AdCallback callback) {
    if (callback) callback(AdResult::Failed);
}

}  // namespace Vantu::Toolkit::Ads
