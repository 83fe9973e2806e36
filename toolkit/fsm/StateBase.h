#pragma once
// A state of FiniteStateMachine: up to three callbacks and an optional timed transition.
// Concrete state types derive from StateBase of themselves, so NextState has the concrete type.

#include <functional>

namespace Vantu::Toolkit::FSM {

template <class T>
class StateBase {
public:
    using Action = std::function<void()>;

    /// Run when the state is entered, if set.
    Action startAction;
    /// Run on each update of the machine while the state is current, if set.
    Action updateAction;
    /// Run when the state is left, if set.
    Action leaveAction;

    /// Once the state has lasted duration seconds of game time, the machine's Update switches to
    /// nextState; a null nextState turns the transition off.
    void SetAutoTransition(T* nextState, float duration) {
        maxDuration_ = duration;
        nextState_ = nextState;
    }

    /// Runs startAction if it is set.
    void Enter() {
        if (startAction) startAction();
    }
    /// Runs updateAction if it is set.
    void Update() {
        if (updateAction) updateAction();
    }
    /// Runs leaveAction if it is set.
    void Leave() {
        if (leaveAction) leaveAction();
    }

    /// Time limit of the timed transition, in seconds of game time (0 until set).
    float MaxDuration() const { return maxDuration_; }
    /// Target of the timed transition, or null when there is none.
    T* NextState() const { return nextState_; }

protected:
    // Only the concrete type makes states; a bare StateBase<T> is never a state of its own.
    StateBase() = default;
    ~StateBase() = default;
    StateBase(const StateBase&) = default;
    StateBase& operator=(const StateBase&) = default;

private:
    float maxDuration_ = 0.0f;
    T* nextState_ = nullptr;
};

}  // namespace Vantu::Toolkit::FSM
