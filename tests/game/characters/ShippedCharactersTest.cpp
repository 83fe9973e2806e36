// The game's own fighters, loaded from the assets folder with the shipped definitions: each one
// is wired the way the round controller needs, and its weapon does what its name promises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/characters/Character.h"
#include "game/characters/HealingBehaviour.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Vantu::Toolkit::Pooling::PooledObject;
using Vantu::Toolkit::Pooling::PoolsManager;

constexpr double kTick = 0.02;

float Heading(Vector3 direction) { return std::atan2(direction.x, direction.z) * Engine::Mathf::Rad2Deg; }

/// An open arena with the shipped CoreDef, the pools and a container for the characters, as the
/// game scene lays them out.
struct ShippedArena {
    Engine::Testing::TestWorld world;
    Engine::AssetDatabase db{SKIRMISH_ASSETS_DIR};
    CoreDef* def = nullptr;
    SceneObject* characters = nullptr;
    SceneObject* poolsContainer = nullptr;

    ShippedArena() {
        EnsureGameTypes();
        Vantu::Toolkit::VibrationManager::ResetState();
        Vantu::Toolkit::VibrationManager::LogEnabled = false;
        def = &db.Load<CoreDef>("defs/CoreDef.json");
        SceneObject* core = world.Make("Core");
        core->AddComponent<CoreDefProvider>()->coreDef = def;
        characters = world.Make("Dynamic", core);
        poolsContainer = world.Make("Pools");
        SceneObject* manager = world.Make("PoolsManager");
        manager->SetActive(false);
        manager->AddComponent<PoolsManager>()->poolsContainer = &poolsContainer->GetTransform();
        manager->SetActive(true);
        // The game scene's main camera: the fighters' health bars follow them on the screen.
        SceneObject* camera = world.Make("Main Camera");
        camera->GetTransform().SetPosition({0, 20, -10});
        camera->GetTransform().LookAt({0, 0, 0});
        camera->AddComponent<Engine::Camera>()->isMain = true;
    }
    ~ShippedArena() {
        world.runtime().NotifyQuit();
        Vantu::Toolkit::VibrationManager::ResetState();
    }

    const Character& Template(const std::string& name) const {
        for (const auto& t : def->charactersCommon.charactersTemplates)
            if (t && t->GetObjectName() == name) return *t;
        throw std::runtime_error("no shipped character template named " + name);
    }
    Character* Spawn(const std::string& name, int team, Vector3 at) {
        Character* c = Engine::Instantiate(Template(name), &characters->GetTransform());
        c->GetTransform().SetPosition(at);
        c->SetTeam(team);
        return c;
    }
    /// Projectiles flying or fading in the arena (not parked in the pools).
    std::vector<Projectile*> OutOfPool() const { return characters->GetComponentsInChildren<Projectile>(); }
    /// Pooled effect instances still in the arena (the characters' own healing effects aside).
    int PooledEffectsOut() const {
        int n = 0;
        for (const auto* fx : characters->GetComponentsInChildren<Vantu::Toolkit::FX>(true))
            n += fx->GetSceneObject().GetComponent<PooledObject>() != nullptr;
        return n;
    }
    static const Projectile& ProjectileOf(const Character& c) {
        return *c.CurrentWeapon()->projectileLauncher->projectileTemplate;
    }
};

const std::vector<std::string> kShipped{"Rifleman", "Shotgunner", "Marksman", "Gunner"};

TEST(ShippedCharacters, TheDefinitionsListTheFourFightersRifleFirst) {
    ShippedArena a;
    std::vector<std::string> names;
    for (const auto& t : a.def->charactersCommon.charactersTemplates)
        names.push_back(t.Require()->GetObjectName());
    EXPECT_THAT(names, ::testing::ElementsAreArray(kShipped));
    EXPECT_TRUE(a.world.Errors().empty());
}

class ShippedCharacter : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCharacter, IsWiredForTheRound) {
    ShippedArena a;
    const Character& t = a.Template(GetParam());
    ASSERT_TRUE(t.defaultWeapon && t.bodyCharacterController && t.weaponHandler && t.damageable &&
                t.aimAuto && t.team && t.anim && t.renderer && t.circle && t.respawnMaterial);
    EXPECT_FALSE(t.aimAuto->extrapolate);  // only the player's set-up supplies what leading needs
    EXPECT_FALSE(t.damageable->destroy);   // the dead stay, to respawn or be revived
    EXPECT_TRUE(t.damageable->hitFx && t.damageable->hitShieldFx && t.damageable->destroyFx);
    const Engine::AnimatorController* controller = t.anim->controller.Get();
    ASSERT_NE(controller, nullptr);
    for (const char* p : {"speed", "speedForward", "speedLateral", "Die", "Respawn", "Win"})
        EXPECT_GE(controller->FindParameter(p), 0) << p;
    const auto* healing = t.GetSceneObject().GetComponent<HealingBehaviour>();
    ASSERT_NE(healing, nullptr);
    EXPECT_TRUE(healing->healingFx && !healing->healingFx->particlesArray.empty());

