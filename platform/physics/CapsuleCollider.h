#pragma once
// CapsuleCollider: an upright capsule; on the ground plane a circle of radius (times the largest
// horizontal scale). Height and direction are kept for tools and navigation.

#include "platform/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    /// Centre in the object's local space.
    Vector3 center = Vector3::Zero();
    /// Radius before scaling.
    float radius = 0.5f;
    /// Total height along direction, caps included.
    float height = 2.0f;
    /// Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction = 1;

    /// Always ColliderShape::Capsule.
    ColliderShape Shape() const override { return ColliderShape::Capsule; }

    /// The editable settings, listed once for loading, copying and dumps.
    template <class V>
    static void Fields(V& v) {
        Collider::Fields(v);
        v("center", &CapsuleCollider::center);
        v("radius", &CapsuleCollider::radius);
        v("height", &CapsuleCollider::height);
        v("direction", &CapsuleCollider::direction);
    }
};

}  // namespace Engine
