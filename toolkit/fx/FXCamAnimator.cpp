#include "toolkit/fx/FXCamAnimator.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"

namespace Vantu::Toolkit {

void FXCamAnimator::Methods(Engine::MethodList<FXCamAnimator>& m) { m("Trigger", &FXCamAnimator::Trigger); }

void FXCamAnimator::Trigger(const std::string& trigger) {
    Engine::Animator* a = animator.Get();
    if (!a) throw std::runtime_error("FXCamAnimator on " + GetObjectName() + ": no animator is set");
    a->SetTrigger(trigger);
}

}  // namespace Vantu::Toolkit