    Character* c = a.Spawn(GetParam(), 1, {0, 0, 0});
    EXPECT_EQ(c->damageable->CurrentHp(), t.initHp);
    EXPECT_GT(t.initHp, 0);
    EXPECT_GT(t.speed, 0.0f);
    Weapon* weapon = c->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    // The launcher's fourth ancestor holds the characters, so projectiles stay behind when it moves.
    Engine::Transform* t4 = &weapon->projectileLauncher->GetTransform();
    for (int i = 0; i < 4; ++i) t4 = t4->GetParent();
    EXPECT_EQ(t4, &a.characters->GetTransform());
    const Projectile& bullet = ShippedArena::ProjectileOf(*c);
    EXPECT_NE(bullet.GetSceneObject().GetComponent<PooledObject>(), nullptr);
    EXPECT_GT(bullet.damages, 0);
    EXPECT_GT(bullet.maxDistance, 0.0f);
    EXPECT_GT(weapon->autoShootDelay, 0.0f);
    a.world.Step(kTick);
    EXPECT_EQ(c->renderer->GetSharedMaterial().Get(), a.def->teams[1].material.Get());
    EXPECT_FALSE(c->circle->ActiveSelf());
    EXPECT_TRUE(a.world.Errors().empty());
}

// A standing enemy inside the weapon's range dies in bounded time even though it heals by the
// shipped rules; the shooter strafes, since with stopFireOnStop a standing character holds fire.
// Afterwards every projectile and effect goes back to its pool.
TEST_P(ShippedCharacter, KillsAStandingEnemyThenItsShotsReturnToThePool) {
    ShippedArena a;
    Character* self = a.Spawn(GetParam(), 0, {0, 0, 0});
    const float reach = ShippedArena::ProjectileOf(*self).maxDistance;
    Character* enemy = a.Spawn("Rifleman", 1, {0, 0, std::min(0.6f * reach, 6.0f)});
    self->aimAuto->oppponents = {Engine::Ref<Character>(enemy)};
    bool died = false;
    enemy->damageable->onDestroy.Add([&](Character* killer) { died = killer == self; });
    self->Go();

    const double limit = 20.0;
    int effectsSeen = 0;  // hit and launch effects out of the pools at once
    while (!died && Engine::Time::GameTimeD() < limit) {
        // Side to side, half a second each way.
        const bool right = static_cast<int>(Engine::Time::GameTimeD() * 2.0) % 2 == 0;
        self->bodyCharacterController->SetVelocity({right ? self->speed : -self->speed, 0, 0});
        a.world.Step(kTick);
        effectsSeen = std::max(effectsSeen, a.PooledEffectsOut());
    }
    ASSERT_TRUE(died) << GetParam() << " left the enemy at " << enemy->damageable->CurrentHp()
                      << " hit points";
    RecordProperty("secondsToKill", std::to_string(Engine::Time::GameTimeD()));

    EXPECT_GT(effectsSeen, 0);
    self->OnWin();
    a.world.RunFor(3.0, kTick);
    EXPECT_THAT(a.OutOfPool(), ::testing::IsEmpty());
    EXPECT_EQ(a.PooledEffectsOut(), 0);
    EXPECT_THAT(a.poolsContainer->GetComponentsInChildren<Projectile>(true),
                ::testing::Not(::testing::IsEmpty()));
    EXPECT_TRUE(a.world.Errors().empty());
}

