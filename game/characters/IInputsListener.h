#pragma once

#include "platform/core/Vector3.h"

/// Receives the first touch of the screen; the round controller names the current receiver.
class IInputsListener {
public:
    virtual ~IInputsListener() = default;
    /// The finger went down at screenPosition (screen pixels in x and y, z = 0).
    virtual void InputDown(Engine::Vector3 screenPosition) = 0;
    /// The accepted finger is at screenPosition this frame, moved or resting (z = 0).
    virtual void InputMove(Engine::Vector3 screenPosition) = 0;
    /// The accepted finger lifted.
    virtual void InputUp() = 0;
    /// Part of the listener's contract, but the touch input never calls it: a cancelled touch
    /// sends nothing.
    virtual void InputCancel() = 0;
};
