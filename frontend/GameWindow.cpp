/*
 * Runs the game in an SDL window, visible or offscreen. Each Step passes SDL events, panel presses
 * and scripted input on, runs one runtime frame, queues its sound and presents the picture. The
 * drawing itself happens inside the runtime frame: DrawStep is registered as a runtime system and
 * calls Draw. Input and drawing share viewport_, the view's rectangle in renderer pixels, which is
 * recomputed when the window's size changes. Run repeats Step and paces it.
 */
#include "frontend/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/AudioOutput.h"
#include "platform/android/AndroidDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ios/IosTapticPlugin.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Frontend {

/// The runtime's draw step (step 8 of a frame), so the scene is drawn after the late frame ticks
/// and before deferred destructions, as the runtime promises.
class GameWindow::DrawStep final : public Engine::RuntimeSystem {
public:
    explicit DrawStep(GameWindow& window) : window_(window) {}
    void OnRender() override {
        // The rows drawn in this frame's ticks are complete now; the ones of later steps go to the next.
        window_.debugRows_->NextFrame();
        window_.Draw();
    }

private:
    GameWindow& window_;
};

namespace {

enum TouchKind { kDown, kMove, kUp };

// Answers whether the key counts for the game. R, Q and U count only in editor mode, though out is
// written for them either way; for an unknown key out is left untouched. Callers may therefore
// read out only after a true answer.
bool MapKey(SDL_Keycode key, bool editor, Engine::KeyCode& out) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = Engine::KeyCode::Escape;
            return true;
        case SDLK_BACKSPACE:
            out = Engine::KeyCode::Backspace;
            return true;
        case SDLK_RETURN:
            out = Engine::KeyCode::Return;
            return true;
        case SDLK_r:
            out = Engine::KeyCode::R;
            return editor;
        case SDLK_q:
            out = Engine::KeyCode::Q;
            return editor;
        case SDLK_u:
            out = Engine::KeyCode::U;
            return editor;
        default:
            return false;
    }
}

}  // namespace

GameWindow::GameWindow(Engine::Runtime& runtime, WindowOptions options, GameHooks hooks)
    : runtime_(runtime),
      input_(runtime.GetService<Engine::InputSystem>()),
      device_(options.device),
      options_(std::move(options)),
      hooks_(std::move(hooks)) {
    if (options_.width <= 0 || options_.height <= 0)
        throw std::invalid_argument("the window needs a positive size");
    if (options_.aspectWidth <= 0 || options_.aspectHeight <= 0)
        throw std::invalid_argument("the view needs a positive aspect");
    if (options_.offscreen) {
        // Always the software renderer offscreen: it gives the same pixels on every machine,
        // where SDL would otherwise pick OpenGL wherever EGL exists.
        // The dummy video driver: a window surface in memory and nothing else (the offscreen one
        // also loads EGL, which the software renderer does not need).
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Real touches arrive as finger events; without this each would also come as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL would otherwise turn an interrupt or terminate signal into SDL_QUIT. With stopRequested
    // set the signals are left to the program, and Run asks that function before each frame.
    if (options_.stopRequested) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // An offscreen run needs no display, so its failure is a plain runtime_error;
        // NoDisplayError is kept for a window that cannot be shown.
        if (options_.offscreen)
            throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
        throw NoDisplayError(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options_.offscreen && driver &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        // SDL falls back to its invisible drivers when no display answers: a window nobody sees.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no display to open a window on");
    }
    const Uint32 flags =
        options_.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        // The destructor does not run when a constructor throws, so each failing SDL step here
        // undoes the earlier ones itself. The message is copied first because those calls may
        // replace it.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no window could be opened (" + error + ")");
    }
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        options_.offscreen ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // A visible window falls back to software drawing when no accelerated renderer can be made.
    // That renderer is asked for without vsync, which leaves the pacing to Run.
    if (!renderer_ && !options_.offscreen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no renderer for the window (" + error + ")");
    }
    imgui_ = std::make_unique<ImGuiLayer>(window_, renderer_);
    ui_ = std::make_unique<UiDrawer>();
    if (options_.overlay) overlay_ = std::make_unique<Overlay>();
    debugRows_ = std::make_unique<ImGuiDebugRows>();
    debugRowsCurrent_ = std::make_unique<Engine::ScopedDebugRows>(*debugRows_);
    // Sets viewport_ and the input system's screen size before the first frame, because Draw
    // divides by the view's height.
    UpdateViewport();
    drawStep_ = std::make_unique<DrawStep>(*this);
    // From here on the runtime's frames call Draw, so the objects it uses (imgui_, ui_, debugRows_
    // and the optional overlay_) have to exist by now.
    runtime_.AddSystem(drawStep_.get());
    if (options_.editor) runtime_.SetIsEditor(true);
    if (options_.audio && !options_.offscreen) {
        // Missing sound is not fatal: audio_ stays null and Step skips the queueing.
        try {
            audio_ = std::make_unique<AudioOutput>(runtime_);
        } catch (const std::runtime_error& e) {
            Engine::Log::Warning(std::string("Playing without sound: ") + e.what());
        }
    }
}

