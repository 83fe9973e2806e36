#pragma once
// An arena built in code for the combat tests: definitions with three teams, a provider, a
// container for the characters, the pools, and detached templates for a projectile, a weapon and
// a character wired the way the editor data wires them (FighterTemplates). Frames are stepped with TestWorld.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTypes.h"
#include "game/characters/AimAuto.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/FighterTemplates.h"
#include "game/characters/HealingBehaviour.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/characters/ProjectileTarget.h"
#include "game/characters/SampleTarget.h"
#include "game/characters/TeamHandler.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace CombatTesting {

using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Vantu::Toolkit::Pooling::PooledObject;
using Vantu::Toolkit::Pooling::PoolsManager;

/// The game's types, which the copies of the templates need.
inline void EnsureCombatTypes() { EnsureGameTypes(); }

/// Engine x z plane heading in degrees of a direction (0 along +z, 90 along +x).
inline float Heading(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * Engine::Mathf::Rad2Deg;
}

/// The arena, its definitions and the templates.
struct CombatScene {
    Engine::Testing::TestWorld world;

    CoreDef def;
    Engine::Material templateBody{"TemplateBody", Engine::Color(0.5f, 0.5f, 0.5f, 1)};
    Engine::Material respawnLook{"RespawnLook", Engine::Color(1, 1, 0, 1)};
    std::vector<std::unique_ptr<Engine::Material>> teamBodies;
    std::vector<std::unique_ptr<Engine::Material>> teamBullets;
    Engine::AnimatorController controller{"CharacterAnimator"};

    SceneObject* arena = nullptr;
    SceneObject* characters = nullptr;
    SceneObject* poolsContainer = nullptr;
    PoolsManager* pools = nullptr;

    std::unique_ptr<SceneObject> bulletTemplateRoot;
    std::unique_ptr<SceneObject> weaponTemplateRoot;
    std::unique_ptr<SceneObject> characterTemplateRoot;
    Projectile* bulletTemplate = nullptr;
    Weapon* weaponTemplate = nullptr;
    Character* characterTemplate = nullptr;

    explicit CombatScene(int teamCount = 3) {
        EnsureCombatTypes();
        for (int i = 0; i < teamCount; ++i) {
            const float shade = 0.2f * static_cast<float>(i + 1);
            teamBodies.push_back(std::make_unique<Engine::Material>("Body" + std::to_string(i),
                                                                    Engine::Color(shade, 0, 0, 1)));
            teamBullets.push_back(std::make_unique<Engine::Material>("Bullet" + std::to_string(i),
                                                                     Engine::Color(0, 0, shade, 1)));
            TeamDef team;
            team.material = teamBodies.back().get();
            team.bulletsMaterial = teamBullets.back().get();
            // A gradient per team that tells the teams apart: one colour key at a team time.
            team.bulletsTrailColor.colorKeys = {
                {Engine::Color(0.1f * static_cast<float>(i + 1), 0, 0, 1), 0.0f}};
            team.bulletsTrailPartColor.colorKeys = {
                {Engine::Color(0, 0.1f * static_cast<float>(i + 1), 0, 1), 0.0f}};
            def.teams.push_back(team);
        }
        BuildController();

        arena = world.Make("Arena");
        arena->AddComponent<CoreDefProvider>()->coreDef = &def;
        characters = world.Make("Characters", arena);
        poolsContainer = world.Make("Pools");
        SceneObject* manager = world.Make("PoolsManager");
        manager->SetActive(false);
        pools = manager->AddComponent<PoolsManager>();
        pools->poolsContainer = &poolsContainer->GetTransform();
        manager->SetActive(true);

        BuildTemplates();
    }

    ~CombatScene() { world.runtime().NotifyQuit(); }

    CharacterDef& Rules() { return def.charactersCommon; }

    /// A character copied from the template into the arena, placed and given its team.
    Character* Spawn(int teamIdx, Vector3 position, const std::string& name = "Fighter") {
        Character* c = Engine::Instantiate(*characterTemplate, &characters->GetTransform());
        c->GetSceneObject().SetName(name);
        c->GetTransform().SetPosition(position);
        c->SetTeam(teamIdx);
        return c;
    }

    /// Every character against every character of another team, as the round start does.
    static void SetOpponents(const std::vector<Character*>& all) {
        for (Character* c : all) {
            c->aimAuto->oppponents.clear();
            for (Character* other : all)
                if (other != c && other->team->TeamIdx() != c->team->TeamIdx())
                    c->aimAuto->oppponents.emplace_back(other);
        }
    }

    /// A projectile from the pools, put at from and launched along dir for shooter, as a
    /// launcher does it but without the muzzle geometry.
    Projectile* Fire(Character& shooter, Vector3 from, Vector3 dir, float damagesRatio = 1.0f) {
        Projectile* p = PoolsManager::InstantiateTemplate(*bulletTemplate, &characters->GetTransform(),
                                                          Vector3::Zero(), Quaternion(0, 0, 0, 0), false);
        p->GetTransform().SetPosition(from);
        p->GetSceneObject().SetActive(true);
        p->Launch(dir.Normalized(), damagesRatio, &shooter);
        return p;
    }

    /// A static wall (a box collider) of the given size.
    SceneObject* Wall(Vector3 position, Vector3 size) {
        SceneObject* wall = world.Make("Wall", arena);
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<Engine::BoxCollider>()->size = size;
        return wall;
    }

    /// Runs physics-sized frames until game time reaches at least seconds more.
    void Run(double seconds, double frame = 0.02) { world.RunFor(seconds, frame); }

private:
    void BuildController() {
        using Engine::AnimatorControllerParameterType;
        for (const char* f : {"speed", "speedForward", "speedLateral"})
            controller.parameters.push_back({f, AnimatorControllerParameterType::Float});
        for (const char* t : {"Die", "Respawn", "Win"})
            controller.parameters.push_back({t, AnimatorControllerParameterType::Trigger});
        controller.states = {
            {"Idle", 1.0f, true, {}, {}}, {"Dead", 1.0f, false, {}, {}}, {"Won", 1.0f, true, {}, {}}};
        controller.transitions.push_back({"", "Dead", {{"Die", Engine::AnimatorConditionMode::If, 0}}});
        controller.transitions.push_back(
            {"Dead", "Idle", {{"Respawn", Engine::AnimatorConditionMode::If, 0}}});
        controller.transitions.push_back({"", "Won", {{"Win", Engine::AnimatorConditionMode::If, 0}}});
    }

    /// The fighter's templates: the shared build, with this arena's speeds and ranges.
    void BuildTemplates() {
        FighterLook look;
        look.material = &templateBody;
        look.animator = &controller;
        look.respawnMaterial = &respawnLook;
        look.circle = true;
        look.sparks = true;
        FighterTemplates fighter = FighterTemplates::Build(look);
        bulletTemplateRoot = std::move(fighter.bulletRoot);
        weaponTemplateRoot = std::move(fighter.weaponRoot);
        characterTemplateRoot = std::move(fighter.characterRoot);
        bulletTemplate = fighter.bullet;
        weaponTemplate = fighter.weapon;
        characterTemplate = fighter.character;
        bulletTemplate->speed = 50.0f;
        bulletTemplate->maxDistance = 30.0f;
        bulletTemplate->trail->time = 0.5f;
        characterTemplate->speed = 4.0f;
    }
};

}  // namespace CombatTesting
