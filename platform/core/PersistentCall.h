#pragma once
// PersistentCall: a call bound in data (an asset, a template, a scene file): a target object or
// component, the name of a method that its type lists as callable from data, and at most one
// argument. Events and UI controls store lists of them; an animation event is one too.
//
// The argument is either stored with the call (mode Bool, Int, Float or String, or none with
// Void) or, with mode EventDefined, the event's own argument at each dispatch: a toggle's
// onValueChanged bound so passes the toggle's new state. An event of one bool, int, float or
// string argument can hand it on (Event.h); the method must take that kind.

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {

enum class PersistentArgumentMode { Void = 0, Bool = 1, Int = 2, Float = 3, String = 4, EventDefined = 5 };

/// The argument of a bound call (also used for animation events).
struct PersistentArgument {
    PersistentArgumentMode mode = PersistentArgumentMode::Void;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;

    template <class V>
    static void Fields(V& v) {
        v("mode", &PersistentArgument::mode);
        v("boolArgument", &PersistentArgument::boolArgument);
        v("intArgument", &PersistentArgument::intArgument);
        v("floatArgument", &PersistentArgument::floatArgument);
        v("stringArgument", &PersistentArgument::stringArgument);
    }
};

struct PersistentCall {
    /// The object or component to call; a scene object means "the first of its components whose
    /// type lists the method".
    Ref<Object> target;
    std::string methodName;
    PersistentArgument argument;

    template <class V>
    static void Fields(V& v) {
        v("target", &PersistentCall::target);
        v("methodName", &PersistentCall::methodName);
        v("argument", &PersistentCall::argument);
    }

    /// Calls the method; logs an error (and does nothing else) when the target is gone or has no
    /// such method, or the argument does not fit it. A call that takes the event's argument has
    /// none to take here: that is logged too.
    void Invoke() const;
    /// The same from an event whose argument is eventArgument (its mode says which kind it is):
    /// the argument of an EventDefined call, ignored by the others.
    void Invoke(const PersistentArgument& eventArgument) const;

private:
    void Dispatch(const PersistentArgument& given) const;
};

/// An event argument as a bound call receives it, for the kinds a bound call can take.
inline PersistentArgument EventArgument(bool value) {
    PersistentArgument a;
    a.mode = PersistentArgumentMode::Bool;
    a.boolArgument = value;
    return a;
}
inline PersistentArgument EventArgument(int value) {
    PersistentArgument a;
    a.mode = PersistentArgumentMode::Int;
    a.intArgument = value;
    return a;
}
inline PersistentArgument EventArgument(float value) {
    PersistentArgument a;
    a.mode = PersistentArgumentMode::Float;
    a.floatArgument = value;
    return a;
}
inline PersistentArgument EventArgument(const std::string& value) {
    PersistentArgument a;
    a.mode = PersistentArgumentMode::String;
    a.stringArgument = value;
    return a;
}

/// Calls a method listed for data by name on one component or object. Installed by the type
/// registry; returns false when the target's type lists no such method.
using PersistentCallDispatcher = bool (*)(Object& target, const std::string& method,
                                          const PersistentArgument& argument);
void SetPersistentCallDispatcher(PersistentCallDispatcher dispatcher);
PersistentCallDispatcher GetPersistentCallDispatcher();

}  // namespace Engine
