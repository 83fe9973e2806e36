#pragma once
// The application shell of the app fixture (the real application root over a real round) with
// the game's screens read from tests/game/ui/data/scenes/Screens.json: the UI canvas with its
// menus controller and UI root, the main menu, the victory and the game-over screens with their
// counters, texts, toggles and buttons bound in data, and the event system. Beside them: the
// shipped locales (English current) and the publisher facade over a scripted source that records
// what it is asked and answers interstitials as the test says. Every show and hide of a screen is
// journalled as "show Name" / "hide Name".

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "ScriptedSorbo.h"
#include "bridge/MetaSorbo.h"
#include "bridge/VantuSorboAdapter.h"
#include "game/GameTypes.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace ScreensTesting {

using Vantu::Toolkit::UI::UIIncrementableCounter;

/// tests/game/ui/data, beside the shipped assets' folder.
inline std::filesystem::path ScreensDataFolder() {
    return std::filesystem::path(SKIRMISH_ASSETS_DIR).parent_path() / "tests/game/ui/data";
}

using UiTesting::ScriptedSorbo;

/// Outlives the scene: the databases hold the locales and the screens' data.
struct ScreensData {
    std::unique_ptr<Engine::AssetDatabase> shipped =
        std::make_unique<Engine::AssetDatabase>(SKIRMISH_ASSETS_DIR);
    std::unique_ptr<Engine::AssetDatabase> screensData =
        std::make_unique<Engine::AssetDatabase>(ScreensDataFolder());
};

struct ScreensScene : ScreensData, AppTesting::AppScene {
    ScriptedSorbo* sorbo = nullptr;
    Engine::SceneObject* ui = nullptr;
    UIRootController* root = nullptr;
    UIMainMenu* mainMenu = nullptr;
    UIVictory* victory = nullptr;
    UIGameOver* gameOver = nullptr;
    std::vector<std::string> screens;
    /// Set false before Open for a scene without the facade.
    bool withFacade = true;

    ScreensScene() {
        EnsureGameTypes();
        Input().SetScreenSize(540, 960);
    }

    /// The application shell, the facade, the locales and the screens, then the first frame (the
    /// application root's start hook leaves the round: the main menu shows). adjust sees the
    /// screens as read, before their creation hooks.
    void Open(const std::function<void(ScreensScene&)>& adjust = {}) {
        Build();
        if (withFacade) {
            auto facade = Engine::SceneObject::CreateDetached("Sorbo");
            sorbo = facade->AddComponent<ScriptedSorbo>();
            facade->AddComponent<Vantu::MetaSorbo>()->source = sorbo;
            world.runtime().Attach(std::move(facade));
        }

        Engine::SceneObject* localization = world.Make("Localization");
        localization->SetActive(false);
        auto* manager = localization->AddComponent<Vantu::Toolkit::Localization::LocalizationManager>();
        auto& locales = shipped->Load<Vantu::Toolkit::Localization::LocalesList>("locales/Locales.json");
        manager->localesList = &locales;
        localization->SetActive(true);
        manager->TestLocale(locales.locales.front());

        auto roots = screensData->ReadScene("scenes/Screens.json");
        for (auto& r : roots)
            if (r->GetName() == "UI") ui = r.get();
        if (!ui) throw std::runtime_error("no UI in Screens.json");
        root = ui->GetComponent<UIRootController>();
        mainMenu = Find("MainMenu").GetComponent<UIMainMenu>();
        victory = Find("Victory").GetComponent<UIVictory>();
        gameOver = Find("GameOver").GetComponent<UIGameOver>();
        root->appController = app;
        for (Vantu::Toolkit::UI::UIMenuBase* m :
             std::initializer_list<Vantu::Toolkit::UI::UIMenuBase*>{mainMenu, victory, gameOver}) {
            m->onShow.AddListener([this](const std::string& n) { screens.push_back("show " + n); });
            m->onHide.AddListener([this](const std::string& n) { screens.push_back("hide " + n); });
        }
        if (adjust) adjust(*this);
        world.runtime().AttachRoots(std::move(roots));
        world.Step();
    }

    Engine::InputSystem& Input() { return world.runtime().GetService<Engine::InputSystem>(); }

    /// An object below the UI canvas by path ("MainMenu/Play").
    Engine::SceneObject& Find(const std::string& path) const {
        Engine::Transform* t = ui->GetTransform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the UI");
        return t->GetSceneObject();
    }
    UIIncrementableCounter& Counter(const std::string& path) const {
        return *Find(path).GetComponent<UIIncrementableCounter>();
    }
    /// What a counter's text shows.
    std::string Shown(const std::string& path) const { return Find(path).GetComponent<Engine::Text>()->text; }
    Engine::Toggle& ToggleAt(const std::string& path) const {
        return *Find(path).GetComponent<Engine::Toggle>();
    }

    /// A finger down on the middle of the control on one frame, up on the next: a click.
    void Click(const std::string& path) {
        world.Step();  // laid out
        const auto corners = Find(path).GetComponent<Engine::RectTransform>()->GetWorldCorners();
        Input().TouchDown({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        world.Step();
        Input().TouchUp();
        world.Step();
    }

    /// The names of the active screens.
    std::vector<std::string> Active() const {
        std::vector<std::string> names;
        for (const Vantu::Toolkit::UI::UIMenuBase* m :
             std::initializer_list<const Vantu::Toolkit::UI::UIMenuBase*>{mainMenu, victory, gameOver})
            if (m->GetSceneObject().ActiveSelf()) names.push_back(m->GetObjectName());
        return names;
    }
};

}  // namespace ScreensTesting
