#include "platform/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <stdexcept>

namespace Engine {

void NavMeshData::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshAgentType& agent, Vector3 boundsMin, Vector3 boundsMax,
                         int polygonCount)
    : mesh_(mesh),
      query_(dtAllocNavMeshQuery()),
      agent_(agent),
      boundsMin_(boundsMin),
      boundsMax_(boundsMax),
      polygonCount_(polygonCount) {
    if (!mesh_) throw std::invalid_argument("NavMeshData: no Detour mesh given");
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxSearchNodes)))
        throw std::runtime_error("NavMeshData: the Detour query object could not be set up");
}

NavMeshData::~NavMeshData() = default;

}  // namespace Engine