// The aim sweeps exactly for the weapon that says so: the heading swings about the target.
TEST_P(ShippedCharacter, SweepsItsAimOnlyWithAimSpread) {
    ShippedArena a;
    Character* self = a.Spawn(GetParam(), 0, {0, 0, 0});
    Character* enemy = a.Spawn("Rifleman", 1, {0, 0, 40});  // out of range: nobody gets hurt
    self->aimAuto->oppponents = {Engine::Ref<Character>(enemy)};
    self->Go();
    float low = 0.0f, high = 0.0f;
    for (int tick = 0; tick < 150; ++tick) {
        self->bodyCharacterController->SetVelocity({self->speed, 0, 0});
        a.world.Step(kTick);
        const Vector3 to = enemy->GetTransform().Position() - self->GetTransform().Position();
        const float off = Engine::Mathf::DeltaAngle(Heading(to), Heading(self->GetTransform().Forward()));
        low = std::min(low, off);
        high = std::max(high, off);
    }
    const Weapon& weapon = *self->CurrentWeapon();
    if (weapon.aimSpread) {
        EXPECT_NEAR(high, weapon.aimSpreadAngle, 0.5f);
        EXPECT_NEAR(low, -weapon.aimSpreadAngle, 0.5f);
    } else {
        EXPECT_LT(high - low, 0.5f);  // what the strafe turns between aiming and the frame's end
    }
}

INSTANTIATE_TEST_SUITE_P(Fighters, ShippedCharacter, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return info.param; });

TEST(ShippedWeapons, EachFighterHasItsOwnFeel) {
    ShippedArena a;
    auto weaponOf = [&](const std::string& n) -> const Weapon& { return *a.Template(n).defaultWeapon; };
    auto launcherOf = [&](const std::string& n) -> const ProjectileLauncher& {
        return *weaponOf(n).projectileLauncher;
    };
    auto bulletOf = [&](const std::string& n) -> const Projectile& {
        return *launcherOf(n).projectileTemplate;
    };

    EXPECT_EQ(launcherOf("Rifleman").directions.size(), 1u);
    EXPECT_FALSE(weaponOf("Rifleman").aimSpread);
    EXPECT_FALSE(bulletOf("Rifleman").passThrow);
    EXPECT_TRUE(bulletOf("Marksman").passThrow);
    EXPECT_TRUE(weaponOf("Gunner").aimSpread);
    EXPECT_GT(weaponOf("Gunner").aimSpreadAngle, 0.0f);
    EXPECT_GT(weaponOf("Gunner").aimSpreadSpeed, 0.0f);
    std::set<const Weapon*> weapons;
    for (const std::string& n : kShipped) {
        weapons.insert(&weaponOf(n));
        if (n != "Marksman") {
            EXPECT_GT(bulletOf("Marksman").maxDistance, bulletOf(n).maxDistance) << n;
        }
        if (n != "Gunner") {
            EXPECT_LT(weaponOf("Gunner").autoShootDelay, weaponOf(n).autoShootDelay) << n;
        }
    }
    EXPECT_EQ(weapons.size(), kShipped.size());
}

TEST(ShippedWeapons, TheShotgunFansThreeToFivePelletsPerVolley) {
    ShippedArena a;
    Character* self = a.Spawn("Shotgunner", 0, {0, 0, 0});
    a.world.Step(kTick);
    self->CurrentWeapon()->Shoot();
    const std::vector<Projectile*> pellets = a.OutOfPool();
    ASSERT_GE(pellets.size(), 3u);
    ASSERT_LE(pellets.size(), 5u);
    std::vector<float> headings;
    for (const Projectile* p : pellets) headings.push_back(Heading(p->speedVect));
    std::sort(headings.begin(), headings.end());
    for (size_t i = 1; i < headings.size(); ++i) EXPECT_GT(headings[i] - headings[i - 1], 1.0f) << i;
}

TEST(ShippedWeapons, TheMarksmanShotPiercesAFirstEnemy) {
    ShippedArena a;
    Character* self = a.Spawn("Marksman", 0, {0, 0, 0});
    Character* first = a.Spawn("Rifleman", 1, {0, 0, 4});
    Character* second = a.Spawn("Rifleman", 1, {0, 0, 8});
    const int damages = ShippedArena::ProjectileOf(*self).damages;
    first->damageable->SetCurrentHp(damages / 3);
    std::vector<int> secondHits;  // what reached the second enemy (it heals right after)
    second->damageable->onHit.Add([&](SceneObject*, Character*, int d) { secondHits.push_back(d); });
    self->GetTransform().SetForward({0, 0, 1});
    a.world.Step(kTick);
    self->CurrentWeapon()->Shoot();
    a.world.RunFor(1.0, kTick);
    EXPECT_EQ(first->damageable->CurrentHp(), 0);
    EXPECT_THAT(secondHits, ::testing::ElementsAre(damages - damages / 3));
    EXPECT_LT(second->damageable->CurrentHp(), second->damageable->initHp);
}

}  // namespace
