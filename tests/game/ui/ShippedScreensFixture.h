#pragma once
// The shipped game scene with its screens, as play and sim load it, headless on a 540 x 960
// screen, with a fresh
// data folder and a seeded global random. Controls are pressed with a finger on their place, through
// the input system and the UI's event path, as a player would.

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/AppController.h"
#include "game/app/GameSession.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/TeamHandler.h"
#include "game/round/CoreController.h"
#include "game/ui/UIRootController.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDataFolder.h"
#include "tests/game/scenario/GameSceneFixture.h"

namespace ShippedScreensTesting {

struct ShippedScreens {
    Engine::Testing::TempDataFolder data;
    Engine::LogCapture log;  // before the session: its teardown is captured too
    GameSession session;
    Engine::InputSystem& input;
    CoreController* core = nullptr;
    AppController* app = nullptr;
    UIRootController* root = nullptr;

    static constexpr double kFrame = 1.0 / 60.0;

    /// With launch, the first frame runs (the start hooks); else the caller runs it (a window
    /// made on the runtime first).
    explicit ShippedScreens(int seed = 7, bool launch = true)
        : session(ScenarioTesting::GameScene::Settings(seed, data)), input(session.Input()) {
        input.SetScreenSize(540, 960);
        session.Load();
        core = &session.Core();
        app = session.App();
        for (Engine::SceneObject* r : session.Roots())
            if (!root) root = r->GetComponentInChildren<UIRootController>(true);
        if (!root) throw std::runtime_error("the shipped scene has no UIRootController");
        if (launch) Step();
    }

    void Step(double realDelta = kFrame) { session.Frame(realDelta); }
    /// Frames until done() holds, at most maxFrames; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }

    Engine::SceneObject& UiObject() const { return root->GetSceneObject(); }
    /// An object below the UI root by path ("Screens/MainMenu/Play").
    Engine::SceneObject& Find(const std::string& path) const {
        Engine::Transform* t = UiObject().GetTransform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " below the UI root");
        return t->GetSceneObject();
    }

    /// The names of the active screens, in the root's order.
    std::vector<std::string> Active() const {
        std::vector<std::string> names;
        const std::array<const Vantu::Toolkit::UI::UIMenuBase*, 4> screens = {
            root->mainMenu.Get(), root->coreGame.Get(), root->gameOver.Get(), root->victory.Get()};
        for (const auto* m : screens)
            if (m && m->GetSceneObject().ActiveSelf()) names.push_back(m->GetObjectName());
        return names;
    }

    /// The centre of a UI element, in screen pixels (the canvas's world space), as laid out by
    /// the last frame.
    Engine::Vector2 Centre(const std::string& path) const {
        const auto corners = Find(path).GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    /// A finger down on the centre of the control at path on one frame and up on the next.
    void Tap(const std::string& path) {
        input.TouchDown(Centre(path));
        Step();
        input.TouchUp();
        Step();
    }

    /// Every fighter of a team (the player's when mine, else the others) dies at once.
    void KillTeam(bool mine) {
        const Character* player = core->PlayerCharacter();
        const int playerTeam = player && player->team ? player->team->TeamIdx() : -1;
        std::vector<Character*> victims;
        for (const auto& ref : core->AllCharacters())
            if (Character* c = ref.Get(); c && c->team && (c->team->TeamIdx() == playerTeam) == mine)
                victims.push_back(c);
        // The player last, so that no revive is offered: its team is out.
        std::stable_partition(victims.begin(), victims.end(),
                              [this](Character* c) { return c != core->PlayerCharacter(); });
        for (Character* c : victims)
            if (c->damageable && c->damageable->Alive())
                c->damageable->TakeDamages(1000000, &c->GetSceneObject(), nullptr, true);
    }
};

}  // namespace ShippedScreensTesting
