/*
 * Relates a perspective camera's distance from a plane of constant z to the size of the area it
 * sees there, taking the view to run along the z axis.
 */
#include "game/characters/CameraUtils.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

float TanHalfFov(const Engine::Camera& cam) { return std::tan(cam.fieldOfView * 0.5f * kDegToRad); }

}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const Engine::Camera& cam, float z) {
    return std::fabs(cam.GetTransform().Position().z - z) * 2.0f * TanHalfFov(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const Engine::Camera& cam, float z) {
    return GetFrustumHeightAtZ(cam, z) * cam.aspect;
}

float CameraUtils::GetCamZForFrustumWidthAtZ(const Engine::Camera& cam, float z, float width) {
    // The width formula solved for the camera's z, on the lower-z side of the plane: width 20,
    // aspect 2 and a 90 degree field of view give z - 5.
    return z + width / (TanHalfFov(cam) * -2.0f * cam.aspect);
}

CamBounds CameraUtils::GetCamBounds(const Engine::Camera& cam, float z) {
    const float height = GetFrustumHeightAtZ(cam, z);
    const float y = cam.GetTransform().Position().y;
    return {y + height / 2.0f, y - height / 2.0f};
}
