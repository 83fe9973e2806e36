// The AI's decisions: idle until a living target, the hysteresis between starting and stopping
// healing, what breaks healing off, what a lost target leaves behind, and configuration faults.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/round/CoreDefProvider.h"
#include "platform/scene/Time.h"
#include "tests/game/characters/AIFixture.h"

namespace AITesting {
namespace {

using Status = NavPath::Status;

/// A large floor, an opponent at the origin and the AI's character 40 units away: beyond the
/// opponent's reach (30), so the AI may heal.
struct Duel {
    // Holds the scene in which the characters and the AI below live. The pointers are plain
    // references into it and must not be used once the Duel is gone.
    AIArena a;
    Character* target = nullptr;
    Character* self = nullptr;
    AI* ai = nullptr;

    // The order matters: the floor is baked before anyone stands on it, and SetOpponents comes
    // after both fighters exist. A test that adds a fighter later has to call SetOpponents again.
    explicit Duel(Vector3 selfPosition = {0, 0, -40}) {
        a.Floor(0, 0, 100, 100);
        a.Bake();
        target = a.Fighter(2, {0, 0, 0}, "Target");
        self = a.Fighter(1, selfPosition, "Self");
        ai = AIArena::Drive(self);
        a.SetOpponents();
        // A fixed seed makes the AI draw the same random numbers on each run, so the paths it
        // picks are repeatable.
        Engine::Random::InitState(1);
    }
};

// ---------------------------------------------------------------------------------------------
// Idle

struct IdleCase {
    const char* name;
    bool withOpponent;
};

class AIIdle : public ::testing::TestWithParam<IdleCase> {};

// An idle AI must not draw from the shared random generator: doing so would shift the numbers that
// everything else gets afterwards. The whole generator state is compared, so a single draw in the
// 20 frames would show.
TEST_P(AIIdle, StandsStillWithoutDrawingUntilThereIsALivingTarget) {
    const IdleCase& c = GetParam();
    AIArena a;
    a.Floor(0, 0, 40, 40);
    a.Bake();
    Character* self = a.Fighter(1, {0, 0, -5}, "Self");
    Character* other = c.withOpponent ? a.Fighter(2, {0, 0, 5}, "Other") : nullptr;
    if (other) SetHp(other, 0);  // dead: never a target
    AI* ai = AIArena::Drive(self);
    a.SetOpponents();
    Engine::Random::InitState(3);
    const Engine::Random::State before = Engine::Random::GetState();

    a.Steps(20);

    EXPECT_EQ(StateName(*ai), "AS_IDLE");
    EXPECT_EQ(Velocity(self), Vector3::Zero());
    EXPECT_EQ(ai->navPath.status, Status::NotReady);
    EXPECT_EQ(Engine::Random::GetState(), before);
    EXPECT_TRUE(a.Errors().empty());

    // Without an opponent there is nobody to revive, and the case ends here.
    if (!other) return;
    SetHp(other, 100);
    a.Step();
    EXPECT_EQ(StateName(*ai), "AS_ATTACK") << "the frame after its target has hit points again";
    EXPECT_EQ(ai->navPath.status, Status::Ready);
}

INSTANTIATE_TEST_SUITE_P(Cases, AIIdle,
                         ::testing::Values(IdleCase{"no_opponent", false}, IdleCase{"dead_opponent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Hysteresis: heal below tryHealHPPercent (0.5), stop at stopHealHPPercent (0.75) or above

struct HysteresisCase {
    // One row: the hit points at the first decision and the state they lead to, then the hit
    // points set while in that state and the state expected after it.
    const char* name;
    int firstHp;  // of 100, at the first decision
    const char* afterFirst;
    int laterHp;  // then set while in that state
    const char* afterLater;
};

class AIHealHysteresis : public ::testing::TestWithParam<HysteresisCase> {};

TEST_P(AIHealHysteresis, StartsBelowTryAndStopsOnlyAtStop) {
    const HysteresisCase& c = GetParam();
    Duel d;
    // The table's hit points are chosen around these two values. If the settings change, the test
    // stops here instead of failing row by row for no clear reason.
    ASSERT_FLOAT_EQ(d.a.ais.tryHealHPPercent, 0.5f);
    ASSERT_FLOAT_EQ(d.a.ais.stopHealHPPercent, 0.75f);
    SetHp(d.self, c.firstHp);
    d.a.Step();
    EXPECT_EQ(StateName(*d.ai), c.afterFirst);

    SetHp(d.self, c.laterHp);
    // Something else asked the body to move: a healing AI holds it still again.
    d.self->bodyCharacterController->SetRequestVelocity({1, 0, 0});
    d.a.Steps(3);
    EXPECT_EQ(StateName(*d.ai), c.afterLater);
    // Only a healing AI has to stand still. In the attack rows it is moving on its own account, so
    // no velocity is expected there.
    if (std::string(c.afterLater) == "AS_HEALING") {
        EXPECT_EQ(Velocity(d.self), Vector3::Zero());
    }
    EXPECT_TRUE(d.a.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AIHealHysteresis,
    ::testing::Values(HysteresisCase{"below_try_heals", 49, "AS_HEALING", 49, "AS_HEALING"},
                      HysteresisCase{"at_try_does_not_heal", 50, "AS_ATTACK", 50, "AS_ATTACK"},
                      HysteresisCase{"between_try_and_stop_keeps_healing", 30, "AS_HEALING", 60,
                                     "AS_HEALING"},
                      HysteresisCase{"just_below_stop_keeps_healing", 30, "AS_HEALING", 74, "AS_HEALING"},
                      HysteresisCase{"at_stop_decides_again", 30, "AS_HEALING", 75, "AS_ATTACK"},
                      HysteresisCase{"full_decides_again", 30, "AS_HEALING", 100, "AS_ATTACK"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Reach of the opponents while hurt

TEST(AIHealSafety, AHurtAIInReachFleesAndHealsAtItsFirstDecisionOutOfReach) {
    // At 8 units the AI is well within the opponent's reach of 30, so low hit points make it flee
    // instead of heal.
    Duel d({0, 0, -8});
    d.a.ais.repathDelay = 1.0f;
    SetHp(d.self, 30);
    d.a.Step();
    ASSERT_EQ(StateName(*d.ai), "AS_ATTACK") << "in reach: no healing";
    // The path ends on a ring of radius escapeDist around the target, measured flat, with some
    // tolerance for where the path really ends.
    EXPECT_NEAR(Flat(d.ai->navPath.path.back(), Position(d.target)), d.a.ais.escapeDist, 0.15f) << "flees";

    // Out of reach from now on, but the AI decides again only when its path is old enough.
    const float pathTime = d.ai->navPath.LastChangeTime;
    // With a reach of 2 the AI, which started 8 units away and is fleeing, can no longer be hit.
    // Healing would now be allowed, but the current path is still kept.
    d.a.SetRange(d.target, 2.0f);
    float healedAt = -1.0f;
    // The limit of 100 frames ends the loop if the AI never heals; healedAt then stays at -1 and
    // the assertion below reports it.
    for (int i = 0; i < 100 && healedAt < 0; ++i) {
        d.a.Step();
        if (d.ai->AIStateMachine.CurrentState() == &d.ai->AS_HEALING) healedAt = Engine::Time::GameTime();
    }
    ASSERT_GE(healedAt, 0.0f) << "never healed";
    // The AI decides on the first frame in which the path is older than repathDelay. With a delay
    // of 1 second, healing starts later than 1 second after the path was made and at most one
    // frame beyond that; the small extra term absorbs float rounding.
    EXPECT_GT(healedAt - pathTime, d.a.ais.repathDelay);
    EXPECT_LE(healedAt - pathTime, d.a.ais.repathDelay + AIArena::kFrame + 1e-4f);
}

struct BreakCase {
    const char* name;
    // Brings an opponent's reach over the healing AI. It gets the bystander as well because one
    // case revives it.
    std::function<void(Duel&, Character* bystander)> change;
};

class AIHealInterrupted : public ::testing::TestWithParam<BreakCase> {};

// Healing is broken off on the very next frame, with no wait for repathDelay, in contrast to an AI
// that is already following a path.
TEST_P(AIHealInterrupted, LeavesHealingToFleeWhenAnOpponentCanReachIt) {
    const BreakCase& c = GetParam();
    Duel d;
    // A second opponent, dead, standing 5 units from the AI's character.
    Character* bystander = d.a.Fighter(0, {5, 0, -40}, "Bystander");
    SetHp(bystander, 0);
    // Needed a second time: the call in Duel's constructor ran before the bystander existed.
    d.a.SetOpponents();
    SetHp(d.self, 30);
    d.a.Step();
    ASSERT_EQ(StateName(*d.ai), "AS_HEALING");
    d.a.Steps(5);
    ASSERT_EQ(StateName(*d.ai), "AS_HEALING") << "nothing changed yet";

    c.change(d, bystander);
    d.a.Step();

    EXPECT_EQ(StateName(*d.ai), "AS_ATTACK");
    ASSERT_EQ(d.ai->navPath.status, Status::Ready);
    // Read again after the change, because the revived bystander may have become the target, and
    // the flight is measured from whoever is the target now.
    Character* target = d.self->CurrentTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(Flat(d.ai->navPath.path.back(), Position(target)), d.a.ais.escapeDist, 0.15f)
        << "still hurt: the far ring";
}

INSTANTIATE_TEST_SUITE_P(Cases, AIHealInterrupted,
                         ::testing::Values(BreakCase{"target_range_grows",
                                                     [](Duel& d, Character*) {
                                                         // The target stands 40 units away, so a reach of 45
                                                         // covers the AI without anyone moving.
                                                         d.a.SetRange(d.target, 45.0f);
                                                     }},
                                           BreakCase{"dead_opponent_in_reach_lives_again",
                                                     [](Duel&, Character* b) { SetHp(b, 100); }},
                                           BreakCase{"target_walks_into_reach",
                                                     [](Duel& d, Character*) {
                                                         // From z = -15 to the AI at z = -40 it is 25 units,
                                                         // inside the unchanged reach of 30.
                                                         d.target->GetTransform().SetPosition({0, 0, -15});
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A lost target

TEST(AIAttack, KeepsItsLastVelocityAndPathWhileItHasNoLivingTarget) {
    // An AI that loses its target in mid-attack does not go back to AS_IDLE. It keeps its state,
    // its path and its body's last velocity, and makes no new decision until a living target turns
    // up.
    Duel d({0, 0, -10});
    d.a.ais.repathDelay = 0.5f;
    d.a.Steps(15);  // on its way, at full speed or close to it
    ASSERT_EQ(StateName(*d.ai), "AS_ATTACK");
    const Vector3 velocity = Velocity(d.self);
    // The AI has to be moving here, or an unchanged velocity further down would prove nothing.
    ASSERT_GT(velocity.Magnitude(), 1.0f);
    const float pathTime = d.ai->navPath.LastChangeTime;
    const std::vector<Vector3> corners = d.ai->navPath.path;

    SetHp(d.target, 0);  // the only opponent: no target from the next physics tick on
    d.a.Steps(50);       // well past repathDelay

    EXPECT_EQ(d.self->CurrentTarget(), nullptr);
    EXPECT_EQ(StateName(*d.ai), "AS_ATTACK");
    EXPECT_EQ(Velocity(d.self), velocity);
    EXPECT_FLOAT_EQ(d.ai->navPath.LastChangeTime, pathTime) << "no new decision";
    EXPECT_EQ(d.ai->navPath.path, corners);
}

// ---------------------------------------------------------------------------------------------
// Configuration faults fail the frame tick with a message naming the AI

struct FaultCase {
    const char* name;
    // Builds the faulty AI and returns it, so each case can choose which object carries the AI and
    // what is above it in the hierarchy.
    std::function<AI*(AIArena&, Character* fighter)> make;
    const char* message;
};

class AIConfiguration : public ::testing::TestWithParam<FaultCase> {};

// The error is raised anew on each frame tick: 2 frames give 2 errors. The first one therefore
// does not stop the AI from being ticked again, and the AI never leaves AS_IDLE.
TEST_P(AIConfiguration, FailsEachFrameTickWithAClearMessage) {
    const FaultCase& c = GetParam();
    AIArena a;
    a.Floor(0, 0, 40, 40);
    a.Bake();
    Character* fighter = a.Fighter(1, {0, 0, -5}, "Fighter");
    a.Fighter(2, {0, 0, 5}, "Other");
    a.SetOpponents();
    AI* ai = c.make(a, fighter);

    a.Steps(2);

    const std::vector<std::string> errors = a.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_EQ(StateName(*ai), "AS_IDLE");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AIConfiguration,
    ::testing::Values(FaultCase{"no_character",
                                [](AIArena&, Character* f) { return f->GetSceneObject().AddComponent<AI>(); },
                                "AI on 'Fighter': character is not set"},
                      FaultCase{"provider_without_definitions",
                                [](AIArena& a, Character* f) {
                                    // Brain is made as a child of this object, so a provider is
                                    // found and the fault lies in its missing definitions.
                                    SceneObject* holder = a.scene.world.Make("Empty");
                                    holder->AddComponent<CoreDefProvider>();
                                    AI* ai = a.scene.world.Make("Brain", holder)->AddComponent<AI>();
                                    // Set so that the check for a missing character passes and the
                                    // provider's fault is the one reported.
                                    ai->character = f;
                                    return ai;
                                },
                                "AI on 'Brain': its CoreDefProvider has no coreDef"},
                      FaultCase{"outside_any_provider",
                                [](AIArena& a, Character* f) {
                                    // Made without a parent, so there is no CoreDefProvider above
                                    // it to be found.
                                    AI* ai = a.scene.world.Make("Brain")->AddComponent<AI>();
                                    ai->character = f;
                                    return ai;
                                },
                                "Object Brain is a CoreBehaviour but not a child of a CoreDefProvider"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AITesting
