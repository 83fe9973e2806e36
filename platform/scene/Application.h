#pragma once
// Application: run-wide settings and requests of the current runtime, as game code reads them.

namespace Engine {

class Application {
public:
    /// The requested frame rate (-1: as fast as possible); the frontend paces frames by it.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// True when the run was started in editor mode (a run setting).
    [[nodiscard]] static bool IsEditor();
    /// True while the game runs (not editor tooling working on data); false without a runtime.
    [[nodiscard]] static bool IsPlaying();
    /// Asks the program to end after the current frame.
    static void Quit();
    [[nodiscard]] static bool IsQuitRequested();
};

}  // namespace Engine
