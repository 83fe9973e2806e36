// Character: joining a team, starting, aiming and deciding fire each physics tick (with the
// weapon's sweep), the animator feed, and the die, respawn and win sequences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Vantu::Toolkit::VibrationManager;

// Drives whole characters through the frame loop and checks team joining, aiming, the fire
// decision, animator values, vibrations, and what follows a death or a win. The fixtures build on
// each other: Duel gives self two opponents and takes projectile hits out of play, and Death adds
// the respawn rules, starts all three fighters and runs one tick. A test then changes something,
// steps the world and reads back heading, target, weapon, hit points or material. Some effects
// must show at once and others only after a tick, so where a step stands between two checks
// matters.
constexpr double kTick = 0.02;  // one physics tick per frame

// Degrees about the vertical axis: 180 for a new character, which faces -z, and 45 when it faces
// Near at {6, 0, 6} from the origin.
float HeadingOf(const Character& c) { return Heading(c.GetTransform().Forward()); }

TEST(CharacterCreation, WiresItsComponentsAtCreation) {
    CombatScene scene;
    // The world is not stepped in this test, so all the wiring checked below must be complete when
    // Spawn returns.
    Character* c = scene.Spawn(1, {2, 0, 3});
    Weapon* weapon = c->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(&weapon->GetTransform().GetParent()->GetSceneObject(), c->weaponHandler->weaponCont.Get());
    EXPECT_EQ(weapon->projectileLauncher->character(), c);
    EXPECT_EQ(c->damageable->InitHp(), 100);
    EXPECT_EQ(c->damageable->CurrentHp(), 100);
    EXPECT_LT(Vector3::Distance(c->GetTransform().Forward(), Vector3::Back()), 1e-6f);
    EXPECT_FALSE(c->circle->ActiveSelf());
    EXPECT_EQ(c->team->TeamIdx(), 1);
    // The team's body material is drawn; the recorded material is the template's own, copied.
    EXPECT_EQ(c->renderer->GetSharedMaterial().Get(), scene.teamBodies[1].get());
    EXPECT_TRUE(c->renderer->OwnsMaterial(c->teamMaterial.Get()));
    EXPECT_EQ(c->teamMaterial->color, scene.templateBody.color);
    EXPECT_TRUE(scene.world.Errors().empty());
}

TEST(CharacterCreation, TeamOutsideTheDefinitionsFails) {
    CombatScene scene(2);
    // Instantiated directly rather than through Spawn, so that the test makes the SetTeam call
    // itself. With two teams the valid indices are 0 and 1, which makes 2 the first one past the
    // end.
    Character* c = Engine::Instantiate(*scene.characterTemplate, &scene.characters->GetTransform());
    EXPECT_THROW(c->SetTeam(2), std::out_of_range);
    EXPECT_THROW(c->SetTeam(-1), std::out_of_range);
    // The failed calls must leave no trace: the index is still -1, the value for no team.
    EXPECT_EQ(c->team->TeamIdx(), -1);
}

TEST(CharacterCreation, OutsideAProviderFailsWithTheDefinitionsMessage) {
    CombatScene scene;
    SceneObject* elsewhere = scene.world.Make("Elsewhere");
    Character* c = Engine::Instantiate(*scene.characterTemplate, &elsewhere->GetTransform());
    // A try block instead of EXPECT_THROW, because the message is compared too. An exception of
    // another type would escape the handler and fail the test.
    try {
        c->SetTeam(0);
        FAIL() << "SetTeam outside a provider must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Object Character is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a "
            "CoreDef reference");
    }
}

// Self stands at the origin, Near is about 8.5 units away at heading 45 and Far is 15 units away
// on the -x side. Near is therefore the first choice, and Far takes over only when Near is dead or
// gone. The different headings show which of the two is being faced.
struct Duel {
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    Character* near = scene.Spawn(1, {6, 0, 6}, "Near");
    Character* far = scene.Spawn(2, {-15, 0, 0}, "Far");

