/*
 * Counts remainingDelay down on every update and releases the object at zero; a delay of 0 expires
 * on the first update.
 */
#include "toolkit/pooling/DelayedDestroy.h"

#include "platform/scene/Time.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Vantu::Toolkit {

void DelayedDestroy::Update() {
    remainingDelay -= unscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    if (remainingDelay <= 0.0f) Pooling::PoolsManager::ReleaseObject(GetSceneObject());
}

}  // namespace Vantu::Toolkit
