/*
 * Resolves a component's definitions lazily: the first request walks up the hierarchy, later ones
 * are answered from the cached reference, and RequireCoreDef turns an empty result into an error.
 */
#include "game/round/CoreBehaviour.h"

#include <stdexcept>

#include "game/round/CoreDefProvider.h"
#include "platform/data/RequiredSetting.h"

CoreDef* CoreBehaviour::GetCoreDef() {
    if (CoreDef* cached = coreDef.Get()) return cached;
    // The nearest provider, inactive ones included: definitions do not depend on activity.
    CoreDefProvider* provider = GetComponentInParent<CoreDefProvider>(true);
    if (!provider)
        throw std::runtime_error(
            "Object " + GetObjectName() +
            " is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef "
            "reference");
    // A provider given another coreDef later goes unnoticed while this cached reference holds.
    coreDef = provider->coreDef;
    return coreDef.Get();
}

CoreDef& CoreBehaviour::RequireCoreDef() {
    if (CoreDef* def = GetCoreDef()) return *def;
    Engine::ThrowSettingError(*this, "its CoreDefProvider has no coreDef");
}
