// Projectile: damage carried and truncated, piercing, what it passes through and what stops it,
// its range, and the return to the pool with nothing carried over to the next flight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

using ::testing::ElementsAreArray;

constexpr double kTick = 0.02;  // one physics tick per frame; the projectile flies 1 unit per tick

/// A shooting range: the shooter stands aside, shots leave the origin along +x.
struct Range {
    // Must stay declared before shooter, whose initializer spawns into it; members are initialized
    // in the order of their declaration.
    CombatScene scene;
    Character* shooter = scene.Spawn(0, {0, 0, -10}, "Shooter");
    std::vector<std::string> hits;  // names of the colliders each shot reported

    // Writes the settings into the shared template before firing, so the new projectile launches
    // with them. They stay there for later shots until something sets them again. The hit handler
    // captures this Range, which must therefore stay in place while its shots fly.
    Projectile* Shoot(int damages, bool passThrow, float ratio = 1.0f) {
        scene.bulletTemplate->damages = damages;
        scene.bulletTemplate->passThrow = passThrow;
        Projectile* p = scene.Fire(*shooter, {0, 0, 0}, {1, 0, 0}, ratio);
        p->onHit.Add([this](Engine::Collider& c) { hits.push_back(c.GetObjectName()); });
        return p;
    }
    // Team 0 is the shooter's, so passing 0 makes a team-mate despite the method's name. The hit
    // points are set directly after the spawn, and 0 gives a body that counts as dead.
    Character* Enemy(float x, int hp, const std::string& name, int team = 1) {
        Character* c = scene.Spawn(team, {x, 0, 0}, name);
        c->damageable->SetCurrentHp(hp);
        return c;
    }
};

struct PierceCase {
    const char* name;
    bool passThrow;
    int damages;
    std::vector<int> expectHp;  // of the three enemies, nearest first
    bool expectStopped;
    int expectRemaining;
};

class ProjectilePierce : public ::testing::TestWithParam<PierceCase> {};

// A piercing shot pays for each enemy with the hit points it takes and flies on with the rest,
// stopping when nothing is left. A plain shot stops at the first enemy whatever it has left.
TEST_P(ProjectilePierce, CarriesItsUnspentDamageOn) {
    const PierceCase& c = GetParam();
    Range r;
    std::vector<Character*> enemies{r.Enemy(3, 40, "E1"), r.Enemy(5, 40, "E2"), r.Enemy(7, 40, "E3")};
    r.scene.world.Step(kTick);  // bodies placed
    Projectile* p = r.Shoot(c.damages, c.passThrow);
    // Twelve ticks carry an unstopped shot to x = 12, well past the last enemy at 7.
    r.scene.world.Steps(12, kTick);
    std::vector<int> hp;
    for (Character* e : enemies) hp.push_back(e->damageable->CurrentHp());
    EXPECT_EQ(hp, c.expectHp);
    EXPECT_EQ(p->disabled, c.expectStopped);
    EXPECT_EQ(p->remainingDamages, c.expectRemaining);
    EXPECT_TRUE(r.scene.world.Errors().empty());
}

// In the first case 100 loses 40 and 40, and the last 20 takes the third enemy from 40 to 20. The
// plain shot also subtracts its 40 and stops with 60 unspent. With 200 the three enemies cost 120,
// so 80 flies on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectilePierce,
    ::testing::Values(PierceCase{"pierces_two_kills_and_stops_in_the_third", true, 100, {0, 0, 20}, true, 0},
                      PierceCase{"plain_stops_at_the_first", false, 100, {0, 40, 40}, true, 60},
                      PierceCase{"spent_in_the_first", true, 30, {10, 40, 40}, true, 0},
                      PierceCase{"kills_all_and_flies_on", true, 200, {0, 0, 0}, false, 80}),
    [](const auto& info) { return std::string(info.param.name); });

// What stands in the shot's way. Team-mates and the dead let it through; protection, a shield and
// a wall stop even a piercing shot; a living enemy stops a plain one.
enum class Obstacle { TeamMate, Dead, Protected, Shielded, Enemy, Wall, None };

struct PassCase {
    const char* name;
    Obstacle obstacle;  // at x = 3, in front of an enemy at x = 6 with 100 hit points
    bool passThrow;
    bool handleCollision;
    int expectObstacleHp;  // -1 where the obstacle has none
    int expectTargetHp;
    std::vector<std::string> expectHits;
};

class ProjectilePassOrStop : public ::testing::TestWithParam<PassCase> {};

