#pragma once
// UIMenusController: owns every menu on its object and below it, inactive ones included, found
// once at its creation hook (hierarchy order). There it shows defaultMenu and hides the others,
// or hides every menu when there is none. It keeps the shown menus in popupStack, oldest first; a
// menu shown twice without a hide between stands in it twice, and one hide removes it entirely.
//
// The back key (Escape, which is also the phone's system back key): on the frame it is released,
// the shown menus are offered it newest first, on a copy of the list, until one takes it.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/ui/UIMenuBase.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit::UI {

class UIMenusController : public Engine::Behaviour {
public:
    /// Shown at creation while every other menu is hidden; optional.
    Engine::Ref<UIMenuBase> defaultMenu;

    template <class V>
    static void Fields(V& v) {
        v("defaultMenu", &UIMenusController::defaultMenu);
    }
    /// Calls that data may bind: HideAll, ShowDebug.
    static void Methods(Engine::MethodList<UIMenusController>& m);

    /// The menus shown and not hidden since, oldest first.
    std::vector<Engine::Ref<UIMenuBase>> popupStack;

    /// Every menu found at creation, in hierarchy order.
    const std::vector<Engine::Ref<UIMenuBase>>& AllSubMenus() const { return allSubMenus_; }

    /// Makes this controller the menu's owner.
    virtual void InitSubMenu(UIMenuBase& menu);
    /// Hides every menu, in AllSubMenus order.
    void HideAll();
    /// Hides every menu but keep (every menu when keep is null), in AllSubMenus order.
    void HideAllExcept(const UIMenuBase* keep);
    /// Appends the menu to popupStack.
    void PushPopup(UIMenuBase& menu);
    /// Removes every occurrence of the menu from popupStack.
    void PopPopup(const UIMenuBase& menu);
    /// A hook for debug screens; does nothing.
    void ShowDebug(bool show);

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Engine::Ref<UIMenuBase>> allSubMenus_;
};

}  // namespace Vantu::Toolkit::UI
