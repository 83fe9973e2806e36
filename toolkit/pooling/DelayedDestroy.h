#pragma once
// DelayedDestroy: hands its object back (to its pool, or destroys it) after a delay; re-armed
// each time the object is handed out again.

#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Vantu::Toolkit {

class DelayedDestroy : public Engine::Behaviour, public PooledObjectListener {
public:
    float delay = 0.0f;
    /// Count real time instead of game time.
    bool unscaledTime = false;
    float remainingDelay = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("delay", &DelayedDestroy::delay, Engine::Limits{0, 600});
        v("unscaledTime", &DelayedDestroy::unscaledTime);
    }

    void OnRelease() override {}
    void OnReset() override { remainingDelay = delay; }

protected:
    void Start() override { remainingDelay = delay; }
    void Update() override;
};

}  // namespace Vantu::Toolkit