TEST_P(ProjectilePassOrStop, PassesTeamMatesAndTheDeadStopsOnTheRest) {
    const PassCase& c = GetParam();
    Range r;
    Character* blocker = nullptr;
    switch (c.obstacle) {
        case Obstacle::TeamMate:
            // Team 0 is the shooter's own; the other characters placed here take the default team
            // 1.
            blocker = r.Enemy(3, 100, "Blocker", 0);
            break;
        case Obstacle::Dead:
            blocker = r.Enemy(3, 0, "Blocker");
            break;
        case Obstacle::Protected:
            blocker = r.Enemy(3, 100, "Blocker");
            blocker->damageable->Protect(10.0f);
            break;
        case Obstacle::Shielded:
            blocker = r.Enemy(3, 100, "Blocker");
            // The shield refuses damage within an angle of the character's facing. Turned to -x it
            // looks straight at a shot flying along +x, so the shot falls inside that angle.
            blocker->damageable->RestrictDamageAngle = true;
            blocker->damageable->angleNoDamage = 60.0f;
            blocker->GetTransform().SetForward({-1, 0, 0});  // facing the shot
            break;
        case Obstacle::Enemy:
            blocker = r.Enemy(3, 100, "Blocker");
            break;
        case Obstacle::Wall:
            // Takes the name the characters use, so expectHits reads the same for them all. The
            // pointer blocker stays null, as a wall has no hit points, and the check of
            // expectObstacleHp is skipped.
            r.scene.Wall({3, 0, 0}, {0.2f, 1, 4})->SetName("Blocker");
            break;
        case Obstacle::None:
            break;
    }
    Character* target = r.Enemy(6, 100, "Target");
    // Set on the template before Shoot, because the projectile is made from it there.
    r.scene.bulletTemplate->handleCollision = c.handleCollision;
    r.scene.world.Step(kTick);
    Projectile* p = r.Shoot(10, c.passThrow);
    // Ten ticks are enough to pass the target at x = 6, so an untouched target means the shot was
    // stopped or ignored its contacts.
    r.scene.world.Steps(10, kTick);

    if (blocker) {
        EXPECT_EQ(blocker->damageable->CurrentHp(), c.expectObstacleHp);
    }
    EXPECT_EQ(target->damageable->CurrentHp(), c.expectTargetHp);
    EXPECT_THAT(r.hits, ElementsAreArray(c.expectHits));
    // In these cases whatever reports a hit also stops the shot, so an empty list means it is
    // still flying.
    EXPECT_EQ(p->disabled, !c.expectHits.empty());
}

