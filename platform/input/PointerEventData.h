#pragma once

#include "platform/core/Vector2.h"

namespace Engine {

/// A pointer event handed to the UI event system: where on the screen, with which button.
struct PointerEventData {
    /// Screen pixels from the bottom left corner.
    Vector2 position;
    /// 0 for the main button or a finger, 1 secondary, 2 middle.
    int button = 0;
};

}  // namespace Engine
