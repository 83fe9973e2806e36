/*
 * Moves the rig a little toward the followed character on each late tick. LateUpdate passes the
 * rig's position and posVelocity through SmoothDamp, which updates both for the next frame. As
 * ChangeTarget leaves the velocity alone, the motion carries on without a jerk when the target
 * changes.
 */
#include "game/characters/CamController.h"

#include <algorithm>

#include "game/characters/Character.h"
#include "platform/scene/Time.h"

void CamController::Setup(Character* newTarget) {
    followTarget = newTarget;
    if (newTarget) GetTransform().SetPosition(newTarget->GetTransform().Position());
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("Reset");
}

void CamController::ChangeTarget(Character* newTarget) { followTarget = newTarget; }

void CamController::Go() {
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("Go");
}

Engine::Vector3 CamController::SmoothDamp(Engine::Vector3 current, Engine::Vector3 target,
                                          Engine::Vector3& velocity, float smoothTime, float deltaTime) {
    using Engine::Vector3;
    const float s = std::max(0.0001f, smoothTime);
    // The floor on s keeps this division finite. A smoothTime of 0.2 gives omega 10, and a 0.02 s
    // step then gives x = 0.2 and a decay of about 0.819.
    const float omega = 2.0f / s;
    const float x = omega * deltaTime;
    // A cubic fit of exp(-x), accurate and cheap over the steps a frame takes.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    // Must come before output but after temp, which needs the old velocity.
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Positive when output lies on the far side of the target as seen from current.
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3::Zero();
    }
    return output;
}

void CamController::LateUpdate() {
    const Character* target = followTarget.Get();
    if (!target) return;
    Engine::Transform& rig = GetTransform();
    rig.SetPosition(SmoothDamp(rig.Position(), target->GetTransform().Position(), posVelocity, smoothTime,
                               Engine::Time::DeltaTime()));
}