GameWindow::~GameWindow() {
    // Taken out first, so the runtime keeps no pointer to a step whose window is being torn down.
    runtime_.RemoveSystem(drawStep_.get());
    audio_.reset();
    // Ends before debugRows_, the object it was built on, is destroyed with the other members.
    debugRowsCurrent_.reset();
    overlay_.reset();
    // The ImGui layer was built on the window and the renderer, so it goes before both.
    imgui_.reset();
    ui_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The largest rectangle of the view's aspect that fits, centred: any window keeps the
    // portrait view and shows bars beside it.
    const double aspect = static_cast<double>(options_.aspectWidth) / options_.aspectHeight;
    // Full width is tried first, then full height if that is too tall. A 9 by 16 view in a
    // 1920x1080 output would need a height of 3413, so it becomes 608x1080, placed at x 656.
    int vw = w, vh = static_cast<int>(std::lround(w / aspect));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(h * aspect));
    }
    // At least one pixel each way, so the aspect computed from the viewport in Draw does not
    // divide by zero.
    vw = std::max(1, vw);
    vh = std::max(1, vh);
    viewport_ = SDL_Rect{(w - vw) / 2, (h - vh) / 2, vw, vh};
    // The game's screen is the view without its bars, the same range into which ToScreen and Touch
    // bring positions.
    input_.SetScreenSize(vw, vh);
}

Engine::Vector2 GameWindow::RendererPerWindowPixel() const {
    // Mouse positions come in window points; the renderer may have more pixels (high density).
    int ww = 0, wh = 0, rw = 0, rh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    // A window without a size gets the scale 1, which also keeps ToWindowPixel from dividing by
    // zero.
    if (ww <= 0 || wh <= 0 || rw <= 0 || rh <= 0) return Engine::Vector2(1.0f, 1.0f);
    return Engine::Vector2(static_cast<float>(rw) / static_cast<float>(ww),
                           static_cast<float>(rh) / static_cast<float>(wh));
}

Engine::Vector2 GameWindow::ToRendererPixel(Engine::Vector2 windowPixel) const {
    const Engine::Vector2 s = RendererPerWindowPixel();
    return Engine::Vector2(windowPixel.x * s.x, windowPixel.y * s.y);
}

bool GameWindow::InView(Engine::Vector2 windowPixel) const {
    const Engine::Vector2 p = ToRendererPixel(windowPixel);
    // The left and top edges belong to the view, the right and bottom ones do not: a view 608 wide
    // at x 656 takes 656 up to but not including 1264.
    return p.x >= static_cast<float>(viewport_.x) && p.y >= static_cast<float>(viewport_.y) &&
           p.x < static_cast<float>(viewport_.x + viewport_.w) &&
           p.y < static_cast<float>(viewport_.y + viewport_.h);
}

