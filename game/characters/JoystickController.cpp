#include "game/characters/JoystickController.h"

#include <stdexcept>
#include <string>

#include "platform/core/Mathf.h"
#include "platform/input/Screen.h"

void JoystickController::ResetMove(Engine::Vector3 screenPosition) {
    refMouse = Engine::Vector2(screenPosition.x, screenPosition.y);
    lastMove = Engine::Vector2::Zero();
}

float JoystickController::Radius() const {
    return maxScreenRatio * static_cast<float>(Engine::Screen::Height());
}

Engine::Vector2 JoystickController::GetMove(Engine::Vector3 screenPosition) {
    const Engine::Vector2 p(screenPosition.x, screenPosition.y);
    const Engine::Vector2 delta = p - refMouse;
    const float len = delta.Magnitude();
    const float radius = Radius();
    // A zero radius would turn every move into 0 / 0.
    if (!(radius > 0.0f))
        throw std::runtime_error("JoystickController '" + GetObjectName() + "': maxScreenRatio " +
                                 std::to_string(maxScreenRatio) + " gives no joystick radius");
    const Engine::Vector2 direction = delta.Normalized();
    // The centre trails the finger so that a reversal answers at once instead of first crossing
    // the old centre.
    if (len > radius) refMouse = p - direction * radius;
    const Engine::Vector2 move = direction * Engine::Mathf::Clamp(len / radius, 0.0f, 1.0f);
    lastMove = move;
    return move;
}
