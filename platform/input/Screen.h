#pragma once
// Screen: the size of the screen that touch and pointer positions are measured on, in pixels, and
// the screen's orientation. The frontend reports the size to the InputSystem; without one the
// default portrait phone screen (InputSystem::kDefaultScreenWidth x kDefaultScreenHeight) is
// assumed.
//
// Orientation, as a phone's screen turns: the game asks for an orientation mode, one of the four
// orientations or AutoRotation. A fixed mode shows that orientation. AutoRotation lets the screen
// follow the way the phone is held (HeldOrientation) among the orientations automatic rotation
// is allowed to turn to: held in an allowed one, the screen turns to it; held in a forbidden one,
// the screen keeps its orientation while that one is allowed, else turns to the first allowed one
// (portrait, portrait upside down, landscape left, landscape right). With all four forbidden the
// screen stays in the orientation it has. The screen turns at the next frame's input step, after
// every change asked before it, as a phone turns after the game's requests. The size stays what
// the feeder reports.
//
// The orientation belongs to the run (each Engine::Runtime has its own screen): portrait, held
// upright, every orientation allowed, until changed. Without a run the readers give those
// defaults and the setters throw std::logic_error.

#include <string_view>

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight" or "AutoRotation".
std::string_view ScreenOrientationName(ScreenOrientation orientation);

class Screen {
public:
    /// Width in pixels.
    static int Width();
    /// Height in pixels.
    static int Height();

    /// The orientation mode asked for.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation mode);
    /// Whether automatic rotation may turn the screen to orientation (one of the four, else
    /// std::invalid_argument).
    [[nodiscard]] static bool IsAutorotateAllowed(ScreenOrientation orientation);
    static void SetAutorotateAllowed(ScreenOrientation orientation, bool allowed);
    /// The orientation the screen shows (never AutoRotation), as of the last input step.
    static ScreenOrientation CurrentOrientation();

    /// How the phone is held (one of the four, else std::invalid_argument): what its sensor
    /// reports. Tests turn the substitute phone with it.
    static ScreenOrientation HeldOrientation();
    static void SetHeldOrientation(ScreenOrientation held);
};

}  // namespace Engine
