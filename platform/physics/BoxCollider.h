#pragma once
// BoxCollider: a rectangle on the ground plane, size x by z around center (local to the object).
// The object's world position, rotation about y and scale place it in the world.

#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    /// Centre of the box in the object's local space.
    Vector3 center = Vector3::Zero();
    /// Extent of the box in local space; only x and z shape it on the plane.
    Vector3 size = Vector3::One();

    /// Always ColliderShape::Box.
    ColliderShape Shape() const override { return ColliderShape::Box; }

    /// The editable settings, listed once for loading, copying and dumps.
    template <class V>
    static void Fields(V& v) {
        Collider::Fields(v);
        v("center", &BoxCollider::center);
        v("size", &BoxCollider::size);
    }
};

}  // namespace Engine