// Bodies that are passed through do not appear in the hit list either: a shot through a team-mate
// or a dead enemy reports the target alone. With handleCollision off, neither the wall nor the
// target behind it is hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectilePassOrStop,
    ::testing::Values(
        PassCase{"team_mate_passed", Obstacle::TeamMate, false, true, 100, 90, {"Target"}},
        PassCase{"dead_passed", Obstacle::Dead, false, true, 0, 90, {"Target"}},
        PassCase{"enemy_stops_it", Obstacle::Enemy, false, true, 90, 100, {"Blocker"}},
        PassCase{"protection_stops_a_piercing_shot", Obstacle::Protected, true, true, 100, 100, {"Blocker"}},
        PassCase{"shield_stops_a_piercing_shot", Obstacle::Shielded, true, true, 100, 100, {"Blocker"}},
        PassCase{"wall_stops_it", Obstacle::Wall, false, true, -1, 100, {"Blocker"}},
        PassCase{"wall_stops_a_piercing_shot", Obstacle::Wall, true, true, -1, 100, {"Blocker"}},
        PassCase{"contacts_ignored_when_not_handled", Obstacle::Wall, false, false, -1, 100, {}},
        PassCase{"open_range", Obstacle::None, false, true, -1, 90, {"Target"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SameStepCase {
    const char* name;
    bool passThrow;
    bool colliderWired;  // the projectile's collider setting, which Disable switches off
    int expectSecondHp;
    std::vector<std::string> expectHits;
};

class ProjectileSameStep : public ::testing::TestWithParam<SameStepCase> {};

TEST_P(ProjectileSameStep, AStoppedProjectileIgnoresTheStepsLaterContacts) {
    const SameStepCase& c = GetParam();
    Range r;
    // Three units per tick: the first tick's sweep from 0 to 3 crosses both enemies.
    r.scene.bulletTemplate->speed = 150.0f;
    // Without its collider setting the projectile cannot switch its shape off; only its own
    // stopped state keeps the later contacts of the step out.
    if (!c.colliderWired) r.scene.bulletTemplate->collider = nullptr;
    Character* first = r.Enemy(1.5f, 30, "First");
    Character* second = r.Enemy(2.7f, 100, "Second");
    std::vector<int> secondHits;
    // Counts the damage events on the second enemy by itself, so a hit that the projectile did not
    // report would still be noticed.
    second->damageable->onHit.Add(
        [&](SceneObject*, Character*, int damages) { secondHits.push_back(damages); });
    r.scene.world.Step(kTick);  // bodies placed
    // With 60 damage the piercing shot spends 30 on the first enemy and its last 30 on the second,
    // which drops from 100 to 70. The plain shot stops at the first with 30 unspent, and the
    // second keeps its 100.
    Projectile* p = r.Shoot(60, c.passThrow);

    r.scene.world.Step(kTick);
    EXPECT_EQ(first->damageable->CurrentHp(), 0);
    EXPECT_EQ(second->damageable->CurrentHp(), c.expectSecondHp);
    EXPECT_THAT(r.hits, ElementsAreArray(c.expectHits));
    // The first entry is the first enemy's, so the rest of the list is the number of hits due on
    // the second: 0 for a plain shot, 1 for a piercing one.
    EXPECT_EQ(secondHits.size(), c.expectHits.size() - 1);
    EXPECT_TRUE(p->disabled);  // the plain shot at the first, the piercing one spent in the second
    // Nothing more comes of it in the next steps either.
    r.scene.world.Steps(3, kTick);
    EXPECT_EQ(second->damageable->CurrentHp(), c.expectSecondHp);
    EXPECT_THAT(r.hits, ElementsAreArray(c.expectHits));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectileSameStep,
    ::testing::Values(SameStepCase{"plain_hits_only_the_first", false, true, 100, {"First"}},
                      SameStepCase{"plain_without_collider_setting", false, false, 100, {"First"}},
                      // The same step with a piercing shot: both contacts do come in one step.
                      SameStepCase{"piercing_hits_both", true, true, 70, {"First", "Second"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectileShooterGone, FliesOnHitsForNobodyAndReturnsToItsPool) {
    Range r;
    Character* mate = r.Enemy(3, 100, "Mate", 0);
    Character* target = r.Enemy(6, 20, "Target");
    std::vector<Character*> hitBy;
    std::vector<Character*> killers;
    target->damageable->onHit.Add([&](SceneObject*, Character* by, int) { hitBy.push_back(by); });
    target->damageable->onDestroy.Add([&](Character* killer) { killers.push_back(killer); });
    r.scene.world.Step(kTick);
    Projectile* p = r.Shoot(25, false);
    // A Ref turns empty once its object is destroyed, which a raw pointer cannot show; the asserts
    // on it come before p is used again.
    Ref<Projectile> shot = p;
    r.scene.world.Step(kTick);
    // One unit out and still flying, so the shooter is destroyed in mid-flight.
    ASSERT_FALSE(p->disabled);

    Ref<Character> shooter = r.shooter;
    Engine::DestroyImmediate(&r.shooter->GetSceneObject());
    // The object is gone, so the raw pointer is cleared before anything can use it.
    r.shooter = nullptr;
    ASSERT_FALSE(shooter);
    EXPECT_EQ(p->launchCharacter(), nullptr);

    // Still its shooter's team's shot: through the team-mate, into the enemy, credited to nobody.
    r.scene.world.Steps(8, kTick);
    ASSERT_TRUE(shot);
    // The mate is unhurt although the shooter no longer exists, so the projectile must know its
    // team without asking the shooter.
    EXPECT_EQ(mate->damageable->CurrentHp(), 100);
    EXPECT_EQ(target->damageable->CurrentHp(), 0);
    EXPECT_THAT(r.hits, ElementsAreArray({"Target"}));
    // The cast gives the one-element list the type Character*; a bare nullptr would not let the
    // matcher work out its element type.
    EXPECT_THAT(hitBy, ElementsAreArray({static_cast<Character*>(nullptr)}));
    EXPECT_THAT(killers, ElementsAreArray({static_cast<Character*>(nullptr)}));
    EXPECT_TRUE(p->disabled);

    // Back in its pool after the fade, and a later shooter's next flight takes it up afresh.
    r.scene.world.RunFor(p->disableDuration + 0.1, kTick);
    // The object must outlive the fade: going back to the pool means being switched off, marked
    // unused and moved under the pools container, not being destroyed.
    ASSERT_TRUE(shot);
    EXPECT_FALSE(p->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(p->GetSceneObject().GetComponent<PooledObject>()->Used());
    EXPECT_EQ(p->GetTransform().GetParent(), &r.scene.poolsContainer->GetTransform());
    Character* next = r.scene.Spawn(1, {0, 0, 10}, "NextShooter");
    Projectile* again = r.scene.Fire(*next, {0, 0, 10}, {1, 0, 0});
    // The same pointer proves that the pooled instance was taken up again instead of a new one
    // being made.
    EXPECT_EQ(again, p);
    EXPECT_EQ(again->launchCharacter(), next);
    EXPECT_TRUE(r.scene.world.Errors().empty());
}

TEST(ProjectileStop, HidesFadesAndStopsMoving) {
    Range r;
    r.scene.Wall({3, 0, 0}, {0.2f, 1, 4});
    r.scene.world.Step(kTick);
    Projectile* p = r.Shoot(10, false);
    // The wall is at x = 3, so four ticks at one unit each are enough to reach it.
    r.scene.world.Steps(4, kTick);
    ASSERT_TRUE(p->disabled);
    const Vector3 stoppedAt = p->GetTransform().Position();
    EXPECT_FALSE(p->visual->ActiveSelf());
    EXPECT_FALSE(p->collider->IsEnabled());
    // The trail's lifetime becomes the wait before the return to the pool, so the streak can fade
    // out before the object is switched off.
    EXPECT_FLOAT_EQ(p->trail->time, r.scene.bulletTemplate->disableDuration);
    // The tick of the stop is not known exactly, so the check is centred one tick back and allows
    // about a tick either way.
    EXPECT_NEAR(p->destroyTime, Engine::Time::GameTime() - 0.02f + p->disableDuration, 0.021f);
    r.scene.world.Step(kTick);
    EXPECT_EQ(p->GetTransform().Position(), stoppedAt);
}

struct RangeCase {
    const char* name;
    float maxDistance;
    int flyingTicks;  // ticks after which it still flies; it stops on the next one
};

class ProjectileRange : public ::testing::TestWithParam<RangeCase> {};

// Nothing stands on the line, so only the range can stop the shot. The limit is checked after the
// move: with 3.5 the shot still flies at 3 and stops at 4, past its range and not on it.
TEST_P(ProjectileRange, StopsOnceFartherThanMaxDistance) {
    const RangeCase& c = GetParam();
    Range r;
    r.scene.bulletTemplate->maxDistance = c.maxDistance;
    Projectile* p = r.Shoot(10, false);
    r.scene.world.Steps(c.flyingTicks, kTick);
    EXPECT_FALSE(p->disabled);
    r.scene.world.Step(kTick);
    EXPECT_TRUE(p->disabled);
    // Both sides are squared distances; comparing launch distance with maxDistance itself would
    // need a root.
    EXPECT_GT((p->GetTransform().Position() - p->launchPos).SqrMagnitude(), p->maxSqrDist);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileRange,
                         ::testing::Values(RangeCase{"zero_stops_on_the_first_move", 0.0f, 0},
                                           RangeCase{"stops_past_its_range", 3.5f, 3},
                                           RangeCase{"long_range", 12.5f, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TruncCase {
    const char* name;
    int damages;
    float ratio;
    int expectRemaining;
};

class ProjectileDamages : public ::testing::TestWithParam<TruncCase> {};

// The cases are chosen so that rounding would give another answer: 7 x 0.99 = 6.93 becomes 6, not
// 7, and 10 x 1.55 = 15.5 becomes 15, not 16.
TEST_P(ProjectileDamages, RatioIsTruncatedTowardZero) {
    const TruncCase& c = GetParam();
    Range r;
    Character* target = r.Enemy(0, 100, "Target");
    // Moved away from the firing point, since Hit is called directly and no flight is wanted.
    target->GetTransform().SetPosition({0, 0, 20});
    Projectile* p = r.Shoot(c.damages, false, c.ratio);
    EXPECT_EQ(p->remainingDamages, c.expectRemaining);
    p->Hit(*target->GetSceneObject().GetComponent<Engine::Collider>());
    EXPECT_EQ(target->damageable->CurrentHp(), 100 - c.expectRemaining);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileDamages,
                         ::testing::Values(TruncCase{"half_of_five", 5, 0.5f, 2},
                                           TruncCase{"quarter_of_ten", 10, 0.25f, 2},
                                           TruncCase{"just_below_whole", 7, 0.99f, 6},
                                           TruncCase{"whole", 3, 1.0f, 3},
                                           TruncCase{"boosted", 10, 1.55f, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectilePool, ReturnsAfterTheFadeAndCarriesNothingOver) {
    Range r;
    r.scene.Wall({3, 0, 0}, {0.2f, 1, 4});
    Character* other = r.scene.Spawn(1, {0, 0, 10}, "OtherShooter");
    // On team 0, which makes it an enemy to OtherShooter of team 1, and placed six units along the
    // second shot's path.
    Character* target = r.Enemy(0, 100, "Target", 0);
    target->GetTransform().SetPosition({-6, 0, 10});
    r.scene.world.Step(kTick);

    Projectile* first = r.Shoot(10, true);
    r.scene.world.Steps(4, kTick);
    ASSERT_TRUE(first->disabled);
    // Kept now, because the relaunch resets destroyTime to -1.
    const float releaseAt = first->destroyTime;
    PooledObject& marker = *first->GetSceneObject().GetComponent<PooledObject>();
    // Steps only while the next tick would still end before the release time, so the object has to
    // be active throughout; the two steps after the loop then carry the clock across it.
    while (Engine::Time::GameTime() + 0.02f < releaseAt) {
        EXPECT_TRUE(first->GetSceneObject().ActiveSelf());
        r.scene.world.Step(kTick);
    }
    r.scene.world.Steps(2, kTick);
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(marker.Used());
    EXPECT_EQ(first->GetTransform().GetParent(), &r.scene.poolsContainer->GetTransform());

    // The next shot, by another team at half damage, reuses the instance and starts afresh.
    r.scene.bulletTemplate->damages = 10;
    Projectile* second = r.scene.Fire(*other, {0, 0, 10}, {-1, 0, 0}, 0.5f);
    ASSERT_EQ(second, first);
    EXPECT_TRUE(marker.Used());
    EXPECT_FALSE(second->disabled);
    // A value of -1 means that no return to the pool is pending; a leftover time would send the
    // new flight back early.
    EXPECT_EQ(second->destroyTime, -1.0f);
    // The ratio applies to the template's damage: 10 x 0.5 = 5, whatever the first flight had
    // left.
    EXPECT_EQ(second->remainingDamages, 5);
    EXPECT_EQ(second->launchCharacter(), other);
    EXPECT_EQ(second->launchPos, Vector3(0, 0, 10));
    EXPECT_EQ(second->speedVect, Vector3(-50, 0, 0));
    EXPECT_TRUE(second->visual->ActiveSelf());
    EXPECT_TRUE(second->collider->IsEnabled());
    EXPECT_FLOAT_EQ(second->trail->time, 0.5f);
    // Old trail points must be dropped, or a streak would run from the first flight's end to the
    // new start.
    EXPECT_EQ(second->trail->positionCount(), 0);
    // The first shot wore team 0's colours, so the material and both trail gradients must be set
    // again at launch and not just when the instance is made.
    EXPECT_EQ(second->renderer->GetSharedMaterial().Get(), r.scene.teamBullets[1].get());
    EXPECT_EQ(second->trail->colorGradient, r.scene.def.teams[1].bulletsTrailColor);
    EXPECT_EQ(second->trailPS->main.startColor.gradient, r.scene.def.teams[1].bulletsTrailPartColor);
    EXPECT_EQ(second->trailPS->main.startColor.mode, Engine::MinMaxGradientMode::RandomColor);
    EXPECT_EQ(second->GetTransform().GetParent(), &r.scene.characters->GetTransform());

    // It flies again, is not sent back early, and deals its own damage.
    r.scene.world.Steps(8, kTick);
    // Eight ticks take the shot past the target at six units, and an early return to the pool
    // would already have switched the object off.
    EXPECT_TRUE(second->GetSceneObject().ActiveSelf());
    EXPECT_EQ(target->damageable->CurrentHp(), 95);
    EXPECT_TRUE(r.scene.world.Errors().empty());
}

TEST(ProjectilePool, RelaunchedBeforeTheFadeEndsFliesOn) {
    Range r;
    Projectile* p = r.Shoot(10, false);
    r.scene.world.Step(kTick);
    // Stops the flight and schedules the return to the pool, which the launch on the next line has
    // to call off.
    p->Disable();
    p->Launch({0, 0, 1}, 1.0f, r.shooter);  // a new flight cancels the pending return
    EXPECT_EQ(p->destroyTime, -1.0f);
    // Runs past the moment when the cancelled return would have come due, so an object that is
    // still active shows it did not happen.
    r.scene.world.RunFor(p->disableDuration + 0.1, kTick);
    EXPECT_TRUE(p->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(p->disabled);
}

}  // namespace
}  // namespace CombatTesting
