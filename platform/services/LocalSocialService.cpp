/*
 * Counts the initialisations; the log text is chosen before the count rises, so only the first
 * call gets the plain wording.
 */
#include "platform/services/LocalSocialService.h"

#include "platform/core/Log.h"

namespace Engine {

void LocalSocialService::Initialize() {
    Log::Info(initializeCount_ == 0 ? "Social service initialised" : "Social service initialised again");
    ++initializeCount_;
}

}  // namespace Engine
