#include "toolkit/fx/FacingCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Vantu::Toolkit {

void FacingCamera::Update() {
    // No main camera happens while cameras are swapped; the billboard simply waits for one.
    if (const Engine::Camera* camera = Engine::Camera::Main())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

}  // namespace Vantu::Toolkit
