#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/TouchPhase.h"

namespace Engine {

/// One finger on the screen as this frame sees it; positions are screen pixels from the bottom
/// left corner, x right and y up.
struct Touch {
    /// The finger's number, stable from Began to Ended.
    int fingerId = 0;
    /// Where the finger is this frame.
    Vector2 position;
    /// Movement since the previous frame; zero on the Began frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
