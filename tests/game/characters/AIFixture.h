#pragma once
// Arenas for the AI tests: the combat scene's characters (weapons silenced, so hit points move
// only when a test sets them) standing on a navigation mesh baked from box colliders, and the
// replay of the engine's random draw that predicts the AI's destination candidates.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/AI.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/characters/CombatFixture.h"

namespace AITesting {

using CombatTesting::CombatScene;
using Engine::SceneObject;
using Engine::Vector3;

/// The walkable floor stops this far inside a floor box's edge (the default agent's radius).
constexpr float kAgentRadius = 0.5f;

struct AIArena {
    /// One physics tick per frame: targets are refreshed before every AI frame tick.
    static constexpr double kFrame = 0.02;

    CombatScene scene;
    AIDef& ais;
    SceneObject* ground = nullptr;
    Engine::NavMeshSurface* surface = nullptr;
    std::vector<Character*> fighters;
    std::vector<std::unique_ptr<SceneObject>> bulletTemplates;

    AIArena() : ais(scene.def.ais) {
        ais.smoothMoveSpeed = 40.0f;
        ground = scene.world.Make("Ground");
        surface = ground->AddComponent<Engine::NavMeshSurface>();
        surface->collectObjects = Engine::CollectObjects::Children;
        surface->useGeometry = Engine::NavMeshCollectGeometry::PhysicsColliders;
    }

    /// A box collider under the surface.
    Engine::BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size) {
        SceneObject* object = scene.world.Make(name, ground);
        object->GetTransform().SetLocalPosition(position);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->size = size;
        return box;
    }
    /// A width x depth floor, top at y = 0, centred on (x, z).
    void Floor(float x, float z, float width, float depth) {
        Box("Floor", {x, -0.5f, z}, {width, 1.0f, depth});
    }
    /// A 2-unit-high block standing on the floor, footprint centred on (x, z).
    void Block(const std::string& name, float x, float z, float sizeX, float sizeZ) {
        Box(name, {x, 1.0f, z}, {sizeX, 2.0f, sizeZ});
    }
    /// Bakes the mesh. The floors stay in the physics: lying under the ground plane, they block
    /// nobody standing on them, while the blocks do.
    void Bake() { surface->BuildNavMesh(); }

    /// A started fighter whose weapon never fires.
    Character* Fighter(int teamIdx, Vector3 position, const std::string& name) {
        Character* c = scene.Spawn(teamIdx, position, name);
        c->Go();
        c->CurrentWeapon()->SetFireRate(0.0f);
        fighters.push_back(c);
        return c;
    }
    /// An AI component driving c, added as the round controller adds it.
    static AI* Drive(Character* c) {
        AI* ai = c->GetSceneObject().AddComponent<AI>();
        ai->character = c;
        return ai;
    }
    /// Gives every fighter its opponents, as the round start does.
    void SetOpponents() { CombatScene::SetOpponents(fighters); }
    /// Gives c's weapon a projectile of this range (a projectile template of its own).
    void SetRange(Character* c, float maxDistance) {
        bulletTemplates.push_back(
            SceneObject::CreateDetached("Bullet" + std::to_string(bulletTemplates.size())));
        auto* bullet = bulletTemplates.back()->AddComponent<Projectile>();
        bullet->maxDistance = maxDistance;
        c->CurrentWeapon()->projectileLauncher->projectileTemplate = bullet;
    }

    void Step() { scene.world.Step(kFrame); }
    void Steps(int n) { scene.world.Steps(n, kFrame); }
    std::vector<std::string> Errors() const { return scene.world.Errors(); }
};

inline void SetHp(Character* c, int hp) { c->damageable->SetCurrentHp(hp); }
inline Vector3 Velocity(const Character* c) { return c->bodyCharacterController->RequestVelocity(); }
inline Vector3 Position(const Character* c) { return c->GetTransform().Position(); }
inline float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The current state's name, for readable failures.
inline std::string StateName(const AI& ai) {
    const AIStateType* s = ai.AIStateMachine.CurrentState();
    if (s == &ai.AS_IDLE) return "AS_IDLE";
    if (s == &ai.AS_ATTACK) return "AS_ATTACK";
    if (s == &ai.AS_ESCAPE) return "AS_ESCAPE";
    if (s == &ai.AS_HEALING) return "AS_HEALING";
    return s ? "unknown" : "none";
}

/// The first n angle draws (whole degrees) of the engine's random stream from seed; the stream
/// is left restarted at seed, so the AI draws the same ones next.
inline std::vector<int> PredictDraws(uint32_t seed, int n) {
    Engine::Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < n; ++i) draws.push_back(Engine::Random::Range(0, 360));
    Engine::Random::InitState(seed);
    return draws;
}
/// The stream's state after n draws from seed (the stream itself is left untouched).
inline Engine::Random::State StateAfterDraws(uint32_t seed, int n) {
    const Engine::Random::State saved = Engine::Random::GetState();
    Engine::Random::InitState(seed);
    for (int i = 0; i < n; ++i) Engine::Random::Range(0, 360);
    const Engine::Random::State after = Engine::Random::GetState();
    Engine::Random::SetState(saved);
    return after;
}
/// The candidate of one draw: distance from target at degrees about y.
inline Vector3 Candidate(Vector3 target, float distance, int degrees) {
    const float a = static_cast<float>(degrees) * Engine::Mathf::Deg2Rad;
    return {target.x + distance * std::cos(a), target.y, target.z + distance * std::sin(a)};
}

/// Ground-plane distance from p to an axis-aligned rectangle (0 inside it).
inline float DistanceToRect(Vector3 p, float minX, float maxX, float minZ, float maxZ) {
    const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
    const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
    return std::hypot(dx, dz);
}

}  // namespace AITesting
