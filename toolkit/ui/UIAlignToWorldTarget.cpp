/*
 * Aligns the element to its target from the start and frame hooks, both taking the rectangle from
 * Rect.
 */
#include "toolkit/ui/UIAlignToWorldTarget.h"

#include "platform/data/RequiredSetting.h"
#include "toolkit/singletons/ComponentsUtils.h"
#include "toolkit/ui/UIUtils.h"

namespace Vantu::Toolkit {

void UIAlignToWorldTarget::Start() {
    // Resolved before the target is tested, so an object without a rectangle throws here even with
    // no target.
    Engine::RectTransform& rect = Rect();
    if (target) UIUtils::AlignToWorldObject(*target.Get(), rect);
}

void UIAlignToWorldTarget::Update() {
    if (keepAligned && target) UIUtils::AlignToWorldObject(*target.Get(), Rect());
}

Engine::RectTransform& UIAlignToWorldTarget::Rect() {
    if (!ComponentsUtils::GetRequiredComponent(*this, rectTransform))
        Engine::ThrowSettingError(*this, "the object has no RectTransform");
    return *rectTransform.Get();
}

}  // namespace Vantu::Toolkit
