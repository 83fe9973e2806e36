#pragma once
// The in-game screen over the real application root and round: the app fixture's shell with a
// squad section (two teams of two by default: the player, a computer team-mate, two opponents)
// drawn instead of the duel, the facade over a source whose answers the test picks, and the UI of
// tests/game/ui/data/scenes/CoreGame.json (the UI root with the in-game screen, the HUD and the
// pointer hand) given the application root and the definitions the game scene gives by id.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../app/AppFixture.h"
#include "CoinsFixture.h"
#include "ScriptedSorbo.h"
#include "bridge/MetaSorbo.h"
#include "game/GameTypes.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIDisplayOnTouch.h"
#include "game/ui/UIHud.h"
#include "game/ui/UIRootController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/scene/Time.h"
#include "platform/ui/RichText.h"

namespace CoreGameTesting {

using UiTesting::ScriptedSorbo;

/// Outlives the scene: the database holds the screen's templates.
struct UiDatabase {
    std::unique_ptr<Engine::AssetDatabase> database =
        std::make_unique<Engine::AssetDatabase>(CoinsTesting::CoinsDataFolder());
};

struct CoreGameScene : UiDatabase, AppTesting::AppScene {
    ScriptedSorbo* sorbo = nullptr;
    Engine::SceneObject* ui = nullptr;
    UIRootController* root = nullptr;
    UICoreGame* screen = nullptr;
    UIHud* hud = nullptr;
    UIDisplayOnTouch* touch = nullptr;

    const int teamSize;

    explicit CoreGameScene(int size = 2) : teamSize(size) {
        EnsureGameTypes();
        world.runtime().GetService<Engine::InputSystem>().SetScreenSize(540, 960);
        Section* squads = AddSection("Squads", 2, teamSize);
        progression.sections = {Engine::Ref<Section>(squads)};  // instead of the duel
        def.teams[0].uiColor = Engine::Color(1, 0, 0, 1);
        def.teams[1].uiColor = Engine::Color(0, 0, 1, 1);
    }

    /// The shell, the facade and the UI; then the first frame (the start hooks warm a level up).
    void Open() {
        Build();
        Engine::SceneObject* facade = world.Make("Sorbo");
        facade->SetActive(false);
        auto* meta = facade->AddComponent<Vantu::MetaSorbo>();
        sorbo = facade->AddComponent<ScriptedSorbo>();
        meta->source = sorbo;
        facade->SetActive(true);

        std::vector<std::unique_ptr<Engine::SceneObject>> roots = database->ReadScene("scenes/CoreGame.json");
        for (const auto& r : roots)
            if (r->GetName() == "UI") ui = r.get();
        if (!ui) throw std::runtime_error("no UI in the scene");
        root = ui->GetComponent<UIRootController>();
        root->appController = app;
        screen = Find("CoreGame").GetComponent<UICoreGame>();
        hud = Find("HUD").GetComponent<UIHud>();
        touch = Find("TouchDisplay").GetComponent<UIDisplayOnTouch>();
        touch->CoreDef = &def;
        world.runtime().AttachRoots(std::move(roots));
        world.Step();
    }
    /// Open, then the round started (its first frame counted the teams).
    void OpenAndPlay() {
        Open();
        Play();
    }

    Engine::SceneObject& Find(const std::string& path) const {
        Engine::Transform* t = ui->GetTransform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the UI");
        return t->GetSceneObject();
    }

    /// A finger down on the centre of the UI element at path on one frame and up on the next (the
    /// canvas's world space is screen pixels).
    void Tap(const std::string& path) {
        const Engine::Vector3 at = Find(path).GetTransform().Position();
        auto& input = world.runtime().GetService<Engine::InputSystem>();
        input.TouchDown({at.x, at.y});
        world.Step();
        input.TouchUp();
        world.Step();
    }

    Character* Player() const { return PlayerCharacter(); }
    Character* Mate() const { return At(1); }
    Character* Opponent(size_t i = 0) const { return At(static_cast<size_t>(teamSize) + i); }

    static void Hit(Character& victim, Character& by, int damages) {
        victim.damageable->TakeDamages(damages, &by.GetSceneObject(), &by, true);
    }

    bool OfferOpen() const { return screen->respawnCont->ActiveSelf(); }
    bool DeathPanel() const { return screen->deathCont->ActiveSelf(); }
    static float TimeScale() { return Engine::Time::TimeScale(); }

    /// The pop-ups on screen (active under the container), oldest first: a number's text, or the
    /// copy's name when it has no rich text.
    std::vector<std::string> Pops() const {
        std::vector<std::string> out;
        for (Engine::Transform* child : screen->poppingCont->GetTransform().Children()) {
            Engine::SceneObject& o = child->GetSceneObject();
            if (!o.ActiveSelf()) continue;
            auto* text = o.GetComponentInChildren<Engine::RichText>();
            out.push_back(text ? text->text : o.GetName());
        }
        return out;
    }
    /// The kill notices on screen.
    int KillNotices() const {
        const std::vector<std::string> pops = Pops();
        return static_cast<int>(std::count(pops.begin(), pops.end(), "KillNotice"));
    }
};

}  // namespace CoreGameTesting
