#pragma once
// FXCamAnimator: the main camera's receiver of effect triggers (a shake, a flash), so effects
// need not know the camera's animator.

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class FXCamAnimator : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> animator;

    template <class V>
    static void Fields(V& v) {
        v("animator", &FXCamAnimator::animator);
    }
    /// Calls that data may bind: Trigger (from animation events).
    static void Methods(Engine::MethodList<FXCamAnimator>& m);

    /// Sets trigger on the animator. Throws std::runtime_error when no animator is set.
    void Trigger(const std::string& trigger);
};

}  // namespace Vantu::Toolkit
