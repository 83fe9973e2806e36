// HealingBehaviour: when a character heals, by how much, at which times, and its particles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

using ::testing::ElementsAreArray;

/// A character body with health and healing only; frames of 0.25 s keep every time exact.
struct Patient {
    static constexpr double kFrame = 0.25;

    CombatScene scene;
    SceneObject* object = nullptr;
    Engine::Rigidbody* body = nullptr;
    BodyCharacterController* controller = nullptr;
    Damageable* hp = nullptr;
    HealingBehaviour* healing = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    std::vector<std::pair<float, int>> heals;  // (game time, amount)

    Patient() {
        // Built inactive and woken in one go, as a copied template is: every setting is in
        // place when the creation hooks run.
        object = scene.world.Make("Patient", scene.characters);
        object->SetActive(false);
        body = object->AddComponent<Engine::Rigidbody>();
        object->AddComponent<Engine::SphereCollider>();
        controller = object->AddComponent<BodyCharacterController>();
        controller->body = body;
        hp = object->AddComponent<Damageable>();
        hp->initHp = 100;
        SceneObject* fx = scene.world.Make("HealingFx", object);
        particles = fx->AddComponent<Engine::ParticleSystem>();
        particles->main.playOnAwake = false;
        auto* effect = fx->AddComponent<Vantu::Toolkit::FX>();
        effect->particlesArray = {Ref<Engine::ParticleSystem>(particles)};
        healing = object->AddComponent<HealingBehaviour>();
        healing->damageable = hp;
        healing->bodyCharacterController = controller;
        healing->healingFx = effect;
        object->SetActive(true);
        hp->onHeal.Add([this](int amount) { heals.emplace_back(Engine::Time::GameTime(), amount); });
    }
};

struct HealCase {
    const char* name;
    bool healOnStop;
    bool healOnNoDamage;
    bool moving;
    int startHp;
    float hitAt;                                  // a hit at this game time (between frames); < 0 for none
    int hitDamages;                               // what that hit deals
    std::vector<std::pair<float, int>> expected;  // heals during the first 3 s
};

class HealingRules : public ::testing::TestWithParam<HealCase> {};

