#pragma once

#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/input/RaycastResult.h"

namespace Engine {

class InputSystem;

/// The UI event system, as the input model reaches it: the UI area implements it (EventSystem)
/// and registers itself with InputSystem::SetUIEventSystem while it is enabled, so that input
/// stays below the UI in the layer order.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    /// Replaces the content of results with every UI graphic under eventData's position,
    /// front-most first. The caller's list is reused, so a steady caller allocates nothing.
    virtual void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// Called at the end of each input step, once this frame's touches are set: the UI sends its
    /// pointer notices here, before the frame ticks read the same touches.
    virtual void ProcessInput(const InputSystem& /*input*/) {}
};

}  // namespace Engine
