#pragma once
// FacingCamera: a billboard. Each frame tick its object takes the main camera's world rotation,
// so a sprite or a label always shows its face to the camera.

#include "platform/scene/Behaviour.h"

namespace Vantu::Toolkit {

class FacingCamera : public Engine::Behaviour {
protected:
    /// Copies the main camera's rotation; without a main camera the rotation is left as it is.
    void Update() override;
};

}  // namespace Vantu::Toolkit
