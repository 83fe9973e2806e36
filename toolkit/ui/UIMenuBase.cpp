#include "toolkit/ui/UIMenuBase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/data/RequiredSetting.h"
#include "toolkit/ui/UIMenusController.h"

namespace Vantu::Toolkit::UI {

void UIMenuBase::Show() {
    GetSceneObject().SetActive(true);
    if (Engine::SceneObject* extra = toEnableOnShow.Get()) extra->SetActive(true);
    ResetTrigger("Hide");
    if (std::optional<int> show = GetAnimParameter("Show")) animator->SetTrigger(*show);
    onShow.Invoke(GetObjectName());
    if (UIMenusController* controller = menuController.Get())
        controller->PushPopup(*this);
    else
        ReportNoController("shown");
}

void UIMenuBase::Hide() {
    onHide.Invoke(GetObjectName());
    if (UIMenusController* controller = menuController.Get())
        controller->PopPopup(*this);
    else
        ReportNoController("hidden");
    ResetTrigger("Show");
    if (std::optional<int> hide = GetAnimParameter("Hide")) {
        animator->SetTrigger(*hide);  // the animation ends the hiding
    } else {
        GetSceneObject().SetActive(false);
    }
}

bool UIMenuBase::OnBack() {
    if (!hideOnBack) return false;
    Hide();
    return true;
}

void UIMenuBase::DisableNow() { GetSceneObject().SetActive(false); }

void UIMenuBase::OnInteraction(const std::string& interactionId) {
    onInteraction.Invoke(GetObjectName(), interactionId);
}

void UIMenuBase::ResetTrigger(const std::string& id) {
    if (std::optional<int> hash = GetAnimParameter(id)) animator->ResetTrigger(*hash);
}

std::optional<int> UIMenuBase::GetAnimParameter(const std::string& name) const {
    const Engine::Animator* a = animator.Get();
    // The object's own flag: an animator under an inactive parent still answers.
    if (!a || !a->GetSceneObject().ActiveSelf()) return std::nullopt;
    for (const Engine::AnimatorParameter& p : a->parameters())
        if (p.name == name) return p.nameHash;
    return std::nullopt;
}

void UIMenuBase::SetMenuController(UIMenusController* controller) { menuController = controller; }

void UIMenuBase::ReportNoController(const char* during) const {
    // Not thrown: a show or hide runs inside other events (the round's, the root's), which must
    // go on. The menu still shows or hides; only the back key does not know it.
    Engine::Log::Error(Engine::DescribeComponent(*this) + ": " + during +
                           " without a menuController (the menu is not below a UIMenusController)",
                       this);
}

}  // namespace Vantu::Toolkit::UI
