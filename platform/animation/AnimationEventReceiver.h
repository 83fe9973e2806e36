#pragma once
// AnimationEventTarget: a component that takes animation events itself. The animator offers every
// event to each component of its object that implements it, then to the global dispatcher (see
// Animator::SetEventDispatcher), which binds events to methods by name.

#include "platform/animation/AnimationEvent.h"

namespace Engine {

class AnimationEventTarget {
public:
    virtual ~AnimationEventTarget() = default;
    /// Called when playback passes an event of the animator on the same object. Returns true when
    /// the event was handled here; the dispatcher is then not asked for this component.
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace Engine
