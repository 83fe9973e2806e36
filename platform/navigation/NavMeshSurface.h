#pragma once
// NavMeshSurface: builds a navigation mesh from the box colliders under its object (or the whole
// scene) and registers it with the runtime's NavMeshService while enabled.

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshBuildBox.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class NavMeshService;

/// Which objects a surface collects colliders from.
enum class CollectObjects {
    All,       ///< every active object of the scene
    Children,  ///< the surface's object and its active descendants
};

/// Which geometry a surface builds from.
enum class NavMeshCollectGeometry {
    RenderMeshes,      ///< not a build source in this engine: falls back to physics colliders
    PhysicsColliders,  ///< enabled, non-trigger box colliders
};

class NavMeshSurface : public Behaviour {
public:
    /// Where colliders are collected from.
    CollectObjects collectObjects = CollectObjects::All;
    /// The agent type to build for (an agentTypeID of the settings).
    int agentTypeID = 0;
    /// Which geometry to build from.
    NavMeshCollectGeometry useGeometry = NavMeshCollectGeometry::PhysicsColliders;
    /// Settings to find the agent type in; when empty, the navigation service's settings.
    Ref<NavMeshSettings> settings;

    template <class V>
    static void Fields(V& v) {
        v("collectObjects", &NavMeshSurface::collectObjects);
        v("agentTypeID", &NavMeshSurface::agentTypeID);
        v("useGeometry", &NavMeshSurface::useGeometry);
        v("settings", &NavMeshSurface::settings);
    }

    /// Builds the mesh now from the current colliders and replaces the previous one; while
    /// enabled the new mesh is registered at once. Without geometry, or when nothing is
    /// walkable, logs a warning and keeps no mesh. Throws std::invalid_argument for an agent
    /// type that is not in the settings or has out-of-range values.
    void BuildNavMesh();
    /// Drops the built mesh (unregistering it).
    void RemoveData();

    /// The built mesh, or nullptr.
    const NavMeshData* GetNavMeshData() const { return data_.get(); }
    /// True while the built mesh is registered with the navigation service.
    [[nodiscard]] bool IsRegistered() const { return handle_ != 0; }

    /// The world boxes a build would use now (what BuildNavMesh collects).
    std::vector<NavMeshBuildBox> CollectBoxes() const;

    /// Warning when a build finds no colliders.
    static constexpr const char* kNoGeometryWarning =
        "NavMeshSurface: no box colliders to build the navigation mesh from";
    /// Warning when the colliders leave no walkable floor for the agent.
    static constexpr const char* kNoWalkableAreaWarning =
        "NavMeshSurface: the colliders leave no walkable area for the agent";
    /// Information when render meshes are asked for.
    static constexpr const char* kRenderMeshesFallback =
        "NavMeshSurface: render meshes are not a build source; building from physics colliders";

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const NavMeshAgentType& ResolveAgentType() const;
    void Register();
    void Unregister();

    std::shared_ptr<NavMeshData> data_;
    NavMeshService* service_ = nullptr;  // where data_ is registered; services outlive the scene
    int handle_ = 0;
};

}  // namespace Engine
