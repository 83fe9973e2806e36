#pragma once
// A round built in code: the combat arena's definitions and character templates, a progression of
// one-section levels whose spawn points keep the teams far out of each other's range (so that only
// the deaths a test deals happen), a round controller and a camera rig.

#include <memory>
#include <string>
#include <vector>

#include "../characters/CombatFixture.h"
#include "game/characters/AI.h"
#include "game/characters/CamController.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/round/CoreController.h"
#include "game/round/ScoreController.h"
#include "game/round/Section.h"
#include "game/round/SpawnPosition.h"
#include "platform/scene/Clock.h"

namespace RoundTesting {

/// Teams stand this far apart along z: beyond any weapon's reach in the combat templates.
constexpr float kTeamSpacing = 200.0f;

struct TeamsScene : CombatTesting::CombatScene {
    Engine::ScopedClockOverride clock{[] { return int64_t{4242}; }};
    ProgressionDef progression;
    std::vector<std::unique_ptr<Engine::SceneObject>> sectionTemplates;
    /// Extra character templates, copies of the combat one with their own starting hit points.
    std::vector<std::unique_ptr<Engine::SceneObject>> extraTemplates;
    CoreController* core = nullptr;
    CamController* cam = nullptr;
    Engine::SceneObject* dynamic = nullptr;

    explicit TeamsScene(int teamCount = 3) : CombatScene(teamCount) {
        def.SetProgression(&progression);
        def.charactersCommon.charactersTemplates = {characterTemplate};
        LevelDef level;
        level.levelCount = 1;
        level.sectionCount = 1;
        level.randomDiffPool = {{1, 1}};
        progression.levels.push_back(level);
    }

    /// A section template with maxTeamCount teams of maxTeamSize, spawn points of team t along
    /// x at z = t * kTeamSpacing; the first one added is the one levels draw.
    Section* AddSection(const std::string& name, int teamCount, int teamSize, int missingLast = 0) {
        sectionTemplates.push_back(Engine::SceneObject::CreateDetached(name));
        Section* s = sectionTemplates.back()->AddComponent<Section>();
        s->difficulty = 1;
        s->maxTeamCount = teamCount;
        s->maxTeamSize = teamSize;
        int made = 0;
        const int total = teamCount * teamSize - missingLast;
        for (int t = 0; t < teamCount; ++t)
            for (int slot = 0; slot < teamSize && made < total; ++slot, ++made) {
                Engine::SceneObject* p = Engine::SceneObject::Create(
                    "Spawn" + std::to_string(t) + "_" + std::to_string(slot), &s->GetTransform());
                p->GetTransform().SetLocalPosition(
                    {static_cast<float>(slot) * 3.0f, 0, static_cast<float>(t) * kTeamSpacing});
                p->AddComponent<SpawnPosition>()->teamIdx = t;
            }
        progression.sections.emplace_back(s);
        return s;
    }

    /// Another character template: the combat one with other starting hit points.
    Character* AddTemplate(const std::string& name, int initHp) {
        extraTemplates.push_back(Engine::CopyDetached(*characterTemplateRoot));
        extraTemplates.back()->SetName(name);
        Character* c = extraTemplates.back()->GetComponent<Character>();
        c->initHp = initHp;
        def.charactersCommon.charactersTemplates.emplace_back(c);
        return c;
    }

    /// The round controller and the camera rig, laid out as the game scene does.
    CoreController* MakeController() {
        Engine::SceneObject* rig = world.Make("CameraRig", arena);
        cam = rig->AddComponent<CamController>();
        Engine::SceneObject* round = world.Make("Round", arena);
        round->SetActive(false);
        dynamic = world.Make("Dynamic", round);
        core = round->AddComponent<CoreController>();
        core->def = &def;
        core->cam = cam;
        core->scoreController = round->AddComponent<ScoreController>();
        core->dynamicCont = &dynamic->GetTransform();
        round->SetActive(true);
        return core;
    }

    /// Warms up and starts a round, then lets one frame tick count the teams.
    void StartRound(int64_t levelIdx = 0) {
        if (!core) MakeController();
        core->Warmup(levelIdx);
        world.Step();
        core->Go();
        world.Step();
    }

    Character* At(size_t i) const { return core->AllCharacters().at(i).Get(); }
    Character* PlayerCharacter() const { return core->PlayerCharacter(); }

    /// A killing hit by killer, through the hit points as a projectile deals it.
    static void Kill(Character& victim, Character& killer) {
        victim.damageable->TakeDamages(100000, &killer.GetSceneObject(), &killer, true);
    }

    GameStateType* State() { return core->GameStateMachine().CurrentState(); }
};

}  // namespace RoundTesting
