#pragma once
// NavMeshService: the navigation meshes registered in one runtime, the queries over them, and
// the run's cache of built meshes. Reached through runtime.GetService<NavMeshService>(); the
// game asks through the NavMesh facade. Queries reuse one set of fixed buffers and each mesh's
// own Detour query object, so they allocate nothing (a path's corner list grows once, on its
// first use).

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Runtime.h"

namespace Engine {

class NavMeshService final : public RuntimeSystem {
public:
    /// Polygons one path may cross; longer paths end early, as partial [Detour path buffer].
    static constexpr int kMaxPathPolygons = 256;
    /// Corners one path may have; longer paths are cut, as partial.
    static constexpr int kMaxCorners = 256;

    /// No meshes; the built-in settings until SetSettings.
    NavMeshService();
    /// Drops its share of every registered mesh.
    ~NavMeshService() override;

    /// Registers a mesh for queries; returns its handle (> 0). Throws std::invalid_argument for
    /// an empty pointer.
    int AddNavMesh(std::shared_ptr<NavMeshData> data);
    /// Unregisters the mesh with this handle; unknown handles are ignored.
    void RemoveNavMesh(int handle);
    /// Number of registered meshes.
    int NavMeshCount() const { return static_cast<int>(meshes_.size()); }
    /// The registered mesh with this handle, or nullptr.
    [[nodiscard]] const NavMeshData* FindNavMesh(int handle) const;

    /// The nearest point of any registered mesh within maxDistance of point (straight-line
    /// distance) over polygons whose area is in areaMask. False, with hit.hit false, when no
    /// mesh point is that close.
    [[nodiscard]] bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask);
    /// A path from source to target over areas in areaMask on the mesh under source. Corners
    /// start with source snapped onto the mesh. True for a complete or partial path; false with
    /// no corners and PathInvalid when source is not on any mesh. A point counts as on a mesh
    /// within twice the agent radius across and one agent height up or down.
    [[nodiscard]] bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    /// NavMeshBuilder::Build, but a mesh this service built from exactly the same boxes and agent
    /// is handed out again instead of being rebuilt: an arena copied from the same template at
    /// every warm-up bakes once per run. Meshes are immutable once built, so sharing one within
    /// the run is safe; each runtime has its own service, so runs share none. The cache keeps at
    /// most kSharedMeshes and starts afresh when full.
    NavMeshBuildResult BuildShared(std::span<const NavMeshBuildBox> boxes, const NavMeshAgentType& agent);
    static constexpr size_t kSharedMeshes = 64;
    /// Meshes the cache holds now.
    size_t SharedMeshCount() const { return shared_.size(); }

    /// Settings surfaces use when they name none; the built-in default while unset or gone.
    const NavMeshSettings& Settings() const;
    /// Makes settings the ones surfaces fall back to (an empty Ref restores the built-in ones).
    void SetSettings(Ref<NavMeshSettings> settings) { settings_ = settings; }

private:
    struct Entry {
        int handle = 0;
        std::shared_ptr<NavMeshData> data;
    };
    struct Buffers;

    std::vector<Entry> meshes_;
    int nextHandle_ = 1;
    Ref<NavMeshSettings> settings_;
    std::unique_ptr<Buffers> buffers_;
    // Built meshes by the exact bytes of their input (agent and boxes).
    std::unordered_map<std::string, std::shared_ptr<NavMeshData>> shared_;
};

}  // namespace Engine
