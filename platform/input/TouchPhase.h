#pragma once

namespace Engine {

/// Where a touch is in its life. Every phase but Moved and Stationary lasts exactly one frame:
/// Began on the frame the finger goes down, Ended or Canceled on the frame it leaves.
enum class TouchPhase {
    Began,       ///< the finger went down this frame
    Moved,       ///< the finger moved since the previous frame
    Stationary,  ///< the finger rests where it was on the previous frame
    Ended,       ///< the finger lifted this frame
    Canceled,    ///< the system took the touch away this frame (no lift)
};

}  // namespace Engine
