#pragma once
// Behaviour: a component with an enabled flag, a Start hook, the three ticks and routines.
//
// - Start runs once, before the behaviour's first frame or physics tick, only while it is
//   enabled and its object is active; behaviours enabled during a frame start at the next one.
// - Update (frame tick), FixedUpdate (physics tick) and LateUpdate (late frame tick) run only
//   while enabled and active, in the order the behaviours were enabled.
// - A behaviour that does not override a tick is dropped from that tick's list the first time
//   the tick reaches it, so idle behaviours cost nothing per frame. Never call the base ticks.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Engine {

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }

    /// The own enabled flag.
    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    /// Sets the flag; runs OnEnable or OnDisable when the object is active and awake.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;
    /// True once Start has run.
    [[nodiscard]] bool IsStarted() const { return started_; }

    /// Starts a routine on this behaviour; it runs at once up to its first wait. Logs an error
    /// and returns an empty handle when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this behaviour (no effect when it already ended).
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this behaviour.
    void StopAllRoutines();
    /// Number of routines of this behaviour that have not ended.
    int RunningRoutineCount() const { return routineCount_; }

protected:
    virtual void Start() {}
    virtual void Update() { tickUnused_[0] = true; }
    virtual void FixedUpdate() { tickUnused_[1] = true; }
    virtual void LateUpdate() { tickUnused_[2] = true; }

    bool EnabledFlag() const override { return enabled_; }

private:
    friend class Runtime;

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    bool tickUnused_[3] = {false, false, false};
    int tickSlot_[3] = {-1, -1, -1};
    int routineCount_ = 0;
};

}  // namespace Engine

namespace Engine {
inline Behaviour* Component::AsBehaviour() { return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr; }
inline const Behaviour* Component::AsBehaviour() const {
    return isBehaviour_ ? static_cast<const Behaviour*>(this) : nullptr;
}
}  // namespace Engine
