#pragma once
// NavMeshData: one built navigation mesh (a single Detour tile) and the query object that
// searches it. Made by NavMeshBuilder, kept by its surface and shared with the navigation
// service while registered.

#include <memory>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshAgentType.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

class NavMeshData {
public:
    /// Takes ownership of a Detour mesh initialised with its tile (freed even if this throws) and
    /// makes its query object. Throws std::runtime_error when the query cannot be set up.
    NavMeshData(dtNavMesh* mesh, const NavMeshAgentType& agent, Vector3 boundsMin, Vector3 boundsMax,
                int polygonCount);
    /// Frees the query object and the mesh with its tile.
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// The Detour mesh.
    const dtNavMesh& Mesh() const { return *mesh_; }
    /// The query object bound to this mesh. Queries are not thread-safe: one caller at a time.
    dtNavMeshQuery& Query() const { return *query_; }
    /// The agent the mesh was built for.
    const NavMeshAgentType& AgentType() const { return agent_; }
    /// World bounds of the mesh.
    Vector3 BoundsMin() const { return boundsMin_; }
    Vector3 BoundsMax() const { return boundsMax_; }
    /// Number of polygons (at least 1).
    int PolygonCount() const { return polygonCount_; }

    /// Search nodes of the query object: bounds the area one path search may cover [<= 65535].
    static constexpr int kMaxSearchNodes = 2048;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    NavMeshAgentType agent_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    int polygonCount_ = 0;
};

}  // namespace Engine
