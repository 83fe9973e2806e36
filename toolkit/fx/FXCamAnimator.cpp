/*
 * Passes a trigger name on to the camera's animator; FX::PlayInternal calls it directly, so a
 * missing animator throws through the effect's play call.
 */
#include "toolkit/fx/FXCamAnimator.h"

#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"

namespace Vantu::Toolkit {

void FXCamAnimator::Methods(Engine::MethodList<FXCamAnimator>& m) { m("Trigger", &FXCamAnimator::Trigger); }

void FXCamAnimator::Trigger(const std::string& trigger) {
    Engine::RequireSetting(*this, "animator", animator).SetTrigger(trigger);
}

}  // namespace Vantu::Toolkit
