/*
 * Passes calls on to the physics world while the component has a body there, and otherwise works
 * on the stored velocity or the transform. Box2D's second axis is world z, so its y is read back
 * as z. OnEnable joins the world if the object has a runtime; OnDisable and the destructor leave
 * it.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (Runtime* runtime = GetSceneObject().GetRuntime()) runtime->GetService<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, 0.0f, v.y};
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (isKinematic) return;
    driven_ = true;
    if (body_)
        world_->SetBodyVelocity(*this, velocity);
    else
        velocity_ = {velocity.x, 0.0f, velocity.z};
}

void Rigidbody::AddVelocityChange(Vector3 change) {
    // Does nothing on a kinematic body, because SetVelocity returns early. Otherwise (1, 0, 2)
    // changed by (3, 5, 0) becomes (4, 0, 2).
    SetVelocity(Velocity() + Vector3(change.x, 0.0f, change.z));
}

void Rigidbody::MovePosition(Vector3 position) {
    if (body_)
        world_->MoveBody(*this, position);
    else
        GetTransform().SetPosition(position);
}

Vector3 Rigidbody::Position() const {
    if (!body_) return GetTransform().Position();
    b2Vec2 p = body_->GetPosition();
    // While a move is queued, x and z are still the body's current ones but y is already the
    // target's.
    return {p.x, moveQueued_ ? moveTarget_.y : GetTransform().Position().y, p.y};
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (kinematic) velocity_ = Vector3::Zero();
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode = mode;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody::SetCollidesWithBodies(bool collides) {
    collidesWithBodies = collides;
    if (world_) world_->ApplySettings(*this);
}

}  // namespace Engine
