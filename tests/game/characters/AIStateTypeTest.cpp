// The AI's states are of the type it names itself: AI::AIStateType, a state of itself that adds
// nothing to the generic state.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/characters/AI.h"
#include "support/TestWorld.h"
#include "toolkit/fsm/StateBase.h"

namespace {

static_assert(std::is_base_of_v<Vantu::Toolkit::FSM::StateBase<AI::AIStateType>, AI::AIStateType>);
static_assert(std::is_same_v<decltype(AI::AS_IDLE), AI::AIStateType>);
static_assert(
    std::is_same_v<decltype(AI::AIStateMachine), Vantu::Toolkit::FSM::FiniteStateMachine<AI::AIStateType>>);

TEST(AIStateType, ANewAIStandsInItsIdleStateWithOnlyUpdateActions) {
    Engine::Testing::TestWorld world;
    AI* ai = world.Make("ai")->AddComponent<AI>();
    const AI::AIStateType* current = ai->AIStateMachine.CurrentState();
    EXPECT_EQ(current, &ai->AS_IDLE);
    for (const AI::AIStateType* state : {&ai->AS_IDLE, &ai->AS_ATTACK, &ai->AS_ESCAPE, &ai->AS_HEALING}) {
        EXPECT_TRUE(state->updateAction);
        EXPECT_FALSE(state->startAction);
        EXPECT_FALSE(state->leaveAction);
        EXPECT_EQ(state->NextState(), nullptr);
    }
}

}  // namespace
