// Weapons: when volleys fire, the range test, the volley's directions and where its projectiles
// go, and the handler that owns the weapon instance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

using Engine::Mathf::Deg2Rad;
using ::testing::ElementsAreArray;

// The frame lengths used, 0.125 and 0.25 s, are exact in binary, so the summed game times can be
// compared with expectTimes without a tolerance.
struct VolleyCase {
    const char* name;
    float autoShootDelay;
    float fireRate;
    double frame;
    int frames;
    std::vector<float> expectTimes;  // game times of the volleys
};

class WeaponVolleys : public ::testing::TestWithParam<VolleyCase> {};

// The first volley goes out in the first frame whatever the delay; later ones wait autoShootDelay
// / fireRate. With 0.5 s and rate 2 that is 0.25 s, so volleys fall at 0.125, 0.375, 0.625 and
// 0.875. A delay of 0.05 s with 0.25 s frames still gives one volley a frame: missed intervals are
// not made up.
TEST_P(WeaponVolleys, FiresAtOnceThenEveryIntervalAtMostOncePerFrame) {
    const VolleyCase& c = GetParam();
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    Character* target = scene.Spawn(1, {0, 0, 5}, "Target");
    // Plenty of hit points, so that the target's death cannot cut the schedule short.
    target->damageable->SetInitHp(1'000'000);
    CombatScene::SetOpponents({self, target});
    Weapon& weapon = *self->CurrentWeapon();
    weapon.autoShootDelay = c.autoShootDelay;
    weapon.SetFireRate(c.fireRate);
    self->Go();

    std::vector<float> times;
    for (int i = 0; i < c.frames; ++i) {
        scene.world.Step(c.frame);
        // Reading the counter also clears it, so each pass sees only the volleys of its own step.
        const int shots = weapon.ResetShotsFiredLastFrame();
        ASSERT_LE(shots, 1) << "frame " << i;
        if (shots == 1) {
            times.push_back(Engine::Time::GameTime());
            EXPECT_EQ(weapon.LastShotTime(), Engine::Time::GameTime());
        }
    }
    EXPECT_THAT(times, ElementsAreArray(c.expectTimes));
}