// Moves the origin to the view's corner and turns the vertical axis round, since the game's screen
// runs upward. With a 608x1080 view at (656, 0) and scale 1, window pixel (756, 80) becomes (100,
// 1000).
Engine::Vector2 GameWindow::ToScreen(Engine::Vector2 windowPixel) const {
    const Engine::Vector2 p = ToRendererPixel(windowPixel);
    return Engine::Vector2(p.x - static_cast<float>(viewport_.x),
                           static_cast<float>(viewport_.h) - (p.y - static_cast<float>(viewport_.y)));
}

// The inverse of ToScreen: in the same view, (100, 1000) leads back to (756, 80).
Engine::Vector2 GameWindow::ToWindowPixel(Engine::Vector2 screen) const {
    const Engine::Vector2 s = RendererPerWindowPixel();
    return Engine::Vector2((static_cast<float>(viewport_.x) + screen.x) / s.x,
                           (static_cast<float>(viewport_.y + viewport_.h) - screen.y) / s.y);
}

void GameWindow::NoteUiButtons(Engine::UiSystem& ui) {
    // Only when the line is written: the walk looks at every graphic of the UI.
    if (!Engine::Log::Enabled(Engine::LogLevel::Info)) return;
    for (Engine::Canvas* canvas : ui.Canvases()) {
        for (Engine::Graphic* graphic : canvas->Graphics()) {
            // A button is found by the graphic on its own object, which is what takes its clicks.
            Engine::SceneObject& object = graphic->GetSceneObject();
            const auto* button = object.GetComponent<Engine::Button>();
            const auto* rect = object.GetComponent<Engine::RectTransform>();
            if (!button || !rect || !button->IsActiveAndEnabled()) continue;
            // Screen space runs up from the bottom left, window pixels down from the top left.
            float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            // The first corner seeds the bounds; starting from the zeros would stretch each
            // rectangle to the window's corner.
            bool first = true;
            for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
                const Engine::Vector2 p = ToWindowPixel({corner.x, corner.y});
                x0 = first ? p.x : std::min(x0, p.x);
                x1 = first ? p.x : std::max(x1, p.x);
                y0 = first ? p.y : std::min(y0, p.y);
                y1 = first ? p.y : std::max(y1, p.y);
                first = false;
            }
            // Both edges are rounded and the size is their difference, so buttons that share an
            // edge still share it in whole pixels.
            const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
            const SDL_Rect place{left, top, static_cast<int>(std::lround(x1)) - left,
                                 static_cast<int>(std::lround(y1)) - top};
            ButtonPlace& known = uiButtons_[button->GetInstanceID()];
            // A place is told once it equals the one noted at the previous draw and differs from
            // the last one told. A button sliding through x 10, 20, 30, 30 is logged at the second
            // 30 only, and a resting button is not repeated.
            if (SDL_RectEquals(&known.last, &place) && !SDL_RectEquals(&known.told, &place)) {
                Engine::Log::Info("UI: button \"" + object.GetName() + "\" at " + std::to_string(place.x) +
                                  "," + std::to_string(place.y) + " size " + std::to_string(place.w) + "x" +
                                  std::to_string(place.h) + " (window pixels)");
                known.told = place;
            }
            known.last = place;
        }
    }
}

// Finger 0 is the mouse or the script and also drives the pointer; real fingers come as 1 and up.
// False is returned only for a press outside the view. Moves and releases are accepted from
// anywhere, so a drag that leaves the view can still end.
bool GameWindow::Touch(int finger, Engine::Vector2 windowPixel, int kind) {
    if (kind == kDown && !InView(windowPixel)) return false;
    Engine::Vector2 at = ToScreen(windowPixel);
    // A drag beyond the view is held at its edge, so the game gets no position outside its screen.
    at.x = std::clamp(at.x, 0.0f, static_cast<float>(viewport_.w));
    at.y = std::clamp(at.y, 0.0f, static_cast<float>(viewport_.h));
    // The pointer moves before its button is pressed or released below, so the game finds the
    // press at the new place.
    if (finger == 0) input_.MovePointer(at);
    switch (kind) {
        case kDown:
            input_.TouchDown(at, finger);
            if (finger == 0) input_.HoldPointerButton(0);
            break;
        case kMove:
            input_.TouchMove(at, finger);
            break;
        case kUp:
            input_.TouchUp(finger);
            if (finger == 0) input_.ReleasePointerButton(0);
            break;
    }
    return true;
}

