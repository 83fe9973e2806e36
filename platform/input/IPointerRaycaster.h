#pragma once

#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/input/RaycastResult.h"

namespace Engine {

/// The UI event system's ray cast, as the input model reaches it. The UI event system component
/// implements it and registers itself with InputSystem::SetUIEventSystem while it is enabled.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    /// Appends every UI graphic under eventData's position to results, front-most first.
    virtual void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
};

}  // namespace Engine
