#pragma once
// UIToggleOffGraphic: shows a toggle's "off" graphic: the scene object of offGraphic is active
// exactly while the toggle on its own object is off, from its creation hook on.

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace Vantu::Toolkit {

class UIToggleOffGraphic : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Graphic> offGraphic;
    /// The toggle on its own object, fetched at creation.
    Engine::Ref<Engine::Toggle> toggle;

    template <class V>
    static void Fields(V& v) {
        v("offGraphic", &UIToggleOffGraphic::offGraphic);
        v("toggle", &UIToggleOffGraphic::toggle);
    }

    /// Shows or hides offGraphic from the toggle's state (the argument is not read). Throws
    /// std::runtime_error when offGraphic or the toggle is missing.
    void OnToggleChanged(bool isOn);

protected:
    void Awake() override;
};

}  // namespace Vantu::Toolkit
