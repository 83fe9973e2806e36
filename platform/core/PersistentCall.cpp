/*
 * Runs calls bound in data: both Invoke overloads choose the argument, then Dispatch resolves the
 * target and passes the call to the one installed dispatcher. Failures end as logged errors.
 */
#include "platform/core/PersistentCall.h"

#include "platform/core/Log.h"

namespace Engine {
namespace {
PersistentCallDispatcher dispatcher = nullptr;
}

void SetPersistentCallDispatcher(PersistentCallDispatcher d) { dispatcher = d; }
PersistentCallDispatcher GetPersistentCallDispatcher() { return dispatcher; }

void PersistentCall::Invoke() const {
    if (argument.mode == PersistentArgumentMode::EventDefined) {
        Log::Error("Bound call '" + methodName + "' takes the event's argument, and this event has none",
                   target.Get());
        return;
    }
    Dispatch(argument);
}

void PersistentCall::Invoke(const PersistentArgument& eventArgument) const {
    // A stored Int 5 stays 5 whatever the event passes; only EventDefined takes the event's value.
    Dispatch(argument.mode == PersistentArgumentMode::EventDefined ? eventArgument : argument);
}

void PersistentCall::Dispatch(const PersistentArgument& given) const {
    Object* object = target.Get();
    if (!object) {
        Log::Error("Bound call '" + methodName + "': the target " +
                   (target.WasSet() ? std::string("has been destroyed") : std::string("is not set")));
        return;
    }
    // With no dispatcher installed, the short circuit logs the same error as for an unknown
    // method.
    if (!dispatcher || !dispatcher(*object, methodName, given))
        Log::Error(
            "Bound call: '" + object->GetName() + "' has no method '" + methodName + "' callable from data",
            object);
}

}  // namespace Engine
