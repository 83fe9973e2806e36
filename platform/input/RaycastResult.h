#pragma once

namespace Engine {

class SceneObject;

/// One UI element under a pointer, as a UI ray cast reports it.
struct RaycastResult {
    /// The object of the graphic that was hit; valid until the scene next changes.
    SceneObject* gameObject = nullptr;
    /// Front-to-back rank among the results of one ray cast: 0 is the front-most.
    int depth = 0;
};

}  // namespace Engine
