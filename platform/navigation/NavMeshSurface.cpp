/*
 * Turns box colliders into a navigation mesh for one agent type and keeps that mesh registered
 * with the runtime's service while the surface is enabled. A build resolves the agent, collects
 * world boxes, builds or reuses a mesh, and only then replaces the old one. data_ holds the mesh,
 * while handle_ and service_ record where it is registered, with handle 0 meaning nowhere.
 * Enabling and disabling change only the registration, so a surface can be switched back on
 * without a new build.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PlanePose.h"
#include "platform/scene/Runtime.h"

namespace Engine {
namespace {

NavMeshBuildBox WorldBox(const BoxCollider& collider) {
    const Transform& t = collider.GetTransform();
    const Vector3 scale = t.LossyScale();
    // Placed as the physics world places it: only the turn about y counts, so a tilted object
    // still stands upright on the ground plane.
    const float yaw = PlanePose::YawDegrees(t.Rotation());
    const Quaternion turn = Quaternion::AngleAxis(yaw, Vector3::Up());
    // The centre offset is scaled first and then turned, while the size is only scaled and the yaw
    // goes beside it: size (3, 1, 4) at scale (2, 1, 1) gives (6, 1, 4).
    return {t.Position() + turn * Vector3::Scale(scale, collider.center),
            Vector3::Scale(scale, collider.size), yaw};
}

void CollectFrom(const SceneObject& root, std::vector<NavMeshBuildBox>& out) {
    for (const BoxCollider* collider : root.GetComponentsInChildren<BoxCollider>())
        if (collider->IsEnabled() && !collider->isTrigger) out.push_back(WorldBox(*collider));
}

}  // namespace

std::vector<NavMeshBuildBox> NavMeshSurface::CollectBoxes() const {
    std::vector<NavMeshBuildBox> boxes;
    const SceneObject& self = GetSceneObject();
    if (collectObjects == CollectObjects::All && self.GetRuntime()) {
        for (const SceneObject* root : self.GetRuntime()->Roots()) CollectFrom(*root, boxes);
    } else {
        // All without a runtime has no root list to walk, so it ends here too and takes the
        // surface's own tree.
        CollectFrom(self, boxes);
    }
    return boxes;
}

const NavMeshAgentType& NavMeshSurface::ResolveAgentType() const {
    const NavMeshSettings* source = settings.Get();
    if (!source) {
        Runtime* runtime = GetSceneObject().GetRuntime();
        source = runtime ? &runtime->GetService<NavMeshService>().Settings() : &NavMeshSettings::Default();
    }
    // Only the chosen settings are searched: an id absent from the surface's own asset throws even
    // if the service's settings have it.
    const NavMeshAgentType* agent = source->FindAgentType(agentTypeID);
    if (!agent)
        throw std::invalid_argument("NavMeshSurface '" + GetObjectName() + "': agentTypeID " +
                                    std::to_string(agentTypeID) + " is not in the navigation settings");
    return *agent;
}

void NavMeshSurface::BuildNavMesh() {
    // This may throw, so it comes before RemoveData and the previous mesh then stays in place.
    const NavMeshAgentType& agent = ResolveAgentType();
    if (useGeometry == NavMeshCollectGeometry::RenderMeshes) Log::Info(kRenderMeshesFallback, this);

    const std::vector<NavMeshBuildBox> boxes = CollectBoxes();
    // In a runtime the run's navigation service reuses what it built from the same boxes.
    Runtime* runtime = GetSceneObject().GetRuntime();
    NavMeshBuildResult result = runtime ? runtime->GetService<NavMeshService>().BuildShared(boxes, agent)
                                        : NavMeshBuilder::Build(boxes, agent);
    // Register does nothing while handle_ is set, so the old mesh has to leave before the new one
    // can join.
    RemoveData();
    switch (result.status) {
        case NavMeshBuildStatus::Built:
            data_ = std::move(result.data);
            if (IsEnabledInHierarchy()) Register();
            return;
        case NavMeshBuildStatus::NoGeometry:
            Log::Warning(kNoGeometryWarning, this);
            return;
        case NavMeshBuildStatus::NoWalkableArea:
            Log::Warning(kNoWalkableAreaWarning, this);
            return;
    }
}

void NavMeshSurface::RemoveData() {
    Unregister();
    data_.reset();
}

void NavMeshSurface::OnEnable() { Register(); }
void NavMeshSurface::OnDisable() { Unregister(); }
void NavMeshSurface::OnDestroy() { RemoveData(); }

void NavMeshSurface::Register() {
    if (!data_ || handle_ != 0) return;
    Runtime* runtime = GetSceneObject().GetRuntime();
    if (!runtime) return;
    service_ = &runtime->GetService<NavMeshService>();
    handle_ = service_->AddNavMesh(data_);
}

// Clearing both fields makes a repeated call do nothing, as when OnDestroy follows OnDisable.
void NavMeshSurface::Unregister() {
    if (handle_ != 0 && service_) service_->RemoveNavMesh(handle_);
    handle_ = 0;
    service_ = nullptr;
}

}  // namespace Engine