void GameWindow::HandleEvent(const SDL_Event& e) {
    // ImGui sees each event first, and what it takes does not reach the game. The release of a
    // press the game already holds is the exception: swallowing it would leave mouseDown_ set and
    // the touch held.
    if (imgui_->ProcessEvent(e) && !(e.type == SDL_MOUSEBUTTONUP && mouseDown_)) return;
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ takes the answer of Touch, so a press on the bars starts no drag and the
            // moves after it only move the pointer.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseDown_)
                mouseDown_ =
                    Touch(0, Engine::Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          kDown);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown_)
                Touch(0, Engine::Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                      kMove);
            else
                input_.MovePointer(ToScreen(
                    Engine::Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                Touch(0, Engine::Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                      kUp);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Engine::Vector2 at(e.tfinger.x * static_cast<float>(ww),
                                     e.tfinger.y * static_cast<float>(wh));
            // The slot's index plus one is the finger number the game sees, and -1 marks a free
            // slot. SDL's own ids can be arbitrary large numbers, so they are not passed on.
            auto slot = std::find(fingers_.begin(), fingers_.end(), e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // Ignores a second press of a finger already tracked and a press that starts on
                // the bars; the later moves of an untracked finger are then ignored too.
                if (slot != fingers_.end() || !InView(at)) break;
                // The first free slot is reused before the list grows. Fingers with ids 7 and 9
                // become 1 and 2; when 7 lifts, the next finger becomes 1 while 9 remains 2, so a
                // held finger keeps its number.
                slot = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID{-1});
                if (slot == fingers_.end()) slot = fingers_.insert(fingers_.end(), SDL_FingerID{-1});
                *slot = e.tfinger.fingerId;
                Touch(static_cast<int>(slot - fingers_.begin()) + 1, at, kDown);
            } else if (slot != fingers_.end()) {
                Touch(static_cast<int>(slot - fingers_.begin()) + 1, at,
                      e.type == SDL_FINGERUP ? kUp : kMove);
                // Freed only after Touch has reported the release under this slot's number. The
                // entry is not erased, because that would renumber the fingers behind it.
                if (e.type == SDL_FINGERUP) *slot = -1;
            }
            break;
        }
        case SDL_TEXTINPUT:
            input_.TypeText(e.text.text);  // for the UI's input fields
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Engine::KeyCode key;
            // Automatic repeats are dropped, as the game wants the press and the release only. The
            // order matters as well: key has no value unless MapKey answers true.
            if (e.key.repeat || !MapKey(e.key.keysym.sym, options_.editor, key)) break;
            // Escape and the back key share one code, so a second key going down while the first
            // is held does not press it again.
            if (e.type == SDL_KEYDOWN && !input_.GetKey(key))
                input_.HoldKey(key);
            else if (e.type == SDL_KEYUP)
                input_.ReleaseKey(key);
            break;
        }
        default:
            break;
    }
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateViewport();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool focused = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Only a change of focus is passed on; a repeated report of the same state is not.
            if (focused_ == focused) break;
            focused_ = focused;
            runtime_.NotifyFocus(focused);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: {
            // A minimised window is the app in the background. Restored also follows an
            // unmaximise, and a minimised window may come back maximised: only a change counts.
            const bool minimized = e.event == SDL_WINDOWEVENT_MINIMIZED;
            if (minimized_ == minimized) break;
            minimized_ = minimized;
            runtime_.NotifyPause(minimized);
            break;
        }
        default:
            break;
    }
}

