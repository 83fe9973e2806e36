/*
 * Registers the bridge's ads, adapter and facade types by name with the engine's registry; callers
 * go through the Ensure function, which first has the toolkit's types registered.
 */
#include "bridge/BridgeTypes.h"

#include "bridge/MetaSorbo.h"
#include "bridge/VantuSorboAdapter.h"
#include "bridge/ads/VantuAdsController.h"
#include "bridge/ads/VantuAdsFrequenciesManager.h"
#include "bridge/ads/VantuNexoAdsProvider.h"
#include "bridge/ads/VantuSorboDef.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/ToolkitTypes.h"

namespace Vantu::SorboBridge {

void RegisterBridgeTypes(Engine::TypeRegistry& registry) {
    registry.Register<Ads::VantuSorboDef>("VantuSorboDef");
    registry.Register<Ads::VantuAdsController>("VantuAdsController");
    registry.Register<Ads::VantuAdsFrequenciesManager>("VantuAdsFrequenciesManager");
    registry.Register<Ads::VantuNexoAdsProvider>("VantuNexoAdsProvider");
    registry.Register<VantuSorboAdapter>("VantuSorboAdapter");
    registry.Register<MetaSorbo>("MetaSorbo");
}

void EnsureBridgeTypes() {
    Toolkit::EnsureToolkitTypes();
    // The comma expression turns a void call into a bool initialiser, and a function-local static
    // is initialised once even when threads race here.
    static const bool registered = (RegisterBridgeTypes(Engine::TypeRegistry::Instance()), true);
    (void)registered;
}

}  // namespace Vantu::SorboBridge
