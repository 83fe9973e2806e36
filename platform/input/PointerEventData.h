#pragma once

#include "platform/core/Vector2.h"

namespace Engine {

/// A pointer event handed to the UI event system: where on the screen, with which button, and,
/// for the notices the event system sends, which finger and where it went down.
struct PointerEventData {
    /// Screen pixels from the bottom left corner.
    Vector2 position;
    /// 0 for the main button or a finger, 1 secondary, 2 middle.
    int button = 0;
    /// The finger (Touch::fingerId) the notice comes from.
    int pointerId = 0;
    /// Where that finger went down.
    Vector2 pressPosition;
};

}  // namespace Engine
