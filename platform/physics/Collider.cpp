/*
 * Joins a collider to its runtime's physics world while enabled and takes it out on disable or
 * destruction; without a runtime it joins none.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Runtime.h"

namespace Engine {

// RemoveCollider clears world_, so a collider that was already disabled is not removed twice.
Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    if (Runtime* runtime = GetSceneObject().GetRuntime())
        runtime->GetService<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace Engine
