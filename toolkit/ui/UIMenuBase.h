#pragma once
// UIMenuBase: one screen of the UI, on its own scene object, shown and hidden by code or buttons,
// optionally through an animator with the triggers "Show" and "Hide". It tells its showing, hiding
// and button interactions through three events carrying its object's name.
//
// A menu belongs to the UIMenusController above it, which keeps the shown menus in the order they
// were shown (for the back key). A menu hidden through its "Hide" trigger stays active until its
// hide animation ends, normally with an animation event calling DisableNow; without that trigger
// it is deactivated at once. An animator whose own object is inactive counts as no animator.

#include <optional>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit::UI {

class UIMenusController;

/// Raised with the menu's object name.
using UIMenuEvent = Engine::Event<std::string>;
/// Raised with the menu's object name and an interaction id.
using UIMenuInteractionEvent = Engine::Event<std::string, std::string>;

class UIMenuBase : public Engine::Behaviour {
public:
    // Settings
    /// Plays the show and hide animations; optional.
    Engine::Ref<Engine::Animator> animator;
    /// Activated on every show; the menus never deactivate it.
    Engine::Ref<Engine::SceneObject> toEnableOnShow;
    /// The back key hides this menu when it reaches it.
    bool hideOnBack = false;
    UIMenuEvent onShow;
    UIMenuEvent onHide;
    UIMenuInteractionEvent onInteraction;

    template <class V>
    static void Fields(V& v) {
        v("animator", &UIMenuBase::animator);
        v("toEnableOnShow", &UIMenuBase::toEnableOnShow);
        v("hideOnBack", &UIMenuBase::hideOnBack);
        v("onShow", &UIMenuBase::onShow);
        v("onHide", &UIMenuBase::onHide);
        v("onInteraction", &UIMenuBase::onInteraction);
    }
    /// Calls that buttons and animation events may bind: Show, Hide, DisableNow, OnInteraction,
    /// ResetTrigger. A template so that every screen type derived from this one lists them too.
    template <class T>
    static void Methods(Engine::MethodList<T>& m) {
        m("Show", &UIMenuBase::Show);
        m("Hide", &UIMenuBase::Hide);
        m("DisableNow", &UIMenuBase::DisableNow);
        m("OnInteraction", &UIMenuBase::OnInteraction);
        m("ResetTrigger", &UIMenuBase::ResetTrigger);
    }

    /// The owning controller, set when the controller collects its menus.
    Engine::Ref<UIMenusController> menuController;

    /// Activates the menu (and toEnableOnShow), plays "Show", raises onShow and joins the
    /// controller's list of shown menus.
    virtual void Show();
    /// Raises onHide, leaves the list of shown menus and plays "Hide", or deactivates the menu
    /// at once when there is no such trigger.
    virtual void Hide();
    /// With hideOnBack, hides the menu and returns true; otherwise false.
    virtual bool OnBack();

    /// Deactivates the menu's object now (the end of a hide animation calls it).
    void DisableNow();
    /// Raises onInteraction with the object's name and interactionId.
    void OnInteraction(const std::string& interactionId);
    /// Clears the animator trigger of that name when the animator has such a parameter.
    void ResetTrigger(const std::string& id);
    /// The name hash of the animator parameter of that name, or none (also when there is no
    /// animator or the animator's own object is inactive).
    [[nodiscard]] std::optional<int> GetAnimParameter(const std::string& name) const;
    void SetMenuController(UIMenusController* controller);

private:
    /// Logs the set-up error of a menu shown or hidden without a controller.
    void ReportNoController(const char* during) const;
};

}  // namespace Vantu::Toolkit::UI
