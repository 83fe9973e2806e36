#pragma once
// Camera: a perspective view from its object along the object's forward axis (+z), with +y up on
// screen. Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right; their
// z is the depth along the forward axis, positive in front of the camera. The frontend draws
// through Camera::Main().

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class RenderWorld;

class Camera : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    /// Vertical field of view in degrees (0, 180).
    float fieldOfView = 60.0f;
    /// Width over height of the view; portrait by default.
    float aspect = 9.0f / 16.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Marks the main camera (the first enabled one marked is Main()).
    bool isMain = false;
    /// Colour the frontend clears the view with.
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f);

    template <class V>
    static void Fields(V& v) {
        v("fieldOfView", &Camera::fieldOfView);
        v("aspect", &Camera::aspect);
        v("nearClipPlane", &Camera::nearClipPlane);
        v("farClipPlane", &Camera::farClipPlane);
        v("isMain", &Camera::isMain);
        v("backgroundColor", &Camera::backgroundColor);
    }

    /// The world point in viewport coordinates: x and y across the view (0..1 inside it) and z
    /// the depth in front of the camera. Points behind the camera get a negative z (their x and y
    /// are mirrored through the centre, as a projection gives them); a point on the camera plane
    /// gets z = 0.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// The world point at viewport (x, y) and depth z in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Height of the view at a depth in front of the camera, in world units.
    float FrustumHeightAtDepth(float depth) const;

    /// The first enabled camera marked isMain in the current runtime (in the order they were
    /// enabled), or nullptr.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFov() const;

    RenderWorld* world_ = nullptr;
};

}  // namespace Engine
