#pragma once
// NavMeshData: one built navigation mesh (a single Detour tile) and the query object that
// searches it. Made by NavMeshBuilder, kept by its surface and shared with the navigation
// service while registered. The Detour objects sit behind Native(), whose type only the
// navigation area's own sources see (NavMeshDetour.h), so no header outside the area needs
// Detour's.

#include <memory>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshAgentType.h"

namespace Engine {

class NavMeshData {
public:
    /// The Detour mesh and its query object; defined in NavMeshDetour.h.
    struct Detour;

    /// Takes the Detour side of a mesh built for agent. Throws std::invalid_argument when it is
    /// empty.
    NavMeshData(std::unique_ptr<Detour> detour, const NavMeshAgentType& agent, Vector3 boundsMin,
                Vector3 boundsMax, int polygonCount);
    /// Frees the query object and the mesh with its tile.
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// The Detour mesh and query object, for the navigation area's sources. Queries are not
    /// thread-safe: one caller at a time.
    Detour& Native() const;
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
    std::unique_ptr<Detour> detour_;
    NavMeshAgentType agent_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    int polygonCount_ = 0;
};

}  // namespace Engine
