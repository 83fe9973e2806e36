/*
 * Converts points between world and viewport space for a perspective view, and keeps the camera
 * registered with the RenderWorld while enabled. Both conversions share the transform's pose and
 * the half-angle tangent, so away from the camera plane one undoes the other.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine {
namespace {

// Depth used for points on the camera plane, where a projection divides by zero.
constexpr float kPlaneDepth = 1e-6f;

}  // namespace

Camera::~Camera() {
    if (world_) world_->RemoveCamera(*this);
}

void Camera::OnEnable() {
    if (Runtime* rt = GetSceneObject().GetRuntime()) {
        world_ = &rt->GetService<RenderWorld>();
        world_->AddCamera(*this);
    }
}

void Camera::OnDisable() {
    if (world_) world_->RemoveCamera(*this);
    // Cleared so that the destructor does not remove the camera a second time.
    world_ = nullptr;
}

Camera* Camera::Main() {
    Runtime* rt = Runtime::Current();
    RenderWorld* world = rt ? rt->FindService<RenderWorld>() : nullptr;
    return world ? world->MainCamera() : nullptr;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad); }

float Camera::FrustumHeightAtDepth(float depth) const { return 2.0f * std::fabs(depth) * TanHalfFov(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // Position and rotation only: the camera's scale does not change what it sees.
    Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    float depth = local.z;
    // Small negative depths also get the positive divisor; the returned z keeps the true depth.
    float divisor = std::fabs(depth) < kPlaneDepth ? kPlaneDepth : depth;
    float tanHalf = TanHalfFov();
    // With tanHalf 1 and aspect 0.5, local x = 1 at depth 2 gives 1, which maps to viewport 1, the
    // right edge.
    float x = local.x / (divisor * tanHalf * aspect);
    float y = local.y / (divisor * tanHalf);
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, depth};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    float tanHalf = TanHalfFov();
    float depth = viewport.z;
    // At depth 0 every viewport point lands on the camera's position.
    Vector3 local((2.0f * viewport.x - 1.0f) * depth * tanHalf * aspect,
                  (2.0f * viewport.y - 1.0f) * depth * tanHalf, depth);
    return t.Position() + t.Rotation() * local;
}

}  // namespace Engine
