#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/PersistentCall.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

// Animation events name a method and carry at most one argument, like a bound call. False when
// the component has no method of that name.
bool DispatchAnimationEvent(const TypeRegistry& registry, Component& component, const AnimationEvent& event) {
    PersistentArgument argument;
    switch (event.argument) {
        case AnimationEventArgument::None:
            argument.mode = PersistentArgumentMode::Void;
            break;
        case AnimationEventArgument::Bool:
            argument.mode = PersistentArgumentMode::Bool;
            argument.boolArgument = event.BoolParameter();
            break;
        case AnimationEventArgument::Int:
            argument.mode = PersistentArgumentMode::Int;
            argument.intArgument = event.intParameter;
            break;
        case AnimationEventArgument::Float:
            argument.mode = PersistentArgumentMode::Float;
            argument.floatArgument = event.floatParameter;
            break;
        case AnimationEventArgument::String:
            argument.mode = PersistentArgumentMode::String;
            argument.stringArgument = event.stringParameter;
            break;
    }
    return registry.CallMethod(component, event.functionName, argument);
}

}  // namespace

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<AnimatorController>("AnimatorController");
    // A clip's tracks are checked once its fields are read, so that a bad one names the file.
    TypeInfo& clip = registry.Register<AnimationClip>("AnimationClip");
    clip.read = [read = std::move(clip.read)](Object& object, const Json& json, ReadContext& ctx) {
        read(object, json, ctx);
        static_cast<const AnimationClip&>(object).CheckRead(ctx);
    };
    registry.Register<Animator>("Animator");
    Animator::SetEventDispatcher([&registry](Component& component, const AnimationEvent& event) {
        return DispatchAnimationEvent(registry, component, event);
    });
}

}  // namespace Engine
