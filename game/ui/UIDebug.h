#pragma once
// UIDebug: the debug content behind a UIDebugToggle. It shows the full version string and lets a
// tester drive the game through the application root (found in the scene at the creation hook):
// restart or leave the level, skip to the next saved level, wipe the saved data, and play the next
// level on one chosen section of the progression (OpenLevels lists them, with "DEFAULT LEVELS"
// to go back to drawn levels). Which controls call what is the panel's data.

#include <functional>
#include <string>

#include "game/app/AppController.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "toolkit/ui/TextWrapper.h"

namespace Engine {
template <class T>
class MethodList;
}

class UIDebug : public Engine::Behaviour {
public:
    // Settings
    /// Shows the version.
    Engine::Ref<TextWrapper> infos;
    /// Shown or hidden by ToggleUI.
    Engine::Ref<Engine::CanvasGroup> ui;
    /// Holds the result buttons.
    Engine::Ref<Engine::Transform> searchResultList;
    /// The menu listing them.
    Engine::Ref<UIMenu> searchResultMenu;
    /// Copied once per result.
    Engine::Ref<Engine::Button> searchResultButtonTemplate;

    template <class V>
    static void Fields(V& v) {
        v("infos", &UIDebug::infos);
        v("ui", &UIDebug::ui);
        v("searchResultList", &UIDebug::searchResultList);
        v("searchResultMenu", &UIDebug::searchResultMenu);
        v("searchResultButtonTemplate", &UIDebug::searchResultButtonTemplate);
    }
    /// Calls that the panel's controls bind: UpdateInfo, ResetData, RestartLevel, QuitLevel,
    /// LevelUp, ToggleUI, OpenLevels, ClearSearchResult.
    static void Methods(Engine::MethodList<UIDebug>& m);

    /// The application root, found at the creation hook.
    Engine::Ref<AppController> app;

    /// infos = "Version : " and the full debug version.
    void UpdateInfo();
    /// The application root's ResetData, Restart, Quit and DebugNextLevel.
    void ResetData();
    void RestartLevel();
    void QuitLevel();
    void LevelUp();
    /// ui's alpha: 1 when value, else 0.
    void ToggleUI(bool value);
    /// Shows searchResultMenu listing "DEFAULT LEVELS" and one entry per section of the
    /// progression; an entry forces the next level (or lets it be drawn again) and leaves the round.
    void OpenLevels();
    /// Destroys every result button.
    void ClearSearchResult();
    /// A copy of searchResultButtonTemplate under searchResultList, named name, whose click runs
    /// action.
    void AddSearchResult(std::function<void()> action, const std::string& name);

protected:
    /// Finds the application root; a scene without one is logged as an error and the calls that
    /// need it then do nothing.
    void Awake() override;
    void Start() override { UpdateInfo(); }

private:
    /// The application root, or nullptr after logging that the call needs one.
    AppController* App(const char* call);
    /// The entry of the level choice: the next warm-up builds forced (drawn when empty).
    void ForceLevel(const CoreController::SectionList& forced);
};
