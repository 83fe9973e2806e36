/*
 * Scans the configured entries in list order for the running device's kind and hands the first
 * match's address to the URL opener; the static entry point finds the registered instance and
 * forwards to that same scan.
 */
#include "toolkit/rating/RatingManager.h"

#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "platform/services/UrlOpener.h"

namespace Vantu::Toolkit {

void RatingManager::Methods(Engine::MethodList<RatingManager>& m) {
    m("OpenRating", &RatingManager::OpenRating);
}

bool RatingManager::OpenRating() {
    const RatingConf& settings = Engine::RequireSetting(*this, "conf", conf);
    const Engine::DeviceKind current = Engine::CurrentDeviceKind();
    for (const RatingPlatformConf& entry : settings.platformsConf) {
        // The first match returns, so a second entry for the same platform is never reached.
        if (entry.platform != current) continue;
        Engine::UrlOpener::Current().OpenURL(entry.ratingUrl);
        return true;
    }
    Engine::Log::Error("OpenRating called but no conf defined for current platform.");
    return false;
}

void RatingManager::TryOpenRating() {
    RatingManager* instance = Instance().Get();
    if (!instance) {
        Engine::Log::Error("TryOpenRating but there is not RatingManager instance in the scene.");
        return;
    }
    (void)instance->OpenRating();
}

}  // namespace Vantu::Toolkit
