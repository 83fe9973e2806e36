#pragma once
// NavMeshBuilder: turns solid boxes into a navigation mesh. The boxes become triangles (top
// faces are floor, sides are walls), Recast voxelises them, carves the walkable area by the
// agent radius and builds the polygon mesh, and Detour makes the searchable mesh from it.

#include <memory>
#include <span>
#include <vector>

#include "platform/navigation/NavMeshAgentType.h"
#include "platform/navigation/NavMeshBuildBox.h"
#include "platform/navigation/NavMeshData.h"

namespace Engine {

/// How a build ended.
enum class NavMeshBuildStatus {
    Built,           ///< a mesh with at least one polygon
    NoGeometry,      ///< no box with a footprint was given
    NoWalkableArea,  ///< the boxes leave no floor wide and tall enough for the agent
};

/// What a build gives: a mesh exactly when status is Built.
struct NavMeshBuildResult {
    NavMeshBuildStatus status = NavMeshBuildStatus::NoGeometry;
    std::shared_ptr<NavMeshData> data;
};

/// Triangle soup in Recast's layout: xyz per vertex, three vertex indices per triangle.
struct NavMeshTriangles {
    std::vector<float> vertices;
    std::vector<int> indices;
};

class NavMeshBuilder {
public:
    /// Cells across the agent radius: the carve is done in whole cells, so the cell size is
    /// radius / kCellsPerRadius and the carve is the radius plus at most one cell.
    static constexpr int kCellsPerRadius = 3;
    /// Height of one voxel [world units]; fine enough for the 0.4 climb (4 cells).
    static constexpr float kCellHeight = 0.1f;
    /// Widest grid one tile may have along x or z [cells]: about 340 units for the default agent.
    static constexpr int kMaxGridCells = 2048;

    /// Builds a mesh for agent from boxes. Throws std::invalid_argument for an agent with an
    /// out-of-range setting, std::runtime_error when the area is too large for one tile or
    /// Recast or Detour fail.
    static NavMeshBuildResult Build(std::span<const NavMeshBuildBox> boxes, const NavMeshAgentType& agent);
    /// Appends the 8 corners and 12 triangles of box; every face is wound so its normal points
    /// out of the box (Recast reads the top faces as floor by that normal).
    static void AppendBox(const NavMeshBuildBox& box, NavMeshTriangles& out);

    /// Throws std::invalid_argument naming the first out-of-range setting of agent.
    static void Validate(const NavMeshAgentType& agent);
};

}  // namespace Engine
