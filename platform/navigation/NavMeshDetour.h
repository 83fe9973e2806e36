#pragma once
// The Detour side of a navigation mesh. Private to the navigation area: only its .cpp files
// include this header (scripts/check-layers holds them to it).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/navigation/NavMeshData.h"

namespace Engine {

struct NavMeshData::Detour {
    /// Takes ownership of a Detour mesh initialised with its tile (freed even if this throws) and
    /// makes its query object. Throws std::invalid_argument for no mesh, std::runtime_error when
    /// the query cannot be set up.
    explicit Detour(dtNavMesh* mesh);

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
};

}  // namespace Engine