// At rate 1 and 0.5 s, eight frames end at 1.0, before a third volley would be due at 1.125. A
// rate of zero or below stops even the first volley.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponVolleys,
    ::testing::Values(
        VolleyCase{"first_volley_is_never_delayed", 10.0f, 1.0f, 0.125, 8, {0.125f}},
        VolleyCase{"one_per_interval", 0.5f, 1.0f, 0.125, 8, {0.125f, 0.625f}},
        VolleyCase{"fire_rate_divides_the_delay", 0.5f, 2.0f, 0.125, 8, {0.125f, 0.375f, 0.625f, 0.875f}},
        VolleyCase{"long_frames_fire_once_each", 0.05f, 1.0f, 0.25, 4, {0.25f, 0.5f, 0.75f, 1.0f}},
        VolleyCase{"zero_fire_rate_never_fires", 0.5f, 0.0f, 0.125, 8, {}},
        VolleyCase{"negative_fire_rate_never_fires", 0.5f, -1.0f, 0.125, 8, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each phase lasts 10 * 0.05 = 0.5 s, five times the delay, so silence is not just a lack of time.
// The read after Go empties the counter, which lets the last read count only volleys fired after
// the death.
TEST(WeaponVolleys, NoVolleyWithoutGoOrAfterDeath) {
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    Character* target = scene.Spawn(1, {0, 0, 5}, "Target");
    target->damageable->SetInitHp(1'000'000);
    CombatScene::SetOpponents({self, target});
    Weapon& weapon = *self->CurrentWeapon();
    weapon.autoShootDelay = 0.1f;
    scene.world.Steps(10, 0.05);
    EXPECT_EQ(weapon.ResetShotsFiredLastFrame(), 0);
    self->Go();
    scene.world.Steps(10, 0.05);
    EXPECT_GT(weapon.ResetShotsFiredLastFrame(), 0);
    self->damageable->TakeDamages(1000, nullptr, target, Vector3::Forward(), false);
    scene.world.Steps(10, 0.05);
    EXPECT_EQ(weapon.ResetShotsFiredLastFrame(), 0);
}

struct ReachCase {
    const char* name;
    float distance;  // to the target, along x
    bool expected;
};

class WeaponReach : public ::testing::TestWithParam<ReachCase> {};

// Distance counts from the character's position (1, 0, 2), and the limit itself is out of reach:
// with maxDistance 10, a target at x = 11 must fail. 1 + 10 is exact in float, so that case really
// tests the strict comparison.
TEST_P(WeaponReach, TargetMustBeStrictlyInsideTheProjectileRange) {
    const ReachCase& c = GetParam();
    CombatScene scene;
    scene.bulletTemplate->maxDistance = 10.0f;
    Character* self = scene.Spawn(0, {1, 0, 2}, "Self");
    SceneObject* target = scene.world.Make("Target", scene.arena);
    target->GetTransform().SetPosition({1 + c.distance, 0, 2});
    Weapon& weapon = *self->CurrentWeapon();
    EXPECT_FALSE(weapon.CanReachTarget());  // no target yet
    weapon.SetTarget(&target->GetTransform());
    EXPECT_EQ(weapon.CanReachTarget(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeaponReach,
                         ::testing::Values(ReachCase{"inside", 9.99f, true},
                                           ReachCase{"exactly_max_distance", 10.0f, false},
                                           ReachCase{"outside", 10.01f, false},
                                           ReachCase{"at_the_muzzle", 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// expectHeading is the flat heading to the target plus 1 plus localYaw: 0 + 1 + 30 = 31 for the
// fanned point. expectLength is measured on the ground, so from (1, 2, 1) to (1, 10, 6) it is 5
// and the 8 units of height are dropped.
struct DirCase {
    const char* name;
    float parentYaw;  // the direction point's parent; its rotation must not count
    float localYaw;   // the direction point's own local rotation
    Vector3 origin;
    Vector3 target;
    float expectHeading;  // degrees, after the one-degree turn and the local rotation
    float expectLength;
};

class LauncherGetDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(LauncherGetDir, FlatDirectionTurnedByOneDegreeThenByTheLocalRotation) {
    const DirCase& c = GetParam();
    CombatScene scene;
    SceneObject* parent = scene.world.Make("Parent", scene.arena);
    parent->GetTransform().SetEulerAngles({0, c.parentYaw, 0});
    SceneObject* point = scene.world.Make("Point", parent);
    point->GetTransform().SetLocalEulerAngles({0, c.localYaw, 0});
    point->GetTransform().SetPosition(c.origin);
    const Vector3 dir = ProjectileLauncher::GetDir(point->GetTransform(), c.target);
    EXPECT_NEAR(dir.y, 0.0f, 1e-6f);
    EXPECT_NEAR(dir.Magnitude(), c.expectLength, 1e-4f);
    // DeltaAngle compares round the circle, so -19 and 341 degrees count as the same heading.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(Heading(dir), c.expectHeading), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherGetDir,
    ::testing::Values(DirCase{"along_z", 0, 0, {0, 0, 0}, {0, 0, 5}, 1.0f, 5.0f},
                      DirCase{"along_x_height_dropped", 0, 0, {0, 0, 0}, {10, 3, 0}, 91.0f, 10.0f},
                      DirCase{"from_a_raised_point", 0, 0, {1, 2, 1}, {1, 10, 6}, 1.0f, 5.0f},
                      DirCase{"fanned_point", 0, 30, {0, 0, 0}, {0, 0, 5}, 31.0f, 5.0f},
                      DirCase{"parent_rotation_ignored", 90, -20, {0, 0, 0}, {0, 0, 5}, -19.0f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

/// A weapon template with three fanned muzzles.
struct Fan {
    CombatScene scene;
    // Changes the weapon template, so the test builds the Fan before it spawns a character. The
    // launcher already has one direction; the two added here make three.
    Fan() {
        ProjectileLauncher& launcher = *scene.weaponTemplate->projectileLauncher;
        // A reference to the Transform itself, not to the element in directions, so it stays good
        // when emplace_back makes the list grow.
        Engine::Transform& muzzle = *launcher.directions.front();
        for (float yaw : {-20.0f, 20.0f}) {
            SceneObject* extra = SceneObject::Create("Muzzle", &launcher.GetTransform());
            extra->GetTransform().SetLocalPosition(muzzle.LocalPosition());
            extra->GetTransform().SetLocalEulerAngles({0, yaw, 0});
            launcher.directions.emplace_back(&extra->GetTransform());
        }
    }
};

TEST(LauncherVolley, OneProjectilePerDirectionUnderTheCharactersContainer) {
    Fan f;
    f.scene.bulletTemplate->damages = 9;
    Character* self = f.scene.Spawn(0, {2, 0, 3}, "Self");
    self->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    Weapon& weapon = *self->CurrentWeapon();
    weapon.SetDamagesRatio(0.5f);
    // Called directly, without Go or a world step, so the projectiles are examined as launched,
    // before they have flown.
    weapon.Shoot();
    // Counts volleys, not projectiles: three shots leave, but the count is 1.
    EXPECT_EQ(weapon.ShotsFiredLastFrame, 1);

    std::vector<Projectile*> shots;
    for (Engine::Transform* child : f.scene.characters->GetTransform().Children())
        if (auto* p = child->GetSceneObject().GetComponent<Projectile>()) shots.push_back(p);
    // Stops on a wrong count, since the loop below uses the same index for fan, which has three
    // entries.
    ASSERT_EQ(shots.size(), 3u);
    // The aim point is 10 units ahead of the launcher; each muzzle turns its shot by its own
    // local rotation, after the one-degree turn.
    const float base = 90.0f + 1.0f;
    // In the order of launcher.directions: the original muzzle, then the two added by Fan. The
    // expected headings are 91, 71 and 111.
    const float fan[3] = {0.0f, -20.0f, 20.0f};
    for (size_t i = 0; i < shots.size(); ++i) {
        Projectile& p = *shots[i];
        EXPECT_TRUE(p.GetSceneObject().ActiveSelf());
        EXPECT_EQ(p.launchCharacter(), self);
        // 9 * 0.5 = 4.5 comes out as the whole number 4, and each projectile carries all of it;
        // the volley does not share it out.
        EXPECT_EQ(p.remainingDamages, 4);
        EXPECT_LT(Vector3::Distance(p.launchPos, Vector3(2.8f, 0, 3)), 1e-4f);
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(Heading(p.speedVect), base + fan[i]), 0.0f, 1e-3f)
            << "shot " << i;
        EXPECT_NEAR(p.speedVect.Magnitude(), f.scene.bulletTemplate->speed, 1e-3f);
    }
}

// The missing character must be noticed before a projectile is taken, or a failed shot would leave
// one behind. A sum of zero over the pools shows that none was even created.
TEST(LauncherVolley, FiringWithoutACharacterFailsAndTakesNothingFromThePool) {
    CombatScene scene;
    SceneObject* holder = scene.world.Make("Holder", scene.characters);
    Weapon* loose = Engine::Instantiate(*scene.weaponTemplate, &holder->GetTransform());
    EXPECT_THROW(loose->Shoot(), std::runtime_error);
    int pooled = 0;
    for (const auto& pool : scene.pools->Pools()) pooled += pool->totalObjectsCount;
    EXPECT_EQ(pooled, 0);
}

// A Ref turns false once its object is destroyed. The handler lets go of a weapon at once, but the
// object itself is checked only after a step, when its destruction has been carried out.
TEST(WeaponHandlerOwnership, ReplacesAndDropsTheWeapon) {
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    WeaponHandler& handler = *self->weaponHandler;
    Ref<SceneObject> first = &handler.weapon()->GetSceneObject();

    std::unique_ptr<SceneObject> otherRoot = Engine::CopyDetached(*scene.weaponTemplateRoot);
    otherRoot->SetName("OtherGun");
    // The test keeps ownership of otherRoot and passes only a pointer to its Weapon.
    handler.SetWeapon(otherRoot->GetComponent<Weapon>());
    ASSERT_NE(handler.weapon(), nullptr);
    EXPECT_EQ(handler.weapon()->GetObjectName(), "OtherGun");
    EXPECT_EQ(handler.weapon()->GetTransform().GetParent(), &handler.weaponCont->GetTransform());
    scene.world.Step();
    EXPECT_FALSE(first);  // the previous weapon is destroyed

    Ref<SceneObject> second = &handler.weapon()->GetSceneObject();
    handler.ThrowWeapon();
    EXPECT_EQ(handler.weapon(), nullptr);
    scene.world.Step();
    EXPECT_FALSE(second);
    handler.SetWeapon(nullptr);
    EXPECT_EQ(handler.weapon(), nullptr);
}

// Takes an unarmed character through start, targeting, death, respawn and victory. The two delays
// of 0.1 s fit into the 0.3 s run, so 100 hit points at the end show that the respawn took place.
TEST(WeaponHandlerOwnership, CharacterWithoutWeaponStillFightsAndDies) {
    CombatScene scene;
    scene.Rules().disapearDelay = 0.1f;
    scene.Rules().respawn = true;
    scene.Rules().respawnDelay = 0.1f;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    Character* target = scene.Spawn(1, {0, 0, 5}, "Target");
    CombatScene::SetOpponents({self, target});
    self->weaponHandler->ThrowWeapon();
    self->SetTeam(0);
    self->Go();
    scene.world.Steps(5, 0.02);
    EXPECT_EQ(self->CurrentTarget(), target);
    self->damageable->TakeDamages(1000, nullptr, target, Vector3::Forward(), false);
    scene.world.RunFor(0.3, 0.02);
    EXPECT_EQ(self->damageable->CurrentHp(), 100);
    self->OnWin();
    EXPECT_TRUE(scene.world.Errors().empty());
}

// The container must be checked before the old weapon is dropped, so that a failed SetWeapon
// leaves the character armed as before.
TEST(WeaponHandlerOwnership, MissingContainerIsAConfigurationFault) {
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    self->weaponHandler->weaponCont = nullptr;
    Weapon* before = self->CurrentWeapon();
    EXPECT_THROW(self->weaponHandler->SetWeapon(scene.weaponTemplate), std::runtime_error);
    EXPECT_EQ(self->CurrentWeapon(), before);
}

}  // namespace
}  // namespace CombatTesting
