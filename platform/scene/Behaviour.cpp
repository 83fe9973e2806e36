/*
 * Passes changes of the enabled flag and routine requests on to the runtime of the behaviour's
 * object. Without a runtime the flag is still stored, stopping does nothing, and starting a
 * routine logs an error and returns an empty handle.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Runtime.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already updated here, so the runtime sees the new state.
    if (Runtime* rt = GetSceneObject().GetRuntime(); rt && !IsDestroying()) rt->BehaviourFlagChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && GetSceneObject().ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Runtime* rt = GetSceneObject().GetRuntime();
    if (!rt) {
        Log::Error("A routine cannot be started on '" + GetObjectName() + "': the object is not in a scene",
                   this);
        return {};
    }
    return rt->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Runtime* rt = GetSceneObject().GetRuntime(); rt && handle) rt->StopRoutine(*this, handle);
}

void Behaviour::StopAllRoutines() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) rt->StopAllRoutines(*this);
}

}  // namespace Engine
