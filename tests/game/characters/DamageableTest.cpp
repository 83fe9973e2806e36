// Damageable: which hits land, what they raise and which effect they show; healing amounts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "tests/game/characters/CombatFixture.h"
#include "toolkit/vibration/VibrationManager.h"

namespace CombatTesting {
namespace {

using ::testing::ElementsAre;

int CountChildrenNamed(const SceneObject& parent, const std::string& name) {
    int n = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) n += parent.ChildObject(i).GetName() == name;
    return n;
}

SceneObject* FindChild(const SceneObject& parent, const std::string& name) {
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (parent.ChildObject(i).GetName() == name) return &parent.ChildObject(i);
    return nullptr;
}

/// The substitute Android phone (the world's run's own, fresh with it), with the vibration
/// settings fresh before and after, so that what the motor played can be counted.
struct Phone {
    Engine::ScopedDeviceKind android{Engine::DeviceKind::Android};

    Phone() { Vantu::Toolkit::VibrationManager::ResetState(); }
    ~Phone() { Vantu::Toolkit::VibrationManager::ResetState(); }
    size_t Played() const { return Engine::AndroidDevice::Instance().RecentVibrations().size(); }
};

/// A shootable object under a holder, facing +z, with hit and shield effect templates.
struct Target {
    Phone phone;
    CombatScene scene;
    SceneObject* holder = scene.world.Make("Holder", scene.arena);
    SceneObject* object = scene.world.Make("Target", holder);
    Damageable* hp = object->AddComponent<Damageable>();
    std::unique_ptr<SceneObject> hitFxRoot = SceneObject::CreateDetached("HitFx");
    std::unique_ptr<SceneObject> shieldFxRoot = SceneObject::CreateDetached("ShieldFx");
    Vantu::Toolkit::FX* hitFx = hitFxRoot->AddComponent<Vantu::Toolkit::FX>();
    Vantu::Toolkit::FX* shieldFx = shieldFxRoot->AddComponent<Vantu::Toolkit::FX>();
    SceneObject* source = scene.world.Make("Source", scene.arena);
    Character* attacker = scene.Spawn(1, {20, 0, 20}, "Attacker");

    struct Raised {
        std::vector<int> hits;  // requested damage of each onHit
        std::vector<SceneObject*> hitFrom;
        std::vector<Character*> hitBy;
        std::vector<Character*> killers;
    } raised;

    Target() {
        object->GetTransform().SetPosition({1, 0, 1});
        object->GetTransform().SetLocalScale({2, 2, 2});
        hp->onHit.Add([this](SceneObject* from, Character* by, int damages) {
            raised.hits.push_back(damages);
            raised.hitFrom.push_back(from);
            raised.hitBy.push_back(by);
        });
        hp->onDestroy.Add([this](Character* killer) { raised.killers.push_back(killer); });
    }
};

struct HitCase {
    const char* name;
    int hp;
    int damages;
    bool protect;  // protectUntilTime = game time + protectOffset
    float protectOffset;
    bool shield;  // RestrictDamageAngle with a 45 degree cone
    bool ignoreShield;
    Vector3 sourceOffset;  // source position relative to the target
    bool withHitFx;
    bool withShieldFx;
    int expectDealt;
    int expectHp;
    bool expectHit;
    bool expectDeath;
    const char* expectOnSelf;  // effect played as the target's child, or ""
    const char* expectBeside;  // effect played under the holder, or ""
};

class DamageableHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(DamageableHits, LandsOrIsRefused) {
    const HitCase& c = GetParam();
    Target t;
    t.hp->SetInitHp(100);
    t.hp->SetCurrentHp(c.hp);
    t.hp->RestrictDamageAngle = c.shield;
    t.hp->angleNoDamage = 45.0f;
    if (c.withHitFx) t.hp->hitFx = t.hitFx;
    if (c.withShieldFx) t.hp->hitShieldFx = t.shieldFx;
    t.scene.world.Steps(3);
    if (c.protect) t.hp->protectUntilTime = Engine::Time::GameTime() + c.protectOffset;
    t.source->GetTransform().SetPosition(t.object->GetTransform().Position() + c.sourceOffset);

    const int dealt = t.hp->TakeDamages(c.damages, t.source, t.attacker, c.ignoreShield);

    EXPECT_EQ(dealt, c.expectDealt);
    EXPECT_EQ(t.hp->CurrentHp(), c.expectHp);
    if (c.expectHit) {
        EXPECT_THAT(t.raised.hits, ElementsAre(c.damages));  // the requested damage, not the dealt
        EXPECT_THAT(t.raised.hitFrom, ElementsAre(t.source));
        EXPECT_THAT(t.raised.hitBy, ElementsAre(t.attacker));
    } else {
        EXPECT_TRUE(t.raised.hits.empty());
    }
    // Every landed hit buzzes the phone once; a hit on the dead, a protected or a blocked one not.
    EXPECT_EQ(t.phone.Played(), c.expectHit ? 1u : 0u);
    if (c.expectDeath)
        EXPECT_THAT(t.raised.killers, ElementsAre(t.attacker));
    else
        EXPECT_TRUE(t.raised.killers.empty());

