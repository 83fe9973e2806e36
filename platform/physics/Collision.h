#pragma once
// Collision: what OnCollisionEnter receives when two solid colliders begin touching.

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;

/// One begun contact seen from one side. Refs, because a hook may destroy either object.
struct Collision {
    /// The other side's collider.
    Ref<Collider> collider;
    /// The other side's rigid body; empty when the other collider is static.
    Ref<Rigidbody> rigidbody;
    /// Where the shapes touch, on the plane, at the height of the receiving collider's object.
    Vector3 point;
    /// Unit direction on the plane from the other collider toward this one.
    Vector3 normal;
    /// Velocity of this side minus velocity of the other side at the contact, as it began.
    Vector3 relativeVelocity;
};

}  // namespace Engine