TEST_P(HealingRules, HealsAtTheRuleIntervals) {
    const HealCase& c = GetParam();
    Patient p;
    CharacterDef& rules = p.scene.Rules();
    rules.healOnStop = c.healOnStop;
    rules.healOnStopValue = 5;
    rules.healOnStopDt = 1.0f;
    rules.healOnNoDamage = c.healOnNoDamage;
    rules.healOnNoDamageDelay = 1.5f;
    rules.healOnNoDamageValue = 3;
    rules.healOnNoDamageDt = 0.5f;
    p.hp->SetCurrentHp(c.startHp);
    if (c.moving) p.controller->SetVelocity({2, 0, 0});

    bool hitDone = c.hitAt < 0;
    while (Engine::Time::GameTimeD() + 1e-9 < 3.0) {
        if (!hitDone && Engine::Time::GameTime() >= c.hitAt) {
            p.hp->TakeDamages(c.hitDamages, nullptr, nullptr, Vector3::Forward(), false);
            hitDone = true;
        }
        p.scene.world.Step(Patient::kFrame);
    }
    EXPECT_THAT(p.heals, ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealingRules,
    ::testing::Values(
        // Standing still: one step per interval, counted from the start.
        HealCase{"stop_rule_standing", true, false, false, 50, -1, 0, {{1.0f, 5}, {2.0f, 5}, {3.0f, 5}}},
        HealCase{"stop_rule_moving", true, false, true, 50, -1, 0, {}},
        HealCase{"stop_rule_at_full_health", true, false, false, 100, -1, 0, {}},
        // Full health does not advance the last heal time: hit at 2.0, healed on the very next frame.
        HealCase{"stop_rule_hit_at_full_health", true, false, false, 100, 2.0f, 1, {{2.25f, 1}}},
        // Moving: the no-damage rule applies once more than 1.5 s passed; the interval starts
        // from the last frame in which healing did not apply (1.5).
        HealCase{"no_damage_rule_moving", false, true, true, 50, -1, 0, {{2.0f, 3}, {2.5f, 3}, {3.0f, 3}}},
        // A damaging hit at 1.0 restarts the delay: healing applies after 2.5, first heal at 3.0.
        HealCase{"no_damage_rule_hit_restarts_delay", false, true, true, 50, 1.0f, 1, {{3.0f, 3}}},
        // A hit that deals nothing is no damage: the delay runs on from the start.
        HealCase{"no_damage_rule_zero_damage_hit",
                 false,
                 true,
                 true,
                 50,
                 1.0f,
                 0,
                 {{2.0f, 3}, {2.5f, 3}, {3.0f, 3}}},
        // Standing still under the no-damage rule alone heals at that rule's pace.
        HealCase{"no_damage_rule_standing", false, true, false, 50, -1, 0, {{2.0f, 3}, {2.5f, 3}, {3.0f, 3}}},
        // Both rules while standing still: the stop rule's step, from the start.
        HealCase{"both_rules_standing", true, true, false, 50, -1, 0, {{1.0f, 5}, {2.0f, 5}, {3.0f, 5}}},
        HealCase{"dead_never_heal", true, true, false, 0, -1, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HealingEffect, ParticlesPlayWhileHealingAndStopAtFullHealth) {
    Patient p;
    CharacterDef& rules = p.scene.Rules();
    rules.healOnStop = true;
    rules.healOnStopValue = 10;
    rules.healOnStopDt = 0.25f;
    p.hp->SetCurrentHp(80);
    EXPECT_FALSE(p.particles->IsPlaying());
    p.scene.world.Step(Patient::kFrame);  // 90
    EXPECT_TRUE(p.healing->healing);
    EXPECT_TRUE(p.particles->IsPlaying());
    p.scene.world.Step(Patient::kFrame);  // 100, healed in this frame
    EXPECT_EQ(p.hp->CurrentHp(), 100);
    EXPECT_TRUE(p.particles->IsPlaying());
    p.scene.world.Step(Patient::kFrame);
    EXPECT_FALSE(p.healing->healing);
    EXPECT_FALSE(p.particles->IsPlaying());
}

TEST(HealingEffect, StartsWithHealingPlaysOnAndStopsWhenItEnds) {
    Patient p;
    CharacterDef& rules = p.scene.Rules();
    rules.healOnStop = true;
    rules.healOnStopValue = 5;
    rules.healOnStopDt = 0.25f;
    // A one-shot flash beside the looping glow: the effect is played once per healing period,
    // so the flash shows at its start and is not replayed while the glow goes on.
    Engine::ParticleSystem* flash =
        p.healing->healingFx->GetSceneObject().AddComponent<Engine::ParticleSystem>();
    flash->main.playOnAwake = false;
    flash->main.loop = false;
    flash->main.duration = 0.25f;
    flash->main.startLifetime = 0.1f;
    flash->Stop();  // added to a live object, it started playing on enable
    p.healing->healingFx->particlesArray.emplace_back(flash);
    const auto state = [&] {
        return std::vector<bool>{p.healing->healing, p.particles->IsPlaying(), flash->IsPlaying()};
    };
    using State = std::vector<bool>;  // healing, glow playing, flash playing

    // Full health: nothing to heal, nothing shown, however long it stands there.
    for (int i = 0; i < 4; ++i) {
        p.scene.world.Step(Patient::kFrame);
        EXPECT_EQ(state(), (State{false, false, false})) << "idle frame " << i;
    }

    p.hp->TakeDamages(30, nullptr, nullptr, Vector3::Forward(), false);
    p.scene.world.Step(Patient::kFrame);
    EXPECT_EQ(state(), (State{true, true, true})) << "healing starts";
    // Six steps of 5 bring it back to 100; the flash is over after two frames and stays over.
    for (int i = 0; i < 4; ++i) p.scene.world.Step(Patient::kFrame);
    EXPECT_LT(p.hp->CurrentHp(), 100);
    EXPECT_EQ(state(), (State{true, true, false})) << "healing goes on";

    while (p.hp->CurrentHp() < 100) p.scene.world.Step(Patient::kFrame);
    for (int i = 0; i < 4; ++i) {
        p.scene.world.Step(Patient::kFrame);
        EXPECT_EQ(state(), (State{false, false, false})) << "after healing, frame " << i;
    }

    // A new healing period plays the effect again; walking away ends it at once.
    p.hp->TakeDamages(30, nullptr, nullptr, Vector3::Forward(), false);
    p.scene.world.Step(Patient::kFrame);
    EXPECT_EQ(state(), (State{true, true, true})) << "healing again";
    p.controller->SetVelocity({2, 0, 0});
    for (int i = 0; i < 4; ++i) {
        p.scene.world.Step(Patient::kFrame);
        EXPECT_EQ(state(), (State{false, false, false})) << "walking, frame " << i;
    }
}

}  // namespace
}  // namespace CombatTesting
