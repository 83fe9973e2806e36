/*
 * Pairs a Detour mesh with a query object initialised on it, rejecting null input at construction
 * so Native() can dereference without a check.
 */
#include "platform/navigation/NavMeshData.h"

#include <stdexcept>

#include "platform/navigation/NavMeshDetour.h"

namespace Engine {

NavMeshData::Detour::Detour(dtNavMesh* detourMesh) : mesh(detourMesh), query(dtAllocNavMeshQuery()) {
    if (!mesh) throw std::invalid_argument("NavMeshData: no Detour mesh given");
    // The query keeps a raw pointer to the mesh; members are destroyed in reverse order, so mesh
    // must stay declared before query.
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes)))
        throw std::runtime_error("NavMeshData: the Detour query object could not be set up");
}

NavMeshData::NavMeshData(std::unique_ptr<Detour> detour, const NavMeshAgentType& agent, Vector3 boundsMin,
                         Vector3 boundsMax, int polygonCount)
    : detour_(std::move(detour)),
      agent_(agent),
      boundsMin_(boundsMin),
      boundsMax_(boundsMax),
      polygonCount_(polygonCount) {
    if (!detour_) throw std::invalid_argument("NavMeshData: no Detour mesh given");
}

// Defaulted here because unique_ptr needs the complete Detour type to delete it.
NavMeshData::~NavMeshData() = default;

NavMeshData::Detour& NavMeshData::Native() const { return *detour_; }

}  // namespace Engine
