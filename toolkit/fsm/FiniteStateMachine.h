#pragma once
// A state machine without a transition table: the owner (usually from a state callback) calls
// SetState, and Update runs the current state and its timed transition. Durations are measured
// in game time, so the time scale stretches or freezes them.
//
// The machine only points at its states; the owner creates each one once and keeps it alive for
// as long as the machine may reach it. A SetState called from an entry or leave callback nests
// inside the switch that is running, with no guard: the effects come out in the plain order of
// the steps (leave the old state, restart the clock, make the new one current, enter it).

#include <concepts>

#include "platform/scene/Time.h"
#include "toolkit/fsm/StateBase.h"

namespace Vantu::Toolkit::FSM {

template <class StateType>
requires std::derived_from<StateType, StateBase<StateType>>
class FiniteStateMachine {
public:
    /// Switches to state: leaves the current one (if any), restarts the clock, makes state
    /// current, then enters it. Setting the current state again leaves and re-enters it. A null
    /// state changes nothing.
    void SetState(StateType* state) {
        if (state == nullptr) return;
        if (currentState_ != nullptr) currentState_->Leave();
        currentStateStartTime_ = Engine::Time::GameTime();
        currentState_ = state;
        currentState_->Enter();
    }

    /// One step, called by the owner once per frame tick: updates the current state, then takes
    /// the timed transition of whichever state is current after that if it is due. Nothing
    /// happens before the first SetState.
    void Update() {
        if (currentState_ == nullptr) return;
        currentState_->Update();
        // The update callback may have switched: the state examined is the one current now.
        StateType* const state = currentState_;
        if (state->NextState() != nullptr && GetCurrentStateDuration() >= state->MaxDuration())
            SetState(state->NextState());
    }

    /// Seconds of game time since the current state was entered.
    float GetCurrentStateDuration() const { return Engine::Time::GameTime() - currentStateStartTime_; }

    /// The current state, or null before the first SetState.
    StateType* CurrentState() const { return currentState_; }

private:
    StateType* currentState_ = nullptr;
    float currentStateStartTime_ = 0.0f;
};

}  // namespace Vantu::Toolkit::FSM
