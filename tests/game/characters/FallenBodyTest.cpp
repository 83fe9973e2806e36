// A fighter's body on the arena floor, with the shipped fighters and rules: driven, it moves at
// exactly the speed asked; killed while running, it slides to rest before it vanishes, inside
// the walls, neither blocking nor shoving the living; it gets up where it stopped, solid again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/characters/Character.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Vantu::Toolkit::Pooling::PoolsManager;

constexpr double kTick = 0.02;
constexpr float kSlop = 0.02f;  // how far the physics lets shapes sink into each other

/// An open floor with the shipped definitions, as the game scene lays it out.
struct Floor {
    Engine::Testing::TestWorld world;
    Engine::AssetDatabase db{SKIRMISH_ASSETS_DIR};
    CoreDef* def = nullptr;
    SceneObject* core = nullptr;
    SceneObject* characters = nullptr;

    Floor() {
        EnsureGameTypes();
        Vantu::Toolkit::VibrationManager::ResetState();
        Vantu::Toolkit::VibrationManager::LogEnabled = false;
        def = &db.Load<CoreDef>("defs/CoreDef.json");
        core = world.Make("Core");
        core->AddComponent<CoreDefProvider>()->coreDef = def;
        characters = world.Make("Dynamic", core);
        SceneObject* pools = world.Make("Pools");
        SceneObject* manager = world.Make("PoolsManager");
        manager->SetActive(false);
        manager->AddComponent<PoolsManager>()->poolsContainer = &pools->GetTransform();
        manager->SetActive(true);
        // The game scene's main camera: the fighters' health bars follow them on the screen.
        SceneObject* camera = world.Make("Main Camera");
        camera->GetTransform().SetPosition({0, 20, -10});
        camera->GetTransform().LookAt({0, 0, 0});
        camera->AddComponent<Engine::Camera>()->isMain = true;
    }
    ~Floor() {
        world.runtime().NotifyQuit();
        Vantu::Toolkit::VibrationManager::ResetState();
    }

    Character* Spawn(const std::string& name, int team, Vector3 at) {
        for (const auto& t : def->charactersCommon.charactersTemplates)
            if (t && t->GetObjectName() == name) {
                Character* c = Engine::Instantiate(*t, &characters->GetTransform());
                c->GetTransform().SetPosition(at);
                c->SetTeam(team);
                return c;
            }
        throw std::runtime_error("no shipped character template named " + name);
    }
    /// The fastest a fighter runs: the human player's bonus on its speed.
    float RunSpeed(const Character& c) const { return c.speed * def->player.speedBonusRatio; }
    void Kill(Character& c, Character& killer) {
        c.damageable->TakeDamages(c.damageable->CurrentHp(), nullptr, &killer, Vector3::Forward(), true);
        ASSERT_EQ(c.damageable->CurrentHp(), 0);
    }
    void Wall(Vector3 at, Vector3 size) {
        SceneObject* wall = world.Make("Wall", core);
        wall->GetTransform().SetPosition(at);
        wall->AddComponent<Engine::BoxCollider>()->size = size;
    }
};

float Radius(const Character& c) {
    return c.GetSceneObject().GetComponent<Engine::CapsuleCollider>()->radius;
}

const std::vector<std::string> kShipped{"Rifleman", "Shotgunner", "Marksman", "Gunner"};

class FallenBody : public ::testing::TestWithParam<std::string> {};

// Living fighters are moved by a velocity set every tick: nothing on the floor slows them.
TEST_P(FallenBody, ADrivenFighterKeepsItsSpeed) {
    Floor f;
    Character* c = f.Spawn(GetParam(), 0, {0, 0, 0});
    const Vector3 velocity{f.RunSpeed(*c) * 0.6f, 0, -f.RunSpeed(*c) * 0.8f};
    c->bodyCharacterController->SetVelocity(velocity);
    f.world.RunFor(0.5, kTick);
    const Vector3 from = c->GetTransform().Position();
    f.world.Steps(50, kTick);  // 1 s
    const Vector3 moved = c->GetTransform().Position() - from;
    EXPECT_NEAR(moved.x, velocity.x, 1e-3f);
    EXPECT_NEAR(moved.z, velocity.z, 1e-3f);
    EXPECT_EQ(c->BodyVelocity(), velocity);
}