// Sends the script's due events through the same Touch and mouseDown_ as the mouse. Scripted
// positions are therefore window pixels, a scripted press on the bars starts nothing, and moves or
// releases without a press are ignored.
void GameWindow::ApplyScript() {
    if (!script_) return;
    for (const ScriptEvent& e : script_->TakeDue(runtime_.RealTime())) {
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                if (!mouseDown_) mouseDown_ = Touch(0, e.position, kDown);
                break;
            case ScriptEvent::Kind::Move:
                if (mouseDown_) Touch(0, e.position, kMove);
                break;
            case ScriptEvent::Kind::Up:
                if (mouseDown_) Touch(0, e.position, kUp);
                mouseDown_ = false;
                break;
            case ScriptEvent::Kind::Key:
                input_.PressKey(e.key);
                break;
        }
    }
}

Engine::Vector2 GameWindow::Shake() const {
    // The strongest vibration or taptic feedback running now shakes the view by up to 1% of its
    // height.
    const double now = Engine::Time::RealTimeD();
    const float strength = std::max(Engine::AndroidDevice::Instance().StrengthAt(now),
                                    Engine::IosTapticPlugin::Instance().StrengthAt(now));
    if (strength <= 0.0f) return Engine::Vector2(0, 0);
    // At strength 0.5 a view 1080 pixels high moves by up to 5.4 pixels.
    const float amplitude = strength * 0.01f * static_cast<float>(viewport_.h);
    const float t = static_cast<float>(now);
    // The two axes swing at different rates, so the view trembles along a changing path instead of
    // circling.
    return Engine::Vector2(amplitude * std::sin(t * 97.0f), amplitude * std::cos(t * 83.0f));
}

// Paints from back to front: bars, scene, canvases, then the ImGui panel and debug rows. It does
// not present the picture, which lets Step read the finished frame back first.
void GameWindow::Draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (viewport_.w < w || viewport_.h < h) {  // bars beside a resized view; the view clears itself
        SDL_SetRenderDrawColor(renderer_, 12, 12, 16, 255);
        SDL_RenderClear(renderer_);
    }
    Engine::Camera* camera = runtime_.GetService<Engine::RenderWorld>().MainCamera();
    if (camera) {
        const float aspect = static_cast<float>(viewport_.w) / static_cast<float>(viewport_.h);
        // The camera's aspect follows the view, as a phone's screen sets it.
        if (std::abs(camera->aspect - aspect) > 1e-4f) camera->aspect = aspect;
        drawer_.Draw(renderer_, runtime_.GetService<Engine::RenderWorld>(), *camera, viewport_, Shake());
    }
    // Canvases after the scene, in the view and unshaken: the shake stands for the phone
    // vibrating, and the UI sits on its screen. A scene that never had a canvas has no UI system.
    if (Engine::UiSystem* ui = runtime_.FindService<Engine::UiSystem>()) {
        ui_->Draw(renderer_, *ui, viewport_);
        NoteUiButtons(*ui);
    }
    const bool panel = overlay_ && hooks_.overlay;
    const bool rows = !debugRows_->Frame().empty();
    if (!panel && !rows) {
        // With neither a panel nor rows to show, no ImGui frame is begun and Idle takes its place;
        // BeginFrame and EndFrame below have to stay paired.
        imgui_->Idle();
        return;
    }
    // ImGui is laid out in window pixels while viewport_ counts renderer pixels, hence the
    // conversion.
    const SDL_Rect view = ViewInWindowPixels();
    // The panel's scale grows with the view and does not go below 1: a view 1920 high gets 2, one
    // 600 high gets 1.
    imgui_->BeginFrame(std::max(1.0f, static_cast<float>(view.h) / 960.0f));
    if (panel) {
        OverlayModel model;
        hooks_.overlay(model);
        // Presses are only collected in pressed_ here; the next Step runs them.
        overlay_->Draw(model, view, pressed_);
    }
    if (rows) debugRows_->Draw(view);
    imgui_->EndFrame();
}

