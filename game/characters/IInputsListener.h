#pragma once

#include "platform/core/Vector3.h"

/// Receives the first touch of the screen; the round controller names the current receiver.
class IInputsListener {
public:
    virtual ~IInputsListener() = default;
    /// The finger went down at screenPosition (screen pixels in x and y, z = 0).
    virtual void InputDown(Engine::Vector3 screenPosition) = 0;
    virtual void InputMove(Engine::Vector3 screenPosition) = 0;
    virtual void InputUp() = 0;
    virtual void InputCancel() = 0;
};
