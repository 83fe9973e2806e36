// Where one decision sends the AI: a point of the navigation mesh on a ring around its target
// (close to attack, far to flee), found among candidates drawn from the engine's random stream,
// or straight at the target when the mesh is nowhere near the ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tests/game/characters/AIFixture.h"

namespace AITesting {
namespace {

using Status = NavPath::Status;

// ---------------------------------------------------------------------------------------------
// Which ring: attackDist or escapeDist

struct RingCase {
    const char* name;
    int selfHp;
    int targetHp;
    float expectedRing;
};

class AIRingChoice : public ::testing::TestWithParam<RingCase> {};

TEST_P(AIRingChoice, SendsTheAIToTheRingOfItsHealthAgainstTheTarget) {
    const RingCase& c = GetParam();
    AIArena a;
    a.ais.attackDist = 5.0f;
    a.ais.escapeDist = 20.0f;
    a.Floor(0, 0, 60, 60);  // every candidate of both rings lies on the mesh
    a.Bake();
    Character* target = a.Fighter(2, {0, 0, 0}, "Target");
    Character* self = a.Fighter(1, {0, 0, -8}, "Self");  // within the target's reach (30)
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    SetHp(self, c.selfHp);
    SetHp(target, c.targetHp);
    constexpr uint32_t kSeed = 7;
    const std::vector<int> draws = PredictDraws(kSeed, 1);

    a.Step();  // the first physics tick gives the target, the frame tick decides

    EXPECT_EQ(StateName(*ai), "AS_ATTACK");
    ASSERT_EQ(ai->navPath.status, Status::Ready);
    const Vector3 end = ai->navPath.path.back();
    EXPECT_LT(Flat(end, Candidate(Position(target), c.expectedRing, draws[0])), 0.15f)
        << "end (" << end.x << ", " << end.z << ")";
    EXPECT_EQ(Engine::Random::GetState(), StateAfterDraws(kSeed, 1)) << "the first candidate was on the mesh";
    EXPECT_TRUE(a.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Rings, AIRingChoice,
                         ::testing::Values(RingCase{"same_hp_closes_in", 100, 100, 5.0f},
                                           RingCase{"one_hp_less_flees", 99, 100, 20.0f},
                                           RingCase{"stronger_closes_in", 100, 30, 5.0f},
                                           // Below tryHealHPPercent but within reach: it flees
                                           // even from a weaker target instead of healing.
                                           RingCase{"hurt_in_reach_flees_a_weaker_target", 40, 30, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Candidates far from the mesh are skipped, in the order they are drawn

class AICandidateSampling : public ::testing::TestWithParam<uint32_t> {};

TEST_P(AICandidateSampling, TakesTheFirstDrawnCandidateWithinTenUnitsOfTheMesh) {
    const uint32_t seed = GetParam();
    AIArena a;
    a.ais.escapeDist = 20.0f;
    // A strip along x: on the ring of 20 around the origin, the candidates near the x axis are
    // within 10 of it and those near the z axis are not.
    a.Floor(0, 0, 60, 4);
    a.Bake();
    constexpr float kHalfZ = 2.0f - kAgentRadius;
    Character* target = a.Fighter(2, {0, 0, 0}, "Target");
    Character* self = a.Fighter(1, {-4, 0, 0}, "Self");
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    SetHp(self, 50);  // weaker than its target, not hurt enough to heal: the far ring

    const std::vector<int> draws = PredictDraws(seed, AI::kDestinationAttempts);
    int firstHit = -1;
    for (int i = 0; i < AI::kDestinationAttempts && firstHit < 0; ++i) {
        const float d = DistanceToRect(Candidate({}, 20.0f, draws[i]), -29.5f, 29.5f, -kHalfZ, kHalfZ);
        // The arena has to tell hits from misses clearly, whatever the rasterisation.
        ASSERT_GT(std::abs(d - AI::kSampleRadius), 0.5f) << "candidate " << i << " is too close to call";
        if (d < AI::kSampleRadius) firstHit = i;
    }
    ASSERT_GE(firstHit, 0);

    a.Step();

    EXPECT_EQ(StateName(*ai), "AS_ATTACK");
    ASSERT_EQ(ai->navPath.status, Status::Ready);
    const Vector3 candidate = Candidate(Position(target), 20.0f, draws[firstHit]);
    const Vector3 nearestOnStrip{candidate.x, 0.0f, std::clamp(candidate.z, -kHalfZ, kHalfZ)};
    EXPECT_LT(Flat(ai->navPath.path.back(), nearestOnStrip), 0.3f) << "candidate " << firstHit;
    EXPECT_EQ(Engine::Random::GetState(), StateAfterDraws(seed, firstHit + 1))
        << "one draw per candidate tried, none after the first hit";
}

// Seeds whose first hit comes after 0, 1, 2 and 7 misses.
INSTANTIATE_TEST_SUITE_P(Seeds, AICandidateSampling, ::testing::Values(10u, 12u, 5u, 13u, 3u));

// ---------------------------------------------------------------------------------------------
// No candidate near the mesh: straight at the target

struct FallbackCase {
    const char* name;
    float floorSize;  // a square floor centred on the origin
    Vector3 targetPosition;
    int selfHp;  // 100 (as strong as the target): attackDist; 50 (weaker): escapeDist
    Status expectedStatus;
    Vector3 expectedEnd;
};

class AIDestinationFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(AIDestinationFallback, PathsToTheTargetsOwnPositionAfterThirtyMisses) {
    const FallbackCase& c = GetParam();
    AIArena a;
    a.ais.attackDist = 5.0f;
    a.ais.escapeDist = 50.0f;
    a.Floor(0, 0, c.floorSize, c.floorSize);
    a.Bake();
    a.Fighter(2, c.targetPosition, "Target");
    Character* self = a.Fighter(1, {-3, 0, 0}, "Self");
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    SetHp(self, c.selfHp);
    constexpr uint32_t kSeed = 11;
    PredictDraws(kSeed, 0);

    a.Step();

    EXPECT_EQ(StateName(*ai), "AS_ATTACK");
    EXPECT_EQ(Engine::Random::GetState(), StateAfterDraws(kSeed, AI::kDestinationAttempts));
    EXPECT_EQ(ai->navPath.status, c.expectedStatus);
    ASSERT_FALSE(ai->navPath.path.empty());
    EXPECT_LT(Flat(ai->navPath.path.back(), c.expectedEnd), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AIDestinationFallback,
    ::testing::Values(
        // Off the mesh: the path stops at the mesh edge nearest the target, and is partial.
        FallbackCase{
            "target_off_the_mesh", 20.0f, {60, 0, 0}, 100, Status::Partial, {10.0f - kAgentRadius, 0, 0}},
        // On a small mesh with a ring far wider than it: the path reaches the target.
        FallbackCase{"ring_beyond_a_small_mesh", 10.0f, {2, 0, 0}, 50, Status::Ready, {2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AITesting
