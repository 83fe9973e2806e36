#pragma once
// DisableOnStart: deactivates its object at its start hook, so an object can stay visible in the
// editor and still be hidden in play.

#include "platform/scene/Behaviour.h"

namespace Vantu::Toolkit {

class DisableOnStart : public Engine::Behaviour {
protected:
    /// Deactivates the object (its creation and enable hooks have run by then).
    void Start() override { GetSceneObject().SetActive(false); }
};

}  // namespace Vantu::Toolkit
