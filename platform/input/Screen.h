#pragma once
// Screen: the size of the screen that touch and pointer positions are measured on, in pixels.
// The frontend reports it to the InputSystem; without one the default portrait phone screen
// (InputSystem::kDefaultScreenWidth x kDefaultScreenHeight) is assumed.

namespace Engine {

class Screen {
public:
    /// Width in pixels.
    static int Width();
    /// Height in pixels.
    static int Height();
};

}  // namespace Engine
