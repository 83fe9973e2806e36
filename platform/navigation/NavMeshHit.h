#pragma once
// NavMeshHit: the answer of a nearest-point query on the navigation meshes.

#include "platform/core/Vector3.h"

namespace Engine {

/// Where a query met a navigation mesh; meaningful only while hit is true.
struct NavMeshHit {
    Vector3 position;       ///< the point on the mesh
    float distance = 0.0f;  ///< from the query point to position [world units]
    int mask = 0;           ///< area mask bit of the polygon found (1 << area)
    bool hit = false;       ///< true when a point was found
};

}  // namespace Engine
