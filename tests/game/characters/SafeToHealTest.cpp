// SafeToHeal: whether any living opponent of the aim list has the AI's character within the
// reach of that opponent's own weapon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/characters/AIFixture.h"

namespace AITesting {
namespace {

struct Other {
    int team;  // the AI's character is in team 1: others of team 1 are team-mates
    Vector3 position;
    float range;  // maxDistance of its projectile; < 0 for a weapon without a projectile
    bool alive = true;
};

struct SafetyCase {
    const char* name;
    float ownRange;
    std::vector<Other> others;
    bool expectedSafe;
};

class AISafeToHeal : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(AISafeToHeal, AsksEachLivingOpponentsOwnReach) {
    const SafetyCase& c = GetParam();
    AIArena a;
    Character* self = a.Fighter(1, {0, 0, 0}, "Self");
    a.SetRange(self, c.ownRange);
    int n = 0;
    for (const Other& o : c.others) {
        Character* other = a.Fighter(o.team, o.position, "Other" + std::to_string(n++));
        if (o.range >= 0.0f)
            a.SetRange(other, o.range);
        else
            other->CurrentWeapon()->projectileLauncher->projectileTemplate = nullptr;
        if (!o.alive) SetHp(other, 0);
    }
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();

    EXPECT_EQ(ai->SafeToHeal(), c.expectedSafe);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AISafeToHeal,
    ::testing::Values(
        SafetyCase{"no_opponent", 30, {}, true},
        SafetyCase{"out_of_its_reach", 30, {{2, {10, 0, 0}, 8}}, true},
        SafetyCase{"within_its_reach", 5, {{2, {10, 0, 0}, 12}}, false},
        SafetyCase{"exactly_at_its_reach_is_out", 30, {{2, {10, 0, 0}, 10}}, true},
        // Only the opponent's weapon counts, not the AI's own.
        SafetyCase{"own_long_range_does_not_count", 50, {{2, {20, 0, 0}, 10}}, true},
        SafetyCase{"dead_opponent_in_reach", 30, {{2, {3, 0, 0}, 30, false}}, true},
        SafetyCase{"team_mate_in_reach", 30, {{1, {3, 0, 0}, 30}}, true},
        SafetyCase{"weapon_without_projectile", 30, {{2, {3, 0, 0}, -1}}, true},
        SafetyCase{"second_opponent_in_reach", 30, {{2, {0, 0, 20}, 10}, {0, {-15, 0, 0}, 16}}, false},
        SafetyCase{"every_opponent_out_of_reach", 30, {{2, {0, 0, 20}, 10}, {0, {-15, 0, 0}, 14}}, true},
        SafetyCase{
            "in_reach_behind_a_dead_one", 30, {{2, {2, 0, 0}, 30, false}, {0, {0, 0, -9}, 9.5f}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AISafeToHeal, FollowsTheOpponentsAsTheyMove) {
    AIArena a;
    Character* self = a.Fighter(1, {0, 0, 0}, "Self");
    Character* other = a.Fighter(2, {40, 0, 0}, "Other");
    a.SetRange(other, 30);
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    ASSERT_TRUE(ai->SafeToHeal());
    other->GetTransform().SetPosition({0, 0, 29});
    EXPECT_FALSE(ai->SafeToHeal());
    self->GetTransform().SetPosition({0, 0, -2});
    EXPECT_TRUE(ai->SafeToHeal());
}

}  // namespace
}  // namespace AITesting
