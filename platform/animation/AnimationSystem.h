#pragma once
// AnimationSystem: the runtime service that advances every enabled Animator once per frame, in the
// animation step (before LateUpdate). Reach it with runtime.GetService<AnimationSystem>();
// animators join it when enabled and leave when disabled.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Runtime.h"

namespace Engine {

class Animator;

class AnimationSystem final : public RuntimeSystem {
public:
    /// Adds an animator (no effect when already present); it advances from the next animation step.
    void Register(Animator& animator);
    /// Removes an animator; safe during the animation step.
    void Unregister(Animator& animator);
    /// The registered animators, in the order they were enabled.
    const std::vector<Animator*>& Animators() const { return animators_; }

    /// Advances each animator by its object's game delta, or real delta in unscaled mode.
    void OnAnimate() override;

private:
    std::vector<Animator*> animators_;
    // Receivers of animation events may enable, disable or destroy animators during the pass.
    std::vector<Ref<Animator>> pass_;
};

}  // namespace Engine
