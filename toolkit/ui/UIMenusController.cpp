/*
 * Hands the menus below this object their controller, settles which of them start visible, and
 * afterwards routes the back key to them. Showing and hiding a menu is expected to change
 * popupStack through PushPopup and PopPopup, so the list can change in the middle of a loop here.
 * For that reason HideAllExcept walks allSubMenus_, which only Awake fills, and Update walks a
 * copy.
 */
#include "toolkit/ui/UIMenusController.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace Vantu::Toolkit::UI {

void UIMenusController::Methods(Engine::MethodList<UIMenusController>& m) {
    m("HideAll", &UIMenusController::HideAll);
    m("ShowDebug", &UIMenusController::ShowDebug);
}

void UIMenusController::Awake() {
    allSubMenus_.clear();
    for (UIMenuBase* menu : GetSceneObject().GetComponentsInChildren<UIMenuBase>(true))
        allSubMenus_.emplace_back(menu);
    // Each menu needs its controller before the first Show or Hide below, since both work on the
    // controller's list.
    for (const Engine::Ref<UIMenuBase>& menu : allSubMenus_)
        if (UIMenuBase* m = menu.Get()) InitSubMenu(*m);
    if (UIMenuBase* first = defaultMenu.Get()) {
        first->Show();
        HideAllExcept(first);
    } else {
        HideAll();
    }
}

void UIMenusController::Update() {
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) return;
    // A copy: a menu that hides itself on the way leaves popupStack, not the walk.
    const std::vector<Engine::Ref<UIMenuBase>> shown = popupStack;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (UIMenuBase* menu = it->Get(); menu && menu->OnBack()) return;
}

void UIMenusController::InitSubMenu(UIMenuBase& menu) { menu.SetMenuController(this); }

void UIMenusController::HideAll() { HideAllExcept(nullptr); }

void UIMenusController::HideAllExcept(const UIMenuBase* keep) {
    for (const Engine::Ref<UIMenuBase>& entry : allSubMenus_)
        if (UIMenuBase* menu = entry.Get(); menu && menu != keep) menu->Hide();
}

void UIMenusController::PushPopup(UIMenuBase& menu) { popupStack.emplace_back(&menu); }

void UIMenusController::PopPopup(const UIMenuBase& menu) {
    // A menu that is not listed changes nothing, as when Awake hides menus that were never shown.
    std::erase_if(popupStack, [&menu](const Engine::Ref<UIMenuBase>& shown) { return shown.Get() == &menu; });
}

void UIMenusController::ShowDebug(bool /*show*/) {}

}  // namespace Vantu::Toolkit::UI
