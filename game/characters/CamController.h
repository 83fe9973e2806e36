#pragma once
// CamController: the camera rig that follows one character, normally the human player's. Each
// late frame tick (after every frame tick, so the characters have moved) the rig's position
// glides toward the followed character's by critically damped spring smoothing; the camera hangs
// under the rig at its editor offset. The round controller sets the rig up on the player's new
// character, starts its intro when the round starts, and changes the target when the followed
// character dies or the player is revived.

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"

class Character;

class CamController : public Engine::Behaviour {
public:
    /// Smoothing time of the follow, in seconds (0.0001 is used for anything smaller).
    float smoothTime = 0.2f;
    /// Rig animator with the triggers "Reset" and "Go"; optional (no intro without it).
    Engine::Ref<Engine::Animator> anim;

    template <class V>
    static void Fields(V& v) {
        v("smoothTime", &CamController::smoothTime, Engine::Limits{0, 60});
        v("anim", &CamController::anim);
    }

    /// The followed character, or none (then the rig stays where it is).
    Engine::Ref<Character> followTarget;
    /// The smoothing's current velocity, carried from frame to frame and across target changes.
    Engine::Vector3 posVelocity;

    /// Follows newTarget from now on and puts the rig exactly on it (no glide); triggers "Reset".
    /// posVelocity is kept.
    void Setup(Character* newTarget);
    /// Triggers the intro ("Go").
    void Go();
    /// Follows newTarget from now on, gliding to it from where the rig is.
    void ChangeTarget(Character* newTarget);

    /// One step of critically damped spring smoothing from current toward target over deltaTime
    /// seconds, with no speed limit; velocity is the carried state. A step that would pass the
    /// target stops on it with zero velocity.
    static Engine::Vector3 SmoothDamp(Engine::Vector3 current, Engine::Vector3 target,
                                      Engine::Vector3& velocity, float smoothTime, float deltaTime);

protected:
    void LateUpdate() override;
};
