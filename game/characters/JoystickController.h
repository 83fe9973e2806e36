#pragma once
// JoystickController: the screen arithmetic of the floating joystick. The finger's first point is
// the centre; the drag from it, measured against a radius that is a fraction of the screen
// height, gives a move of length 0..1. A drag beyond the radius pulls the centre along.

#include "game/round/CoreBehaviour.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/data/Limits.h"

class JoystickController : public CoreBehaviour {
public:
    /// Joystick radius as a fraction of the screen height; set from the PlayerDef's
    /// joystickMaxScreenRatio when the player is created [> 0].
    float maxScreenRatio = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("maxScreenRatio", &JoystickController::maxScreenRatio, Engine::Limits::Above(0, 1));
    }

    /// The joystick centre, in screen pixels.
    Engine::Vector2 refMouse;
    /// The last move returned by GetMove: each component in -1..1, length at most 1.
    Engine::Vector2 lastMove;

    /// The centre moves to the (x, y) of screenPosition; lastMove becomes (0, 0).
    void ResetMove(Engine::Vector3 screenPosition);
    /// The move for a finger at the (x, y) of screenPosition: the direction from the centre times
    /// the drag over the radius, capped at 1. Beyond the radius the centre is first moved to stay
    /// exactly one radius behind the finger. Throws std::runtime_error when the radius is not
    /// above 0.
    Engine::Vector2 GetMove(Engine::Vector3 screenPosition);
    /// maxScreenRatio times the screen height, in pixels.
    float Radius() const;
};
