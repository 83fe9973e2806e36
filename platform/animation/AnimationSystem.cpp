/*
 * Holds the enabled animators and moves each on by its own time step once per frame, from a copy
 * of the list because the calls it makes can change the list.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace Engine {

void AnimationSystem::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
}

void AnimationSystem::OnAnimate() {
    pass_.assign(animators_.begin(), animators_.end());
    for (const Ref<Animator>& ref : pass_) {
        Animator* animator = ref.Get();
        // An animator earlier in the pass may have destroyed this one or disabled it, which clears
        // system_; either way it is skipped.
        if (!animator || animator->system_ != this) continue;
        Runtime* runtime = animator->GetSceneObject().GetRuntime();
        if (!runtime) continue;
        double delta = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? runtime->UnscaledDeltaTime()
                                                                                : runtime->DeltaTime();
        Runtime::Guarded(animator, [&] { animator->Advance(static_cast<float>(delta)); });
    }
    pass_.clear();
}

}  // namespace Engine
