#pragma once
// PlanePose: a placement on the ground plane as the physics world holds it: world x, world z and
// a turn in Box2D's convention (radians, counter-clockwise from +x toward +z, so minus the yaw).

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Engine {

class Transform;

struct PlanePose {
    float x = 0.0f;
    float z = 0.0f;
    float angle = 0.0f;

    /// Exact comparison: poses are compared to notice moves, never to tolerate them.
    friend bool operator==(const PlanePose&, const PlanePose&) = default;

    /// The transform's world position and turn about y.
    static PlanePose Of(const Transform& transform);
    /// Turn about y of a rotation, in degrees (the heading of its forward axis on the plane).
    static float YawDegrees(Quaternion rotation);
};

}  // namespace Engine
