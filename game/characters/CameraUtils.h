#pragma once
// CameraUtils: frustum formulas for a perspective camera looking along world +z, measured along
// the world z axis from the camera's position.

namespace Engine {
class Camera;
}

/// Top and bottom world y of a camera's view at one depth.
struct CamBounds {
    float top = 0.0f;
    float bottom = 0.0f;
};

class CameraUtils {
public:
    /// The view's height at world depth z: |camera z - z| x 2 x tan(fov / 2).
    static float GetFrustumHeightAtZ(const Engine::Camera& cam, float z);
    /// The view's width at world depth z: its height there times the aspect.
    static float GetFrustumWidthAtZ(const Engine::Camera& cam, float z);
    /// The camera z at which the view is width wide at world depth z, the camera looking toward
    /// +z (so the answer lies below z for a positive width).
    static float GetCamZForFrustumWidthAtZ(const Engine::Camera& cam, float z, float width);
    /// The camera's y plus and minus half the view's height at world depth z.
    static CamBounds GetCamBounds(const Engine::Camera& cam, float z);
};
