#pragma once

#include <functional>

#include "game/characters/IInputsListener.h"
#include "toolkit/fsm/StateBase.h"

/// A state of the round; it may name who receives touch input while it is current.
class GameStateType : public Vantu::Toolkit::FSM::StateBase<GameStateType> {
public:
    /// Asked for the receiver of touch input while this state is current; empty: nobody.
    std::function<IInputsListener*()> getInputsListenerFunc;
};
