#pragma once
// AnimationEvent: a named call placed at a time of an animator state. When playback passes that
// time, the animator calls the method of that name on the components of its object, with at most
// one argument.

#include <string>

namespace Engine {

/// Which argument an animation event passes; a Bool travels as intParameter 0 or 1.
enum class AnimationEventArgument { None, Bool, Int, Float, String };

/// One timed call of an animator state.
struct AnimationEvent {
    /// Seconds from the start of the state (within one pass for looping states).
    float time = 0.0f;
    /// Name of the method to call on the receiving components.
    std::string functionName;
    /// Which of the parameters below is the argument.
    AnimationEventArgument argument = AnimationEventArgument::None;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;

    /// The Bool argument (intParameter not zero).
    [[nodiscard]] bool BoolParameter() const { return intParameter != 0; }

    template <class V>
    static void Fields(V& v) {
        v("time", &AnimationEvent::time);
        v("functionName", &AnimationEvent::functionName);
        v("argument", &AnimationEvent::argument);
        v("stringParameter", &AnimationEvent::stringParameter);
        v("floatParameter", &AnimationEvent::floatParameter);
        v("intParameter", &AnimationEvent::intParameter);
    }
};

}  // namespace Engine
