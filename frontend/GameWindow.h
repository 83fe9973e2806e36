#pragma once
// GameWindow: the game in a desktop window. Runs a loaded runtime frame by frame at its
// requested frame rate, turns the left mouse button (and real touches) into touches, Escape into
// the back key, draws the scene in the runtime's draw step and presents it, with the UI model's
// canvases over it (UiDrawer) and the round panel and the frame's debug rows over those (while the window is
// open, its rows are the current DebugRows). Offscreen it renders with SDL's software renderer into a hidden
// window, at a fixed delta of one frame, so the same script gives the same pictures. The window's focus
// reaches the scene as the application focus hook, and minimising and restoring it as the application pause
// hook, as a phone's app losing the foreground would.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/ImGuiDebugRows.h"
#include "frontend/ImGuiLayer.h"
#include "frontend/Image.h"
#include "frontend/InputScript.h"
#include "frontend/Overlay.h"
#include "frontend/SceneDrawer.h"
#include "frontend/UiDrawer.h"
#include "platform/android/DeviceKind.h"
#include "platform/core/Vector2.h"
#include "platform/debug/DebugRows.h"
#include "platform/scene/Runtime.h"

namespace Engine {
class InputSystem;
class UiSystem;
}  // namespace Engine

namespace Frontend {

class AudioOutput;

/// No display to open a window on (or SDL's video could not start).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    /// Size of the window in pixels.
    int width = 540;
    int height = 960;
    /// The game view's shape, width to height: portrait, as the phone the game was made for. The
    /// view is the largest rectangle of this shape that fits the window, centred; a window of
    /// another shape (landscape, or too wide or too tall), at first or after a resize, shows bars
    /// beside or above and below it, and a press on a bar is no touch.
    int aspectWidth = 9;
    int aspectHeight = 16;
    /// Hidden window, software renderer, fixed frame delta, no audio.
    bool offscreen = false;
    /// R, Q and U reach the game as the editor keys.
    bool editor = false;
    /// Play the scene's audio sources (ignored offscreen).
    bool audio = true;
    /// Draw the temporary round panel.
    bool overlay = true;
    /// The device the game believes it runs on while the window is open (the process's device
    /// kind, put back when the window closes). A phone by default, as the game was made for
    /// one: on Android and iOS the vibrations it plays shake the view.
    Engine::DeviceKind device = Engine::DeviceKind::Android;
    std::string title = "Skirmish";
    /// Asked before every frame of Run; true ends it (the program's SIGINT and SIGTERM flag).
    /// When set, SDL's own handlers for those signals are left out: they would turn a signal into
    /// a closed window, which reads as a run that ended well.
    std::function<bool()> stopRequested;
};

/// What the program tells the frontend about the game it runs; the frontend knows no game type.
struct GameHooks {
    /// Fills the round panel's model.
    std::function<void(OverlayModel&)> overlay;
};

class GameWindow {
public:
    /// Opens the window for runtime (which must outlive it); throws NoDisplayError when there is
    /// no display, std::runtime_error when SDL fails otherwise.
    GameWindow(Engine::Runtime& runtime, WindowOptions options, GameHooks hooks = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// What the window learns of the game from now on (the window may open before the scene is
    /// loaded, so that a missing display is known before anything is read or written).
    void SetHooks(GameHooks hooks) { hooks_ = std::move(hooks); }
    /// Input played from now on, timed by the runtime's real time.
    void SetScript(InputScript script) { script_ = std::move(script); }

    /// One frame of delta seconds: window events, due script lines, the runtime's frame (drawn in
    /// its draw step), then the picture is shown. capture, when given, receives the frame.
    /// False once the window was closed or the game asked to quit.
    bool Step(double delta, Image* capture = nullptr);
    /// Steps until closed or quit, until frames frames (0: no limit), or until stopRequested says
    /// so; paced in real time unless offscreen. capture receives the last frame (not when stopped).
    /// Returns the number of frames run.
    int Run(int frames, Image* capture = nullptr);

    /// The rectangle the scene is drawn in, in renderer pixels.
    SDL_Rect Viewport() const { return viewport_; }
    /// Screen position (pixels from the bottom left of the view, as touches read) of a window pixel.
    Engine::Vector2 ToScreen(Engine::Vector2 windowPixel) const;
    /// The window pixel of a screen position (the other way round).
    Engine::Vector2 ToWindowPixel(Engine::Vector2 screen) const;
    /// True when a window pixel lies on the view, not on a bar beside it.
    bool InView(Engine::Vector2 windowPixel) const;
    /// The SDL window, for what the frontend does not wrap (a test resizing it).
    SDL_Window* NativeWindow() const { return window_; }
    /// Draws the scene now as the draw step would, without running a frame (for measuring).
    void DrawOnly();
    /// The picture drawn last, before it is shown.
    Image Capture() const;
    /// The debug rows components draw while the window is open.
    const ImGuiDebugRows& DebugRows() const { return *debugRows_; }
    /// What the UI drawer's caches did so far.
    const UiDrawer::Stats& UiStats() const { return ui_->GetStats(); }
    /// Whether the UI drawer writes pixels itself on a software renderer (UiDrawer::SetOwnPixels).
    void SetUiOwnPixels(bool own) { ui_->SetOwnPixels(own); }

private:
    class DrawStep;

    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ApplyScript();
    void Draw();
    /// With the log's information lines on: where each UI button lands in window pixels, once
    /// its place held for a frame, and again when it moves (what a test clicking it reads).
    void NoteUiButtons(Engine::UiSystem& ui);
    /// The view in window pixels, where Dear ImGui draws (the renderer may have more).
    SDL_Rect ViewInWindowPixels() const;
    void UpdateViewport();
    Engine::Vector2 ToRendererPixel(Engine::Vector2 windowPixel) const;
    /// Renderer pixels per window pixel, across and down.
    Engine::Vector2 RendererPerWindowPixel() const;
    /// Feeds a touch; a finger going down on a bar is no touch (false), and one that moves or
    /// lifts off the view is held at its edge, as a screen's touches never leave the screen.
    bool Touch(int finger, Engine::Vector2 windowPixel, int kind);
    Engine::Vector2 Shake() const;

    Engine::Runtime& runtime_;
    Engine::InputSystem& input_;
    Engine::ScopedDeviceKind device_;
    WindowOptions options_;
    GameHooks hooks_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawStep> drawStep_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<ImGuiDebugRows> debugRows_;
    std::unique_ptr<Engine::ScopedDebugRows> debugRowsCurrent_;  // after debugRows_: gone first
    std::unique_ptr<AudioOutput> audio_;
    SceneDrawer drawer_;
    std::unique_ptr<UiDrawer> ui_;  // its textures go before the renderer
    SDL_Rect viewport_{};
    std::optional<InputScript> script_;
    std::vector<std::function<void()>> pressed_;
    std::vector<SDL_FingerID> fingers_;  // index + 1 is the finger id fed; slot 0 is the mouse
    bool mouseDown_ = false;
    struct ButtonPlace {
        SDL_Rect last{};
        SDL_Rect told{};
    };
    std::unordered_map<int, ButtonPlace> uiButtons_;  // by button
    bool closed_ = false;
    std::optional<bool> focused_;  // unknown until the first focus event
    bool minimized_ = false;
};

}  // namespace Frontend