// Killed at full run, the body stops well before it vanishes and stays where it stopped; brought
// back (a revive), it stands up right there.
TEST_P(FallenBody, KilledWhileRunningItComesToRestBeforeItVanishes) {
    Floor f;
    Character* c = f.Spawn(GetParam(), 0, {0, 0, 0});
    Character* killer = f.Spawn("Rifleman", 1, {0, 0, 30});
    const float speed = f.RunSpeed(*c);
    c->bodyCharacterController->SetVelocity({speed, 0, 0});
    f.world.RunFor(0.5, kTick);
    f.Kill(*c, *killer);
    const Vector3 fell = c->GetTransform().Position();
    const double diedAt = Engine::Time::GameTimeD();

    double restedAt = -1.0;
    while (Engine::Time::GameTimeD() - diedAt < 3.0) {
        f.world.Step(kTick);
        if (restedAt < 0.0 && c->BodyVelocity() == Vector3::Zero())
            restedAt = Engine::Time::GameTimeD() - diedAt;
        if (c->renderer->IsEnabled()) continue;
        ASSERT_GE(restedAt, 0.0) << "still sliding at " << c->BodyVelocity().Magnitude()
                                 << " when it vanished";
    }
    ASSERT_GE(restedAt, 0.0);
    EXPECT_LT(restedAt, f.def->charactersCommon.disapearDelay);
    const Vector3 rest = c->GetTransform().Position();
    const float slid = Vector3::Distance(rest, fell);
    EXPECT_LT(slid, 2.0f);  // about two body widths at most
    EXPECT_EQ(c->BodyVelocity(), Vector3::Zero());
    RecordProperty("slidUnits", std::to_string(slid));
    RecordProperty("restSeconds", std::to_string(restedAt));

    c->bodyCharacterController->SetVelocity(Vector3::Zero());  // its controller asks for nothing yet
    c->Respawn();
    f.world.Step(kTick);
    EXPECT_LT(Vector3::Distance(c->GetTransform().Position(), rest), 1e-4f);
    EXPECT_TRUE(f.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Fighters, FallenBody, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return info.param; });

// A living fighter walks over the spot where another fell: it keeps its pace and the fallen one
// is not moved. Once the fallen one is up again, the walk back runs into it.
TEST(FallenBodies, NeitherBlockNorShoveTheLivingUntilTheyGetUp) {
    Floor f;
    Character* fallen = f.Spawn("Gunner", 0, {3, 0, 0});
    Character* walker = f.Spawn("Rifleman", 1, {0, 0, 0});
    f.world.Step(kTick);
    f.Kill(*fallen, *walker);
    f.world.RunFor(0.5, kTick);
    const Vector3 lying = fallen->GetTransform().Position();
    const float speed = walker->speed;
    const float apart = Radius(*fallen) + Radius(*walker);

    walker->bodyCharacterController->SetVelocity({speed, 0, 0});
    float closest = 100.0f;
    for (int tick = 0; tick < 75; ++tick) {  // 1.5 s: right over it
        f.world.Step(kTick);
        closest = std::min(closest, Vector3::Distance(walker->GetTransform().Position(), lying));
        EXPECT_EQ(fallen->GetTransform().Position(), lying) << tick;
        EXPECT_EQ(walker->BodyVelocity(), Vector3(speed, 0, 0)) << tick;
    }
    EXPECT_LT(closest, 0.1f);  // it really went through
    EXPECT_NEAR(walker->GetTransform().Position().x, speed * 1.5f, 1e-3f);

    fallen->Respawn();
    walker->bodyCharacterController->SetVelocity({-speed, 0, 0});
    closest = 100.0f;
    for (int tick = 0; tick < 75; ++tick) {
        f.world.Step(kTick);
        closest = std::min(
            closest, Vector3::Distance(walker->GetTransform().Position(), fallen->GetTransform().Position()));
    }
    EXPECT_GE(closest, apart - kSlop);
    EXPECT_GT(walker->GetTransform().Position().x, fallen->GetTransform().Position().x);  // never got past
}

// Killed running at a wall, the body stops against it rather than sliding through.
TEST(FallenBodies, TheWallsStillHoldTheFallen) {
    Floor f;
    Character* c = f.Spawn("Gunner", 0, {0, 0, 0});
    Character* killer = f.Spawn("Rifleman", 1, {0, 0, 30});
    const float face = 1.0f;
    f.Wall({face + 0.1f, 0.5f, 0}, {0.2f, 1, 6});
    f.world.Step(kTick);
    f.Kill(*c, *killer);
    // Dead, then flung at the wall faster than friction can stop it in time.
    c->bodyCharacterController->body->SetVelocity({20, 0, 0});
    f.world.RunFor(2.0, kTick);
    EXPECT_LE(c->GetTransform().Position().x, face - Radius(*c) + kSlop);
    EXPECT_GE(c->GetTransform().Position().x, face - Radius(*c) - kSlop);
}

}  // namespace
