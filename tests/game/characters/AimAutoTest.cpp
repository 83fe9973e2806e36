// AimAuto: which opponent is chosen, the rotation that faces it, and the lead. The sweep is
// tested through the character, which applies it (CharacterTest).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/characters/CombatFixture.h"

namespace CombatTesting {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Candidate {
    Vector3 position;
    int hp;  // current hit points
};

struct ChoiceCase {
    const char* name;
    std::vector<Candidate> opponents;  // in list order; a hp of -1 stands for an empty entry
    float maxDist;
    int expected;  // index into opponents, -1 for none
};

class AimAutoChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AimAutoChoice, PicksTheNearestLivingOpponentInRange) {
    const ChoiceCase& c = GetParam();
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    std::vector<Character*> made;
    for (const Candidate& o : c.opponents) {
        if (o.hp < 0) {
            self->aimAuto->oppponents.emplace_back(nullptr);
            made.push_back(nullptr);
            continue;
        }
        Character* other = scene.Spawn(1, o.position, "Opponent");
        other->damageable->SetCurrentHp(o.hp);
        self->aimAuto->oppponents.emplace_back(other);
        made.push_back(other);
    }
    Character* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];

    EXPECT_EQ(self->aimAuto->GetNearestOpponent({0, 0, 0}, c.maxDist), expected);
    const Quaternion current = Quaternion::Euler(0, 33, 0);
    const AimAuto::AimResult aim = self->aimAuto->ApplyAim(current, c.maxDist);
    EXPECT_EQ(aim.nearest, expected);
    EXPECT_EQ(aim.targetFound, expected != nullptr);
    if (expected) {
        // Faces the target on the ground plane, whatever its height.
        const Vector3 to = expected->GetTransform().Position();
        EXPECT_NEAR(Heading(aim.rotation * Vector3::Forward()), Heading({to.x, 0, to.z}), 1e-3f);
        EXPECT_NEAR((aim.rotation * Vector3::Forward()).y, 0.0f, 1e-6f);
    } else {
        EXPECT_EQ(aim.rotation, current);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimAutoChoice,
    ::testing::Values(
        ChoiceCase{"nearest_of_three", {{{9, 0, 0}, 10}, {{0, 0, 4}, 10}, {{-6, 0, 0}, 10}}, kInf, 1},
        ChoiceCase{"dead_skipped", {{{9, 0, 0}, 10}, {{0, 0, 4}, 0}, {{-6, 0, 0}, 10}}, kInf, 2},
        ChoiceCase{"empty_entry_skipped", {{{}, -1}, {{3, 0, 0}, 10}}, kInf, 1},
        ChoiceCase{"tie_goes_to_the_earlier", {{{5, 0, 0}, 10}, {{0, 0, -5}, 10}}, kInf, 0},
        ChoiceCase{"distance_is_3d", {{{4, 0, 0}, 10}, {{0, 3, 3}, 10}}, kInf, 0},
        ChoiceCase{"height_ignored_by_the_aim", {{{0, 6, 2}, 10}}, kInf, 0},
        ChoiceCase{"exactly_max_dist_is_out", {{{5, 0, 0}, 10}}, 5.0f, -1},
        ChoiceCase{"just_inside_max_dist", {{{4.99f, 0, 0}, 10}}, 5.0f, 0},
        ChoiceCase{"all_dead", {{{5, 0, 0}, 0}, {{6, 0, 0}, 0}}, kInf, -1},
        ChoiceCase{"empty_list", {}, kInf, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeadCase {
    const char* name;
    bool withStart;
    float bulletSpeed;
    Vector3 targetVelocity;
    Vector3 expectedAim;
};

class AimAutoLead : public ::testing::TestWithParam<LeadCase> {};

// The target stands 10 units from the muzzle along +z; a projectile at 20 units per second needs
// 0.5 s to reach where it stands now.
TEST_P(AimAutoLead, LeadsByTheFlightTimeToTheTarget) {
    const LeadCase& c = GetParam();
    CombatScene scene;
    Character* self = scene.Spawn(0, {0, 0, 0}, "Self");
    Character* target = scene.Spawn(1, {0, 0, 10}, "Target");
    SceneObject* muzzle = scene.world.Make("Muzzle", scene.arena);
    self->aimAuto->extrapolate = true;
    self->aimAuto->ownBulletSpeed = c.bulletSpeed;
    if (c.withStart) self->aimAuto->ownBulletsStartPos = &muzzle->GetTransform();
    self->aimAuto->oppponents = {Ref<Character>(target)};
    target->bodyCharacterController->body->SetVelocity(c.targetVelocity);

    const Vector3 aim = self->aimAuto->ExtrapolatePosition(*target);
    EXPECT_LT(Vector3::Distance(aim, c.expectedAim), 1e-4f) << aim.x << " " << aim.y << " " << aim.z;
    EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.z));
    const AimAuto::AimResult result = self->aimAuto->ApplyAim(Quaternion::Identity(), kInf);
    EXPECT_NEAR(Heading(result.rotation * Vector3::Forward()), Heading(c.expectedAim), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimAutoLead,
    ::testing::Values(LeadCase{"moving_target", true, 20.0f, {4, 0, 0}, {2, 0, 10}},
                      LeadCase{"receding_target", true, 20.0f, {0, 0, 6}, {0, 0, 13}},
                      LeadCase{"standing_target", true, 20.0f, {0, 0, 0}, {0, 0, 10}},
                      // Without a muzzle or a projectile speed there is no flight time: aim at the target.
                      LeadCase{"no_start_position", false, 20.0f, {4, 0, 0}, {0, 0, 10}},
                      LeadCase{"zero_bullet_speed", true, 0.0f, {4, 0, 0}, {0, 0, 10}},
                      LeadCase{"negative_bullet_speed", true, -20.0f, {4, 0, 0}, {0, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AimAutoRotate, TurnsAboutTheVerticalAxisInTheRotationsOwnFrame) {
    // Tilted forward by 30 degrees about x, then turned by 90: the turn is about the rotation's
    // own up axis, so the forward axis ends along the rotation's own right axis.
    const Quaternion tilted = Quaternion::Euler(30, 0, 0);
    const Quaternion turned = AimAuto::Rotate(tilted, 90.0f);
    EXPECT_LT(Vector3::Distance(turned * Vector3::Forward(), tilted * Vector3::Right()), 1e-5f);
}

}  // namespace
}  // namespace CombatTesting