SDL_Rect GameWindow::ViewInWindowPixels() const {
    int ww = 0, wh = 0, rw = 0, rh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    // Equal sizes need no conversion, and a renderer without a size would make the divisions below
    // fail.
    if (rw <= 0 || rh <= 0 || (rw == ww && rh == wh)) return viewport_;
    // An 800x600 window with a 1600x1200 output gives 0.5, so a view starting at renderer x 400
    // starts at window x 200.
    const double sx = static_cast<double>(ww) / rw, sy = static_cast<double>(wh) / rh;
    return SDL_Rect{
        static_cast<int>(std::lround(viewport_.x * sx)), static_cast<int>(std::lround(viewport_.y * sy)),
        static_cast<int>(std::lround(viewport_.w * sx)), static_cast<int>(std::lround(viewport_.h * sy))};
}

void GameWindow::DrawOnly() { Draw(); }

Image GameWindow::Capture() const {
    Image image;
    SDL_GetRendererOutputSize(renderer_, &image.width, &image.height);
    // Four bytes per pixel with no padding between rows, matching the row length of width * 4
    // given to the read below.
    image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, as Image wants.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(),
                             image.width * 4) != 0)
        throw std::runtime_error(std::string("cannot read the frame back: ") + SDL_GetError());
    return image;
}

bool GameWindow::Step(double delta, Image* capture) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Panel buttons run here, between frames, never inside the draw step.
    std::vector<std::function<void()>> pressed;
    // The list is emptied before the calls run, so a call that leads to new entries in pressed_
    // cannot disturb the loop over this one.
    pressed.swap(pressed_);
    for (auto& call : pressed) call();
    // Applied after the real events and before the frame, so the frame already sees the scripted
    // input that is due.
    ApplyScript();
    runtime_.Frame(delta);
    if (audio_) audio_->Queue(delta);
    // Read after Frame, which has drawn the picture, and before the present, after which SDL no
    // longer guarantees the back buffer's contents.
    if (capture) *capture = Capture();
    SDL_RenderPresent(renderer_);
    // Asked only at the end, so the step in which the window is closed still completes its frame.
    return !closed_ && !runtime_.QuitRequested();
}

// Runs the given number of frames, or until something stops it when frames is 0 or less, and
// returns how many were run. The capture is filled by the last counted frame only, so a run that
// ends earlier leaves it untouched.
int GameWindow::Run(int frames, Image* capture) {
    int done = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        if (options_.stopRequested && options_.stopRequested()) break;
        // Read again each time round, so a rate the game changes takes effect at the next frame;
        // without a positive rate it is 60.
        const int fps = runtime_.TargetFrameRate() > 0 ? runtime_.TargetFrameRate() : 60;
        const bool lastFrame = frames > 0 && done + 1 >= frames;
        // Offscreen this fixed step is used as it is and nothing waits, so the reported frame time
        // does not depend on the machine's speed.
        double delta = 1.0 / fps;
        if (!options_.offscreen) {
            // Pace to the requested rate; a slow frame is reported as it was (the runtime caps it).
            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = static_cast<double>(now - last) / frequency;
            if (elapsed < delta) {
                // Cut to whole milliseconds: at 60 frames per second with 10 ms gone, 6.67 ms
                // remain and 6 are slept. The sleep can be shorter or longer than wanted, so the
                // clock is read again and the real time is reported.
                SDL_Delay(static_cast<Uint32>((delta - elapsed) * 1000.0));
                now = SDL_GetPerformanceCounter();
                elapsed = static_cast<double>(now - last) / frequency;
            }
            // Taken before Step, so the next elapsed time includes this frame's own work and the
            // wait covers only the remainder.
            last = now;
            // Before the first frame the clock has only measured the time since Run began, so the
            // nominal step is reported instead.
            delta = done == 0 ? 1.0 / fps : elapsed;
        }
        const bool open = Step(delta, lastFrame ? capture : nullptr);
        ++done;
        if (!open || lastFrame) break;
    }
    return done;
}

}  // namespace Frontend