    Duel() {
        // The vibration state is static and outlives a scene. Without the reset, a request from an
        // earlier test or loop pass could thin out the ones counted here.
        VibrationManager::ResetState();
        CombatScene::SetOpponents({self, near, far});
        // Out of every weapon's reach: the aim and fire decision alone is under test.
        for (Character* c : {self, near, far})
            c->CurrentWeapon()->projectileLauncher->projectileTemplate->maxDistance = 0;
    }
};

TEST(CharacterAim, StandsIdleUntilGo) {
    Duel d;
    // Near is in the list from the start, so five ticks without a target show that it is Go, not
    // the presence of opponents, that starts the aiming.
    d.scene.world.Steps(5, kTick);
    EXPECT_EQ(d.self->CurrentTarget(), nullptr);
    EXPECT_NEAR(HeadingOf(*d.self), 180.0f, 1e-3f);
    EXPECT_FALSE(d.self->CurrentWeapon()->Shooting());

    d.self->Go();
    EXPECT_TRUE(d.self->Started());
    // Go starts the weapon at once, while target and heading are set by the next physics tick.
    EXPECT_TRUE(d.self->CurrentWeapon()->Shooting());
    d.scene.world.Step(kTick);
    EXPECT_EQ(d.self->CurrentTarget(), d.near);
    EXPECT_NEAR(HeadingOf(*d.self), 45.0f, 1e-3f);
    EXPECT_EQ(d.self->CurrentWeapon()->target.Get(), &d.near->GetTransform());
}

TEST(CharacterAim, FollowsTheNextOpponentWhenTheTargetDies) {
    Duel d;
    d.self->Go();
    d.scene.world.Step(kTick);
    // 1000 points against 100 hit points: a certain kill, used throughout these tests.
    d.near->damageable->TakeDamages(1000, nullptr, d.far, Vector3::Forward(), false);
    d.scene.world.Step(kTick);
    EXPECT_EQ(d.self->CurrentTarget(), d.far);
    // Far lies along -x; the absolute value accepts either sign of 90 degrees.
    EXPECT_NEAR(std::fabs(HeadingOf(*d.self)), 90.0f, 1e-3f);
    d.far->damageable->TakeDamages(1000, nullptr, d.near, Vector3::Forward(), false);
    d.scene.world.Step(kTick);
    EXPECT_EQ(d.self->CurrentTarget(), nullptr);
    // The weapon's own target has to be cleared too, not just the character's, or it would keep
    // pointing at a dead opponent.
    EXPECT_EQ(d.self->CurrentWeapon()->target.Get(), nullptr);
    EXPECT_NEAR(std::fabs(HeadingOf(*d.self)), 90.0f, 1e-3f);  // keeps its last heading
}

TEST(CharacterAim, TheDeadKeepTheirHeadingAndTarget) {
    Duel d;
    d.self->Go();
    d.scene.world.Step(kTick);
    d.self->damageable->TakeDamages(1000, nullptr, d.near, Vector3::Forward(), false);
    // Straight ahead along +z, so a character that still aimed would turn from 45 to 0 degrees.
    d.near->GetTransform().SetPosition({0, 0, 8});
    d.scene.world.Steps(3, kTick);
    EXPECT_NEAR(HeadingOf(*d.self), 45.0f, 1e-3f);
    // The target stays set after death, so a non-null CurrentTarget does not mean that the
    // character is fighting.
    EXPECT_EQ(d.self->CurrentTarget(), d.near);
    EXPECT_FALSE(d.self->CurrentWeapon()->Shooting());
}

struct FireCase {
    const char* name;
    bool stopFireOnStop;
    Vector3 velocity;  // requested
    bool expectShooting;
};

class CharacterFireDecision : public ::testing::TestWithParam<FireCase> {};