    for (const char* fx : {"HitFx", "ShieldFx"}) {
        EXPECT_EQ(CountChildrenNamed(*t.object, fx), std::string(c.expectOnSelf) == fx ? 1 : 0)
            << fx << " on self";
        EXPECT_EQ(CountChildrenNamed(*t.holder, fx), std::string(c.expectBeside) == fx ? 1 : 0)
            << fx << " beside";
    }
    if (SceneObject* flash = FindChild(*t.object, c.expectOnSelf)) {
        // The shield flash faces the source on the ground plane, at unit scale under the target.
        const Vector3 toSource = Vector3(c.sourceOffset.x, 0, c.sourceOffset.z).Normalized();
        EXPECT_LT(Vector3::Distance(flash->GetTransform().Forward(), toSource), 1e-4f);
        EXPECT_EQ(flash->GetTransform().LocalScale(), Vector3::One());
    }
    if (SceneObject* flash = FindChild(*t.holder, c.expectBeside)) {
        // The hit flash stays where the hit landed, at the target's own scale.
        EXPECT_LT(Vector3::Distance(flash->GetTransform().Position(), t.object->GetTransform().Position()),
                  1e-5f);
        EXPECT_EQ(flash->GetTransform().LocalScale(), Vector3(2, 2, 2));
    }
}

const Vector3 kFront{0, 0, 5};
const Vector3 kBehind{0, 0, -5};

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageableHits,
    ::testing::Values(HitCase{"lands", 100, 30, false, 0, false, false, kFront, true, true, 30, 70, true,
                              false, "", "HitFx"},
                      HitCase{"lands_without_effect", 100, 30, false, 0, false, false, kFront, false, false,
                              30, 70, true, false, "", ""},
                      HitCase{"overkill_reports_request", 20, 50, false, 0, false, false, kFront, true, true,
                              20, 0, true, true, "", ""},
                      HitCase{"exact_kill", 30, 30, false, 0, false, false, kFront, true, true, 30, 0, true,
                              true, "", ""},
                      HitCase{"dead_takes_nothing", 0, 10, false, 0, false, false, kFront, true, true, 0, 0,
                              false, false, "", ""},
                      HitCase{"protected", 100, 30, true, 0.5f, false, false, kFront, true, true, 0, 100,
                              false, false, "", ""},
                      HitCase{"protection_over_at_its_time", 100, 30, true, 0.0f, false, false, kFront, true,
                              true, 30, 70, true, false, "", "HitFx"},
                      HitCase{"shield_blocks_front", 100, 30, false, 0, true, false, kFront, true, true, 0,
                              100, false, false, "ShieldFx", ""},
                      HitCase{"shield_falls_back_on_hit_fx", 100, 30, false, 0, true, false, kFront, true,
                              false, 0, 100, false, false, "HitFx", ""},
                      HitCase{"shield_without_effects", 100, 30, false, 0, true, false, kFront, false, false,
                              0, 100, false, false, "", ""},
                      HitCase{"shield_ignored", 100, 30, false, 0, true, true, kFront, true, true, 30, 70,
                              true, false, "", "HitFx"},
                      HitCase{"shield_from_behind", 100, 30, false, 0, true, false, kBehind, true, true, 30,
                              70, true, false, "", "HitFx"},
                      HitCase{"shield_inside_cone", 100, 30, false, 0, true, false, Vector3{2.0f, 0, 5}, true,
                              true, 0, 100, false, false, "ShieldFx", ""},  // about 22 degrees off the axis
                      HitCase{"shield_outside_cone", 100, 30, false, 0, true, false, Vector3{5, 0, 2.0f},
                              true, true, 30, 70, true, false, "", "HitFx"},  // about 68 degrees off
                      HitCase{"shield_ignores_height", 100, 30, false, 0, true, false, Vector3{0, 50, 1},
                              true, true, 0, 100, false, false, "ShieldFx", ""},
                      HitCase{"shielded_kill_from_behind", 10, 30, false, 0, true, false, kBehind, true, true,
                              10, 0, true, true, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamageableDeath, OnlyTheFirstOfTwoKillingHitsCounts) {
    Target t;
    t.hp->SetInitHp(40);
    EXPECT_EQ(t.hp->TakeDamages(50, t.source, t.attacker, Vector3::Forward(), false), 40);
    EXPECT_EQ(t.hp->TakeDamages(50, t.source, nullptr, Vector3::Forward(), false), 0);
    EXPECT_THAT(t.raised.hits, ElementsAre(50));
    EXPECT_THAT(t.raised.killers, ElementsAre(t.attacker));
}

TEST(DamageableDeath, ListenerThatHitsAgainRaisesOneDeath) {
    Target t;
    t.hp->SetInitHp(40);
    // A listener that re-enters with a killing hit: the death is the inner hit's, once.
    bool again = true;
    t.hp->onHit.Add([&](SceneObject*, Character*, int) {
        if (std::exchange(again, false)) t.hp->TakeDamages(100, t.source, nullptr, Vector3::Forward(), false);
    });
    EXPECT_EQ(t.hp->TakeDamages(10, t.source, t.attacker, Vector3::Forward(), false), 10);
    EXPECT_EQ(t.hp->CurrentHp(), 0);
    EXPECT_THAT(t.raised.killers, ElementsAre(nullptr));
}

TEST(DamageableDeath, HealedByAHitListenerAfterALethalHitLivesOn) {
    Target t;
    t.hp->SetInitHp(40);
    std::unique_ptr<SceneObject> boom = SceneObject::CreateDetached("DestroyFx");
    t.hp->destroy = true;
    t.hp->destroyFx = boom->AddComponent<Vantu::Toolkit::FX>();
    t.hp->hitFx = t.hitFx;
    // A last-chance heal: whoever listens to the hit brings the object back from 0.
    const Engine::ListenerId rescue = t.hp->onHit.Add([&](SceneObject*, Character*, int) {
        if (t.hp->CurrentHp() == 0) t.hp->Heal(25);
    });
    Ref<SceneObject> object = t.object;

    EXPECT_EQ(t.hp->TakeDamages(50, t.source, t.attacker, Vector3::Forward(), false), 40);
    EXPECT_EQ(t.hp->CurrentHp(), 25);
    EXPECT_TRUE(t.hp->Alive());
    EXPECT_THAT(t.raised.hits, ElementsAre(50));
    EXPECT_TRUE(t.raised.killers.empty());
    // Still standing, so the hit shows as a hit, not as a destruction.
    EXPECT_EQ(CountChildrenNamed(*t.holder, "DestroyFx"), 0);
    EXPECT_EQ(CountChildrenNamed(*t.holder, "HitFx"), 1);
    t.scene.world.Step();
    ASSERT_TRUE(object);

    // It can still die: the next lethal hit without a heal left raises its one death.
    t.hp->onHit.Remove(rescue);
    EXPECT_EQ(t.hp->TakeDamages(30, t.source, nullptr, Vector3::Forward(), false), 25);
    EXPECT_THAT(t.raised.killers, ElementsAre(nullptr));
}

TEST(DamageableDeath, ListenerThatHealsAndHitsAgainRaisesOneDeath) {
    Target t;
    t.hp->SetInitHp(40);
    // After the lethal hit a listener heals and kills again: that inner hit's death is the
    // only one, the outer hit must not raise a second.
    bool again = true;
    t.hp->onHit.Add([&](SceneObject*, Character*, int) {
        if (!std::exchange(again, false)) return;
        t.hp->Heal(10);
        t.hp->TakeDamages(100, t.source, nullptr, Vector3::Forward(), false);
    });
    EXPECT_EQ(t.hp->TakeDamages(50, t.source, t.attacker, Vector3::Forward(), false), 40);
    EXPECT_EQ(t.hp->CurrentHp(), 0);
    EXPECT_THAT(t.raised.hits, ElementsAre(50, 100));
    EXPECT_THAT(t.raised.killers, ElementsAre(nullptr));
}

TEST(DamageableDeath, DestroyFlagRemovesTheObjectAfterTheEvent) {
    Target t;
    std::unique_ptr<SceneObject> boom = SceneObject::CreateDetached("DestroyFx");
    auto* boomFx = boom->AddComponent<Vantu::Toolkit::FX>();
    t.hp->SetInitHp(10);
    t.hp->destroy = true;
    t.hp->destroyFx = boomFx;
    Ref<SceneObject> object = t.object;
    bool aliveAtEvent = false;
    t.hp->onDestroy.Add([&](Character*) { aliveAtEvent = static_cast<bool>(object); });
    t.hp->TakeDamages(10, t.source, t.attacker, Vector3::Forward(), false);
    EXPECT_EQ(CountChildrenNamed(*t.holder, "DestroyFx"), 1);
    t.scene.world.Step();
    EXPECT_TRUE(aliveAtEvent);
    EXPECT_FALSE(object);
}

struct HealCase {
    const char* name;
    int initHp;
    int currentHp;
    int value;
    int expectAmount;
};

class DamageableHeal : public ::testing::TestWithParam<HealCase> {};

TEST_P(DamageableHeal, AddsUpToTheMaximumAndAlwaysRaises) {
    const HealCase& c = GetParam();
    Target t;
    t.hp->SetInitHp(c.initHp);
    t.hp->SetCurrentHp(c.currentHp);
    std::vector<int> heals;
    t.hp->onHeal.Add([&](int amount) { heals.push_back(amount); });
    EXPECT_EQ(t.hp->Heal(c.value), c.expectAmount);
    EXPECT_EQ(t.hp->CurrentHp(), c.currentHp + c.expectAmount);
    EXPECT_THAT(heals, ElementsAre(c.expectAmount));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageableHeal,
                         ::testing::Values(HealCase{"below_max", 100, 50, 20, 20},
                                           HealCase{"capped", 100, 90, 20, 10},
                                           HealCase{"at_max_raises_zero", 100, 100, 20, 0},
                                           // A bonus above the maximum is never taken away by a heal.
                                           HealCase{"above_max", 100, 120, 20, 0},
                                           HealCase{"dead_are_healed_too", 100, 0, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace CombatTesting
