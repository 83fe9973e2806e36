#pragma once
// SphereCollider: on the ground plane a circle of radius (times the largest horizontal scale).

#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    /// Centre in the object's local space.
    Vector3 center = Vector3::Zero();
    /// Radius before scaling.
    float radius = 0.5f;

    /// Always ColliderShape::Sphere.
    ColliderShape Shape() const override { return ColliderShape::Sphere; }

    /// The editable settings, listed once for loading, copying and dumps.
    template <class V>
    static void Fields(V& v) {
        Collider::Fields(v);
        v("center", &SphereCollider::center);
        v("radius", &SphereCollider::radius);
    }
};

}  // namespace Engine
