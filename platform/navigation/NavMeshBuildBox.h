#pragma once
// One solid box of navigation input, in world space: what a box collider contributes to a build.

#include "platform/core/Vector3.h"

namespace Engine {

/// A solid box standing upright, turned about the world y axis.
struct NavMeshBuildBox {
    Vector3 center;           ///< world centre
    Vector3 size;             ///< full extents along the box's own axes [each >= 0, world units]
    float yawDegrees = 0.0f;  ///< turn about +y; positive turns +z toward +x
};

}  // namespace Engine
