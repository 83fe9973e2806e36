// Combat costs per physics tick: the aim and fire decision of 240 characters, and 2,000
// projectiles in flight (their own tick, the physics sweep along their paths, their trails).
// Heap allocations are counted (SteadyAllocations.h): both must run without allocating once
// warmed up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "bench/SteadyAllocations.h"
#include "game/GameTypes.h"
#include "game/characters/AimAuto.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/FighterTemplates.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/characters/TeamHandler.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Runtime.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

using namespace Engine;
using Vantu::Toolkit::Pooling::PoolsManager;

constexpr double kStep = 0.02;

// The combat types, once, unless the game's registration already holds them.
void EnsureCombatTypes() {
    EnsureGameTypes();
    static const bool registered = [] {
        TypeRegistry& r = TypeRegistry::Instance();
        auto add = [&r]<class T>(const char* name) {
            if (!r.Of(std::type_index(typeid(T)))) r.Register<T>(name);
        };
        add.operator()<Character>("Character");
        add.operator()<BodyCharacterController>("BodyCharacterController");
        add.operator()<TeamHandler>("TeamHandler");
        add.operator()<Damageable>("Damageable");
        add.operator()<AimAuto>("AimAuto");
        add.operator()<WeaponHandler>("WeaponHandler");
        add.operator()<Weapon>("Weapon");
        add.operator()<ProjectileLauncher>("ProjectileLauncher");
        add.operator()<Projectile>("Projectile");
        return true;
    }();
    (void)registered;
}

/// An arena with definitions for four teams, the pools, and projectile, weapon and character
/// templates wired as the editor data wires them.
struct Arena {
    Runtime runtime;
    CoreDef def;
    std::vector<std::unique_ptr<Material>> materials;
    SceneObject* characters = nullptr;
    FighterTemplates fighter;
    Projectile* bullet = nullptr;
    Character* character = nullptr;

    Arena() {
        EnsureCombatTypes();
        for (int i = 0; i < 4; ++i) {
            materials.push_back(std::make_unique<Material>("Body" + std::to_string(i)));
            materials.push_back(std::make_unique<Material>("Bullet" + std::to_string(i)));
            TeamDef team;
            team.material = materials[materials.size() - 2].get();
            team.bulletsMaterial = materials.back().get();
            def.teams.push_back(team);
        }
        SceneObject* arena = SceneObject::Create("Arena");
        arena->AddComponent<CoreDefProvider>()->coreDef = &def;
        characters = SceneObject::Create("Characters", &arena->GetTransform());
        SceneObject* parked = SceneObject::Create("Pools");
        SceneObject* manager = SceneObject::Create("PoolsManager");
        manager->SetActive(false);
        auto* pools = manager->AddComponent<PoolsManager>();
        pools->poolsContainer = &parked->GetTransform();
        manager->SetActive(true);
        BuildTemplates();
    }
    ~Arena() { runtime.NotifyQuit(); }

    /// The fighter without its looks, the bullets slow (many ticks without leaving a sane range)
    /// and the aim spreading.
    void BuildTemplates() {
        fighter = FighterTemplates::Build();
        bullet = fighter.bullet;
        bullet->speed = 1.0f;
        bullet->maxDistance = 1e6f;
        bullet->trail->time = 0.3f;
        fighter.weapon->aimSpread = true;
        fighter.weapon->aimSpreadAngle = 10.0f;
        fighter.weapon->aimSpreadSpeed = 3.0f;
        character = fighter.character;
    }
};

/// 240 fighters, 60 per team on a grid, each with every fighter of another team as opponent.
struct Melee : Arena {
    std::vector<Character*> fighters;

    Melee() {
        for (int i = 0; i < 240; ++i) {
            Character* c = Instantiate(*character, &characters->GetTransform());
            c->GetTransform().SetPosition(
                {static_cast<float>(i % 16) * 2.5f, 0, static_cast<float>(i / 16) * 2.5f});
            c->SetTeam(i % 4);
            fighters.push_back(c);
        }
        for (Character* c : fighters) {
            for (Character* other : fighters)
                if (other->team->TeamIdx() != c->team->TeamIdx()) c->aimAuto->oppponents.emplace_back(other);
            c->Go();
        }
        // A few fighters down, as in a real fight: the scan must skip them.
        for (int i = 0; i < 240; i += 7) fighters[static_cast<size_t>(i)]->damageable->SetCurrentHp(0);
    }
};

// Every combat figure is per tick and must be allocation-free once warmed up.
template <class F>
void CountSteadyAllocations(benchmark::State& state, F&& tick) {
    Bench::CountSteadyAllocations(state, "allocations_per_tick", "the steady-state tick allocated", tick);
}

// The decision each character takes in a physics tick: nearest living opponent, aim (with the
// sweep), target and fire flag. Called directly, so the figure is the decision alone.
void BM_AimAndFireDecision240Characters(benchmark::State& state) {
    Melee melee;
    melee.runtime.Frame(kStep);  // starts and places everyone
    CountSteadyAllocations(state, [&] {
        for (Character* c : melee.fighters) c->AimAndDecideFire();
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_AimAndFireDecision240Characters)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// 2,000 projectiles in flight through whole physics ticks: their tick (move, trail point, range
// test), the physics sweep along each path, and the trails' frame upkeep.
void BM_TwoThousandProjectilesFlying(benchmark::State& state) {
    Arena arena;
    Character* shooter = Instantiate(*arena.character, &arena.characters->GetTransform());
    shooter->GetTransform().SetPosition({0, 0, -5000});  // out of every path
    shooter->SetTeam(0);
    for (int i = 0; i < 2000; ++i) {
        Projectile* p = PoolsManager::InstantiateTemplate(*arena.bullet, &arena.characters->GetTransform(),
                                                          Vector3::Zero(), Quaternion(0, 0, 0, 0), false);
        p->GetTransform().SetPosition(
            {static_cast<float>(i % 50) * 1.5f, 0, static_cast<float>(i / 50) * 1.5f});
        p->GetSceneObject().SetActive(true);
        const float angle = static_cast<float>(i) * 0.7f;
        p->Launch(Vector3(std::sin(angle), 0, std::cos(angle)), 1.0f, shooter);
    }
    // Long enough for every trail to reach its steady length (0.3 s of points).
    for (int i = 0; i < 30; ++i) arena.runtime.Frame(kStep);
    CountSteadyAllocations(state, [&] { arena.runtime.Frame(kStep); });
}
BENCHMARK(BM_TwoThousandProjectilesFlying)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
