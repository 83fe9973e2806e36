#pragma once
// AIStateType: a state of the AI's decision machine, named AI::AIStateType where it is used. It
// adds nothing to the generic state: each of the AI's four states carries only an update action.

#include "toolkit/fsm/StateBase.h"

/// One state of the AI's machine (update action only; no entry, leave or timed transition).
class AIStateType : public Vantu::Toolkit::FSM::StateBase<AIStateType> {};
