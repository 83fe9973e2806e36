/*
 * Start and Update both go through AlignNow, which resolves the object's own rectangle before it
 * is dereferenced.
 */
#include "toolkit/ui/UIAlignToWorldPosition.h"

#include "platform/data/RequiredSetting.h"
#include "toolkit/singletons/ComponentsUtils.h"
#include "toolkit/ui/UIUtils.h"

namespace Vantu::Toolkit {

void UIAlignToWorldPosition::AlignNow() {
    if (!ComponentsUtils::GetRequiredComponent(*this, rectTransform))
        Engine::ThrowSettingError(*this, "the object has no RectTransform");
    UIUtils::AlignToWorldPosition(targetPosition, *rectTransform.Get());
}

void UIAlignToWorldPosition::Start() { AlignNow(); }

void UIAlignToWorldPosition::Update() {
    // With keepAligned off, a later change of targetPosition shows only at the next AlignNow call.
    if (keepAligned) AlignNow();
}

}  // namespace Vantu::Toolkit
