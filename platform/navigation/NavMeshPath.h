#pragma once
// NavMeshPath: a path over the navigation mesh as the corners to walk through.

#include <vector>

#include "platform/core/Vector3.h"

namespace Engine {

/// How far a computed path gets.
enum class NavMeshPathStatus {
    PathComplete,  ///< the corners reach the requested end
    PathPartial,   ///< the end cannot be reached; the corners end as close to it as the mesh allows
    PathInvalid,   ///< no path: no corners (for example the start is off the mesh)
};

/// Corners of a path, the start point (snapped onto the mesh) first. Reuse one NavMeshPath for
/// repeated queries: the corners keep their storage.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    /// Empties the corners (keeping their storage) and marks the path invalid.
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace Engine
