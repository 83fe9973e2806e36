/*
 * Connects debug controls to the application root and builds a list of levels to choose from.
 * Awake finds the root, and the calls that need it fetch it through App, which logs and returns
 * null when it is gone. OpenLevels fills the list with buttons whose clicks end in ForceLevel,
 * which stores the choice on the round controller and leaves the round.
 */
#include "game/ui/UIDebug.h"

#include "game/round/CoreController.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/RequiredSetting.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/RichText.h"
#include "toolkit/ui/UIUtils.h"
#include "toolkit/version/VersionUtils.h"

void UIDebug::Methods(Engine::MethodList<UIDebug>& m) {
    m("UpdateInfo", &UIDebug::UpdateInfo);
    m("ResetData", &UIDebug::ResetData);
    m("RestartLevel", &UIDebug::RestartLevel);
    m("QuitLevel", &UIDebug::QuitLevel);
    m("LevelUp", &UIDebug::LevelUp);
    m("ToggleUI", &UIDebug::ToggleUI);
    m("OpenLevels", &UIDebug::OpenLevels);
    m("ClearSearchResult", &UIDebug::ClearSearchResult);
}

void UIDebug::Awake() {
    // Cleared first, so that the test at the end reports on this search alone. The roots are tried
    // in order and the first match wins.
    app = nullptr;
    if (Engine::Runtime* runtime = Engine::Runtime::Current())
        for (const Engine::SceneObject* root : runtime->Roots())
            if (AppController* found = root->GetComponentInChildren<AppController>()) {
                app = found;
                break;
            }
    if (!app) Engine::Log::Error("UIDebug on '" + GetObjectName() + "': no AppController in the scene", this);
}

// The call argument serves only the log message; callers must test the result for null.
AppController* UIDebug::App(const char* call) {
    AppController* root = app.Get();
    if (!root)
        Engine::Log::Error(std::string("UIDebug on '") + GetObjectName() + "': " + call +
                               " needs the AppController, which is gone",
                           this);
    return root;
}

void UIDebug::UpdateInfo() {
    Engine::RequireSetting(*this, "infos", infos)
        .text("Version : " + Vantu::Toolkit::VersionUtils::GetVersionData().GetFullDebugVersion());
}

void UIDebug::ResetData() {
    if (AppController* root = App("ResetData")) root->ResetData();
}

void UIDebug::RestartLevel() {
    if (AppController* root = App("RestartLevel")) root->Restart();
}

void UIDebug::QuitLevel() {
    if (AppController* root = App("QuitLevel")) root->Quit();
}

void UIDebug::LevelUp() {
    if (AppController* root = App("LevelUp")) root->DebugNextLevel();
}

// Only the alpha changes; the object itself is not switched off.
void UIDebug::ToggleUI(bool value) { Engine::RequireSetting(*this, "ui", ui).alpha = value ? 1.0f : 0.0f; }

void UIDebug::OpenLevels() {
    // Emptied before it is filled, or each opening would append the entries once more.
    ClearSearchResult();
    Engine::RequireSetting(*this, "searchResultMenu", searchResultMenu).Show();
    // Added before the root is looked up, so this entry is listed even without one. Its empty list
    // means no forced section.
    AddSearchResult([this] { ForceLevel({}); }, "DEFAULT LEVELS");
    AppController* root = App("OpenLevels");
    if (!root) return;
    CoreController& core = Engine::RequireSetting(*root, "coreGame", root->coreGame);
    for (const Engine::Ref<Section>& section : core.RequireCoreDef().RequireProgression().sections) {
        // Empty slots in the progression get no button.
        if (!section) continue;
        // The section is captured by value, since the click comes long after the loop has ended.
        AddSearchResult([this, section] { ForceLevel({section}); }, section->GetObjectName());
    }
}

void UIDebug::ForceLevel(const CoreController::SectionList& forced) {
    AppController* root = App("a level choice");
    if (!root) return;
    // Stored before Quit, so the choice is already in place when the round is left.
    Engine::RequireSetting(*root, "coreGame", root->coreGame).debugForcedLevel = forced;
    root->Quit();
}

void UIDebug::ClearSearchResult() {
    Engine::Transform& list = Engine::RequireSetting(*this, "searchResultList", searchResultList);
    Vantu::Toolkit::UIUtils::ClearChildren(list);
}

void UIDebug::AddSearchResult(std::function<void()> action, const std::string& name) {
    const Engine::Button& original =
        Engine::RequireSetting(*this, "searchResultButtonTemplate", searchResultButtonTemplate);
    // Both settings are checked before the copy is made, so a missing one throws without leaving a
    // half-built entry.
    Engine::Button* entry =
        Engine::Instantiate(original, &Engine::RequireSetting(*this, "searchResultList", searchResultList));
    // Owned by this panel: an entry that outlives it does nothing.
    entry->onClick.AddListener(this, [action = std::move(action)] { action(); });
    // A template without a text element still gives a working button, just without a name on it.
    if (auto* label = entry->GetSceneObject().GetComponentInChildren<Engine::RichText>(true))
        label->text = name;
}
