#pragma once
// The touch path built in code: the combat arena, a round controller whose current state names
// the inputs listener, an InputController reading the scripted touches, and a stand-in UI event
// system whose left strip (x below kBlockedStripWidth) carries a UIInputBlocker.

#include <string>
#include <vector>

#include "game/characters/CombatFixture.h"
#include "game/characters/IInputsListener.h"
#include "game/characters/InputController.h"
#include "game/round/CoreController.h"
#include "game/round/GameStateType.h"
#include "platform/input/IPointerRaycaster.h"
#include "platform/input/InputSystem.h"
#include "toolkit/ui/UIInputBlocker.h"

namespace InputTesting {

/// Writes down every call it receives, as text.
class RecordingListener : public IInputsListener {
public:
    std::vector<std::string> calls;

    void InputDown(Engine::Vector3 p) override { calls.push_back("Down" + Point(p)); }
    void InputMove(Engine::Vector3 p) override { calls.push_back("Move" + Point(p)); }
    void InputUp() override { calls.push_back("Up"); }
    void InputCancel() override { calls.push_back("Cancel"); }

    /// The calls since the last Take, joined by spaces; clears them.
    std::string Take() {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }

private:
    static std::string Point(Engine::Vector3 p) {
        // A listener must get z = 0; anything else shows in the text.
        std::string text =
            "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        if (p.z != 0.0f) text += ",z=" + std::to_string(p.z);
        return text + ")";
    }
};

/// A stand-in UI event system: the objects it was given, front-most first, are under every
/// position below maxX; nothing is under the rest of the screen.
class StripEventSystem : public Engine::Component, public Engine::IPointerRaycaster {
public:
    float maxX = 0.0f;
    std::vector<Engine::SceneObject*> stack;
    std::vector<Engine::Vector2> asked;

    void RaycastAll(const Engine::PointerEventData& eventData,
                    std::vector<Engine::RaycastResult>& results) override {
        asked.push_back(eventData.position);
        results.clear();
        if (eventData.position.x >= maxX) return;
        int depth = 0;
        for (Engine::SceneObject* o : stack) results.push_back({o, depth++});
    }
};

constexpr float kBlockedStripWidth = 100.0f;

struct InputScene : CombatTesting::CombatScene {
    Engine::InputSystem& feed;
    CoreController* core = nullptr;
    InputController* input = nullptr;
    StripEventSystem* ui = nullptr;
    /// The listener named by the listening state; tests point it at a recorder or a Player.
    IInputsListener* listener = nullptr;
    /// A state that names the listener (the fight) and one that names nobody (menus).
    GameStateType listening;
    GameStateType menus;

    InputScene() : feed(world.runtime().GetService<Engine::InputSystem>()) {
        def.charactersCommon.charactersTemplates.emplace_back(characterTemplate);
        listening.getInputsListenerFunc = [this] { return listener; };

        Engine::SceneObject* round = world.Make("Round", arena);
        round->SetActive(false);
        core = round->AddComponent<CoreController>();
        core->def = &def;
        round->SetActive(true);

        Engine::SceneObject* inputObject = world.Make("Input");
        input = inputObject->AddComponent<InputController>();
        input->core = core;

        Engine::SceneObject* canvas = world.Make("Canvas");
        ui = canvas->AddComponent<StripEventSystem>();
        ui->maxX = kBlockedStripWidth;
        Engine::SceneObject* blocker = world.Make("Blocker", canvas);
        blocker->AddComponent<Vantu::Toolkit::UIInputBlocker>();
        ui->stack = {blocker};
        feed.SetUIEventSystem(ui);

        Route(true);
    }

    /// The round's current state names the listener (true) or nobody (false).
    void Route(bool toListener) { core->GameStateMachine().SetState(toListener ? &listening : &menus); }
};

}  // namespace InputTesting
