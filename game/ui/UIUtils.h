#pragma once
// UIUtils: small rules the screens and the touch input share.

#include "platform/core/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Vantu::Toolkit {

class UIUtils {
public:
    /// True when a UI element under screenPosition (pixels) takes the touch: the UI event system's
    /// ray cast there finds, front-most first, an object carrying a UIInputBlocker. Without a UI
    /// event system nothing is under any position and nothing blocks.
    [[nodiscard]] static bool IsInputBlocked(Engine::Vector2 screenPosition);

private:
    [[nodiscard]] static bool BlocksInput(const Engine::SceneObject& object);
};

}  // namespace Vantu::Toolkit
