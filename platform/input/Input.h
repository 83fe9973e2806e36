#pragma once
// Input: this frame's input of the current runtime, as game code reads it. Without a runtime or
// before anything was fed, there is no touch, no key and no button, and the pointer is at (0, 0).
// The state changes only at the runtime's input step (see InputSystem), so every frame tick of a
// frame reads the same values.

#include <string>

#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Engine {

class Input {
public:
    /// Fingers on the screen this frame, those that lifted this frame included.
    static int TouchCount();
    /// The touch at index, the oldest finger first (0 <= index < TouchCount(), else
    /// std::out_of_range).
    static Touch GetTouch(int index);
    /// True while the key is held.
    [[nodiscard]] static bool GetKey(KeyCode key);
    /// True on the frame the key went down.
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    /// True on the frame the key was released.
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    /// True while the pointer button is held (0 main, 1 secondary, 2 middle).
    [[nodiscard]] static bool GetMouseButton(int button);
    /// True on the frame the pointer button went down.
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    /// True on the frame the pointer button was released.
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    /// The text typed since the previous frame (UTF-8).
    static std::string inputString();
    /// The pointer's position in screen pixels, z = 0.
    static Vector3 mousePosition();
};

}  // namespace Engine
