#pragma once
// RaycastHit: the nearest collider a ray on the ground plane met.

#include "platform/core/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;

/// Result of PhysicsWorld::Raycast; valid until the hit collider is disabled or destroyed.
struct RaycastHit {
    /// The collider hit, or nullptr when nothing was hit.
    Collider* collider = nullptr;
    /// Its rigid body, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// Hit point on the plane, at the height of the ray's origin.
    Vector3 point;
    /// Unit surface normal on the plane at the hit point.
    Vector3 normal;
    /// Distance from the origin to the hit point along the ray.
    float distance = 0.0f;
};

}  // namespace Engine
