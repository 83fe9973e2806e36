/*
 * Ties the AdsBannerSafeArea class to the string that scenes name it by.
 */
#include "platform/ads/AdsTypes.h"

#include "platform/ads/AdsBannerSafeArea.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

void RegisterAdsTypes(TypeRegistry& registry) { registry.Register<AdsBannerSafeArea>("AdsBannerSafeArea"); }

}  // namespace Engine
