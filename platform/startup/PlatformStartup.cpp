#include "platform/startup/PlatformStartup.h"

#include "platform/ads/AdsTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace Engine {

void RegisterPlatformTypes(TypeRegistry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    RegisterAdsTypes(registry);
}

void StartPlatform() {
    // A function-local static: thread-safe, and a second call (or a second program part asking)
    // registers nothing twice.
    static const bool started = (RegisterPlatformTypes(TypeRegistry::Instance()), true);
    (void)started;
}

}  // namespace Engine
