#include "toolkit/ui/UIToggleOffGraphic.h"

#include "platform/data/RequiredSetting.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/singletons/ComponentsUtils.h"

namespace Vantu::Toolkit {

void UIToggleOffGraphic::Awake() {
    if (!ComponentsUtils::GetRequiredComponent(*this, toggle))
        Engine::ThrowSettingError(*this, "the object has no Toggle");
    toggle->onValueChanged.AddListener(this, &UIToggleOffGraphic::OnToggleChanged);
    OnToggleChanged(toggle->isOn);
}

void UIToggleOffGraphic::OnToggleChanged(bool /*isOn*/) {
    // The toggle's own state, not the argument: a listener added during a change sees the latest.
    const Engine::Toggle& source = Engine::RequireSetting(*this, "toggle", toggle);
    Engine::RequireSetting(*this, "offGraphic", offGraphic).GetSceneObject().SetActive(!source.isOn);
}

}  // namespace Vantu::Toolkit
