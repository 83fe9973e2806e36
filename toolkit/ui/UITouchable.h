#pragma once
// UITouchable: an invisible area that catches touches within its rectangle. It draws nothing and
// accepts every ray cast that reaches it (a canvas group that does not block ray casts included).
// With a Button on the same object, or a UIInputBlocker, its touches do not reach the game.

#include "platform/ui/Graphic.h"

namespace Vantu::Toolkit::UI {

class UITouchable : public Engine::Graphic {
public:
    [[nodiscard]] bool Raycast(Engine::Vector2 /*screenPoint*/) const override { return true; }
};

}  // namespace Vantu::Toolkit::UI