// The limit between standing and moving lies between 0.3 and 0.4 units per second. Go has already
// started the weapon, so the cases that hold fire also show that a tick can stop it.
TEST_P(CharacterFireDecision, StopFireOnStopFiresOnlyWhileMoving) {
    const FireCase& c = GetParam();
    Duel d;
    d.scene.Rules().stopFireOnStop = c.stopFireOnStop;
    d.self->Go();
    d.self->bodyCharacterController->SetVelocity(c.velocity);
    // More than one tick, so that the requested velocity has become the body's before the last
    // fire decision.
    d.scene.world.Steps(3, kTick);
    EXPECT_EQ(d.self->CurrentWeapon()->Shooting(), c.expectShooting);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterFireDecision,
                         ::testing::Values(FireCase{"always_fires", false, {0, 0, 0}, true},
                                           FireCase{"standing_holds_fire", true, {0, 0, 0}, false},
                                           FireCase{"slow_counts_as_standing", true, {0.3f, 0, 0}, false},
                                           FireCase{"moving_fires", true, {0.4f, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SweepCase {
    const char* name;
    bool aimSpread;
    bool withTarget;
    // With this set, the sweep must appear in the first tick only, since the weapon is still
    // shooting from Go at that point.
    bool stopFireOnStop;  // the character stands still: it stops shooting after its first tick
};

class CharacterSweep : public ::testing::TestWithParam<SweepCase> {};

// Heading after each physics tick: the aim heading (the target's, or the previous heading
// without one) plus cos(game time x aimSpreadSpeed) x aimSpreadAngle while the weapon shoots.
TEST_P(CharacterSweep, AddsTheCosineSweepWhileShooting) {
    const SweepCase& c = GetParam();
    Duel d;
    d.scene.Rules().stopFireOnStop = c.stopFireOnStop;
    Weapon& weapon = *d.self->CurrentWeapon();
    weapon.aimSpread = c.aimSpread;
    weapon.aimSpreadAngle = 20.0f;
    weapon.aimSpreadSpeed = 3.0f;
    // With no opponents the aim returns the current rotation, so each sweep is added to the result
    // of the previous one.
    if (!c.withTarget) d.self->aimAuto->oppponents.clear();
    d.self->Go();

    // Start from the real heading: without a target it is the base of the first expected value.
    float heading = HeadingOf(*d.self);
    bool shooting = true;  // Go
    for (int tick = 0; tick < 40; ++tick) {
        d.scene.world.Step(kTick);
        // Read after the step, so it is the game time of the tick that has just been applied.
        const float t = Engine::Time::GameTime();
        // With a target the base is 45 again in every tick and the sweep swings about it; without
        // one the base is the last expected heading, so the offsets add up.
        const float aimed = c.withTarget ? 45.0f : heading;
        heading = aimed + (c.aimSpread && shooting ? std::cos(t * 3.0f) * 20.0f : 0.0f);
        // Updated after the expected heading is worked out, because the sweep uses the shooting
        // state left by the previous tick. With stopFireOnStop the first tick still sweeps, and
        // from the second on the heading is a plain 45.
        shooting = !c.stopFireOnStop;
        // Compared as an angle difference, since the summed heading can pass a full turn while the
        // measured one wraps. ASSERT stops at the first bad tick, because later ones may build on
        // it.
        ASSERT_NEAR(Engine::Mathf::DeltaAngle(HeadingOf(*d.self), heading), 0.0f, 2e-3f) << "tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterSweep,
                         ::testing::Values(SweepCase{"oscillates_about_the_target", true, true, false},
                                           SweepCase{"swings_about_without_target", true, false, false},
                                           SweepCase{"only_while_shooting", true, true, true},
                                           SweepCase{"no_sweep_without_aim_spread", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnimCase {
    const char* name;
    Vector3 velocity;  // the character faces -z, so its right axis is -x
    float speed;
    float forward;
    float lateral;
};

class CharacterAnimator : public ::testing::TestWithParam<AnimCase> {};

// Go is never called here: the animator must be fed for a character that has not started. In the
// diagonal case the velocity {1, 0, -1} has length 1.414, gives 1 along the forward axis -z and -1
// along the right axis -x.
TEST_P(CharacterAnimator, FeedsSpeedAlongItsOwnAxes) {
    const AnimCase& c = GetParam();
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0});
    self->bodyCharacterController->SetVelocity(c.velocity);
    scene.world.Steps(5, kTick);
    const Engine::Animator& anim = *self->anim;
    EXPECT_NEAR(anim.GetFloat("speed"), c.speed, 1e-3f);
    EXPECT_NEAR(anim.GetFloat("speedForward"), c.forward, 1e-3f);
    EXPECT_NEAR(anim.GetFloat("speedLateral"), c.lateral, 1e-3f);

    // A frozen frame measures nothing: the values stay, and nothing turns into NaN.
    scene.world.runtime().SetTimeScale(0.0);
    scene.world.Step(kTick);
    EXPECT_NEAR(anim.GetFloat("speed"), c.speed, 1e-3f);
    EXPECT_TRUE(scene.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterAnimator,
                         ::testing::Values(AnimCase{"sideways", {3, 0, 0}, 3, 0, -3},
                                           AnimCase{"ahead", {0, 0, -2}, 2, 2, 0},
                                           AnimCase{"diagonal", {1, 0, -1}, std::sqrt(2.0f), 1, -1},
                                           AnimCase{"standing", {0, 0, 0}, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterVibration, HitsInvolvingTheHumanPlayerAskForASmallVibration) {
    struct Case {
        bool victimHuman;
        bool hitterHuman;
        bool hitterMissing;
        size_t expectCharacterRequests;  // requests beyond the Damageable's own for every hit
    };
    // The rows are no human, human victim, human hitter and no hitter at all. The last one also
    // requires that a hit with a null hitter is handled without an extra request.
    for (const Case& c : {Case{false, false, false, 0}, Case{true, false, false, 1},
                          Case{false, true, false, 1}, Case{false, false, true, 0}}) {
        // A new Duel for each row resets the vibration state, so the rows do not influence one
        // another.
        Duel d;
        d.self->isHumanPlayer = c.victimHuman;
        d.near->isHumanPlayer = c.hitterHuman;
        // Drops what was logged while the scene was set up; the count below must cover this hit
        // alone.
        d.scene.world.log().Clear();
        d.self->damageable->TakeDamages(5, nullptr, c.hitterMissing ? nullptr : d.near, Vector3::Forward(),
                                        false);
        // Both requests are SMALL at the same time: the first plays, the second is thinned out.
        EXPECT_EQ(d.scene.world.log().Texts(Engine::LogLevel::Info).size(), 1 + c.expectCharacterRequests);
        EXPECT_TRUE(d.scene.world.log().Contains(Engine::LogLevel::Info, "Vibrate SMALL"));
    }
}

TEST(CharacterVibration, DeathOfTheHumanPlayerAsksForABigVibration) {
    for (bool human : {false, true}) {
        Duel d;
        // Run with both values: the death of any other character must not ask for the big
        // vibration.
        d.self->isHumanPlayer = human;
        d.self->damageable->TakeDamages(1000, nullptr, d.near, Vector3::Forward(), false);
        EXPECT_EQ(d.scene.world.log().Contains(Engine::LogLevel::Info, "Vibrate BIG"), human);
    }
}

/// A fight where self is killed at a known time, with the death rules of the definitions.
struct Death : Duel {
    // With these delays the body disappears 0.5 s after the kill and, in respawn mode, comes back
    // at 1.0 s. The tests bracket those two moments. The rules are set before Go and before the
    // kill that uses them.
    Death(bool respawn, float protection) {
        CharacterDef& rules = scene.Rules();
        rules.disapearDelay = 0.5f;
        rules.respawn = respawn;
        rules.respawnDelay = 0.5f;
        rules.respawnProtectionDuration = protection;
        self->isHumanPlayer = true;
        for (Character* c : {self, near, far}) c->Go();
        scene.world.Step(kTick);
    }
    void Kill() { self->damageable->TakeDamages(1000, nullptr, near, Vector3::Forward(), false); }
    /// Frames until this much game time has passed since the kill.
    void RunTo(double sinceKill) {
        // Runs only what is left until the given moment, counted from the kill: RunTo(0.52) after
        // RunTo(0.48) adds about 0.04 s. Frame rounding therefore does not add up over several
        // calls.
        scene.world.RunFor(sinceKill - (Engine::Time::GameTimeD() - killedAt), kTick);
    }
    // The test sets this just before Kill. Left at 0, RunTo would count from the start of game
    // time instead.
    double killedAt = 0;
};

TEST(CharacterDeath, StopsFightingAndHidesAfterTheDelay) {
    Death d(false, 0);
    d.killedAt = Engine::Time::GameTimeD();
    d.Kill();
    Weapon& weapon = *d.self->CurrentWeapon();
    // These checks run before any step: weapon, movement and marker go off within the killing call
    // itself, while the animator needs a frame to reach its state.
    EXPECT_FALSE(weapon.Shooting());
    EXPECT_FALSE(weapon.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(d.self->bodyCharacterController->IsEnabled());
    EXPECT_FALSE(d.self->circle->ActiveSelf());
    d.scene.world.Step(kTick);
    EXPECT_TRUE(d.self->anim->IsInState("Dead"));
    // One tick of 0.02 s before and one after the 0.5 s delay, so the hiding is pinned to that
    // moment.
    d.RunTo(0.48);
    EXPECT_TRUE(d.self->renderer->IsEnabled());
    d.RunTo(0.52);
    EXPECT_FALSE(d.self->renderer->IsEnabled());
    d.RunTo(3.0);  // no respawn mode: stays down
    EXPECT_EQ(d.self->damageable->CurrentHp(), 0);
    EXPECT_FALSE(d.self->renderer->IsEnabled());
    EXPECT_TRUE(d.scene.world.Errors().empty());
}

TEST(CharacterDeath, RespawnModeBringsItBackWhereItFell) {
    Death d(true, 0.3f);
    const Vector3 fell = d.self->GetTransform().Position();
    d.killedAt = Engine::Time::GameTimeD();
    d.Kill();
    // Both delays add up to 1.0 s, bracketed here by one tick on either side.
    d.RunTo(0.98);
    EXPECT_EQ(d.self->damageable->CurrentHp(), 0);
    d.RunTo(1.02);
    Damageable& hp = *d.self->damageable;
    EXPECT_EQ(hp.CurrentHp(), 100);
    EXPECT_TRUE(d.self->renderer->IsEnabled());
    EXPECT_TRUE(d.self->bodyCharacterController->IsEnabled());
    EXPECT_TRUE(d.self->CurrentWeapon()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(d.self->CurrentWeapon()->Shooting());
    EXPECT_TRUE(d.self->circle->ActiveSelf());  // the human player's marker
    EXPECT_TRUE(d.self->anim->IsInState("Idle"));
    EXPECT_LT(Vector3::Distance(d.self->GetTransform().Position(), fell), 1e-4f);
    // Protected for 0.3 s from the respawn.
    EXPECT_EQ(hp.TakeDamages(10, nullptr, d.near, Vector3::Forward(), false), 0);
    // Protection ends about 1.3 s after the kill; the extra 0.04 s allows for the respawn falling
    // on a frame slightly late.
    d.RunTo(1.34);
    EXPECT_EQ(hp.TakeDamages(10, nullptr, d.near, Vector3::Forward(), false), 10);
}

struct ReviveCase {
    const char* name;
    bool respawn;
    // Without respawn mode: 100 after the revive, then 70 after the hit of 30. With it: the same
    // 100 and the same hit, but the pending respawn at 1.0 s restores 100 before the second
    // reading.
    std::vector<int> expectHp;  // at 0.6 s and 1.1 s after the death
};

class CharacterRevive : public ::testing::TestWithParam<ReviveCase> {};

// A revive at 0.2 s, during the disappearing delay, keeps the body visible; in respawn mode the
// dying sequence still respawns once more, at full hit points, after its own delays.
TEST_P(CharacterRevive, DuringTheDisappearDelay) {
    const ReviveCase& c = GetParam();
    // No protection time, or the hit of 30 points might be absorbed and the two modes could not be
    // told apart.
    Death d(c.respawn, 0.0f);
    d.killedAt = Engine::Time::GameTimeD();
    d.Kill();
    d.RunTo(0.2);
    d.self->Respawn();
    d.RunTo(0.6);
    // The hiding was due at 0.5 s; a revive before then must keep it from happening.
    EXPECT_TRUE(d.self->renderer->IsEnabled());
    // Read before the hit below, so the first value shows the effect of the revive alone.
    std::vector<int> hp{d.self->damageable->CurrentHp()};
    d.self->damageable->TakeDamages(30, nullptr, d.near, Vector3::Forward(), false);
    d.RunTo(1.1);
    hp.push_back(d.self->damageable->CurrentHp());
    EXPECT_EQ(hp, c.expectHp);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterRevive,
                         ::testing::Values(ReviveCase{"no_respawn_mode", false, {100, 70}},
                                           ReviveCase{"respawn_mode_respawns_again", true, {100, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlinkCase {
    const char* name;
    float protection;
    // A protection of 0.25 s needs three steps of 0.1 s: respawn look, recorded material, respawn
    // look, and then Body0 to stay.
    std::vector<const char*> expected;  // materials drawn from the respawn on, repeats merged
};

class CharacterBlink : public ::testing::TestWithParam<BlinkCase> {};

// The blink starts with the respawn material, alternates with the recorded material every 0.1 s and
// ends on the team's body material: the character keeps its team colour after a respawn.
TEST_P(CharacterBlink, AlternatesMaterialsDuringProtection) {
    const BlinkCase& c = GetParam();
    Death d(true, c.protection);
    d.killedAt = Engine::Time::GameTimeD();
    d.Kill();
    // Just before the respawn at 1.0 s, so that the first sample still shows the team material.
    d.RunTo(0.95);
    std::vector<std::string> drawn;
    std::vector<double> changedAt;
    // 45 frames of 0.01 s reach about 1.4 s after the kill, past the end of the longest blink at
    // about 1.3 s.
    for (int frame = 0; frame < 45; ++frame) {
        d.scene.world.Step(1.0 / 100.0);
        const Engine::Material* m = d.self->renderer->GetSharedMaterial().Get();
        const std::string name = m ? m->GetName() : "<none>";
        // Only changes are recorded, each with the time of the frame on which it was first seen.
        if (drawn.empty() || drawn.back() != name) {
            drawn.push_back(name);
            changedAt.push_back(Engine::Time::GameTimeD());
        }
    }
    // Before the respawn the team material showed; the first change is the respawn itself.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "Body0");
    // Removes the sample from before the respawn. Without protection the material never changes,
    // so this leaves the empty list that the case expects.
    drawn.erase(drawn.begin());
    changedAt.erase(changedAt.begin());
    EXPECT_THAT(drawn, ElementsAreArray(c.expected));
    // Starts at 1 to compare neighbouring changes. The tolerance is a little over one frame of
    // 0.01 s, as a change is only seen on a frame.
    for (size_t i = 1; i < changedAt.size(); ++i)
        EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 0.1, 0.011) << "change " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterBlink,
    ::testing::Values(BlinkCase{"no_protection_no_blink", 0.0f, {}},
                      BlinkCase{"one_interval", 0.1f, {"RespawnLook", "Body0"}},
                      BlinkCase{"partial_interval_rounds_up",
                                0.25f,
                                {"RespawnLook", "TemplateBody (Instance)", "RespawnLook", "Body0"}},
                      BlinkCase{"three_intervals",
                                0.3f,
                                {"RespawnLook", "TemplateBody (Instance)", "RespawnLook", "Body0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterWin, StopsAimingFiringAndMoving) {
    Duel d;
    d.self->Go();
    d.self->bodyCharacterController->SetVelocity({1, 0, 0});
    d.scene.world.Step(kTick);
    d.self->OnWin();
    EXPECT_TRUE(d.self->Won());
    // Firing and movement must stop inside OnWin, before another tick runs.
    EXPECT_FALSE(d.self->CurrentWeapon()->Shooting());
    EXPECT_FALSE(d.self->bodyCharacterController->IsEnabled());
    // Near is alive and now on the opposite side, so a winner that still aimed would turn away
    // from 45 degrees.
    d.near->GetTransform().SetPosition({-6, 0, -6});
    d.scene.world.Steps(3, kTick);
    EXPECT_TRUE(d.self->anim->IsInState("Won"));
    EXPECT_NEAR(HeadingOf(*d.self), 45.0f, 1e-3f);  // no more aiming
    // Checked again after the ticks: the fire decision of each tick must not start the weapon
    // again.
    EXPECT_FALSE(d.self->CurrentWeapon()->Shooting());
}

}  // namespace
}  // namespace CombatTesting
