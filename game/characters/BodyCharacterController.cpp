#include "game/characters/BodyCharacterController.h"

using Engine::CollisionDetectionMode;
using Engine::Vector3;

bool BodyCharacterController::IsMoving() const {
    const Engine::Rigidbody* rb = body.Get();
    return IsEnabled() && rb && rb->Velocity().SqrMagnitude() > kMovingSqrSpeed;
}

void BodyCharacterController::SetActive(bool active) {
    SetEnabled(active);
    Engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    // The order matters to the physics engine: a body is made dynamic before it is swept
    // against moving bodies, and stops being swept before it turns kinematic.
    if (active) {
        rb->SetKinematic(false);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    } else {
        rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        rb->SetKinematic(true);
    }
}

void BodyCharacterController::FixedUpdate() {
    Engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    if (requestVelocity_.SqrMagnitude() >= 1e-10f)
        rb->AddVelocityChange(requestVelocity_ - rb->Velocity());  // mass-independent: exactly the request
    else
        rb->SetVelocity(Vector3::Zero());
    // The transform, not the body: a placement made since the last physics step (a spawn) is
    // only pushed to the body at the next step, and must not be undone here.
    const Vector3 position = rb->GetTransform().Position();
    if (position.y != 0.0f) rb->MovePosition({position.x, 0.0f, position.z});
}
