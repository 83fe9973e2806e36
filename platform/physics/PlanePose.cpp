#include "platform/physics/PlanePose.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/scene/Transform.h"

namespace Engine {

float PlanePose::YawDegrees(Quaternion rotation) {
    Vector3 forward = rotation * Vector3::Forward();
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f)
        return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    // Forward points straight up or down: the right axis still lies on the plane.
    Vector3 right = rotation * Vector3::Right();
    return std::atan2(-right.z, right.x) * Mathf::Rad2Deg;
}

PlanePose PlanePose::Of(const Transform& transform) {
    Vector3 position = transform.Position();
    // A positive yaw turns +z toward +x; Box2D's positive angle turns +x toward +y (our +z).
    return {position.x, position.z, -YawDegrees(transform.Rotation()) * Mathf::Deg2Rad};
}

}  // namespace Engine
