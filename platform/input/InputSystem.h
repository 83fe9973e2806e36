#pragma once
// InputSystem: the input model of one runtime — touches, keys, typed text, the pointer and its
// buttons, the screen they are measured on, and the UI event system that ray-casts pointer events.
//
// Feeders (the desktop frontend, tests, scripts) report what happens with the feed calls; the
// runtime's input step (OnInput, before the frame ticks) turns what was fed since the previous
// step into this frame's state, which game code reads through the Input facade.
//
// Every edge is seen for exactly one frame, however fast the feed is: a touch is Began on one
// frame, then Moved or Stationary, then Ended (or Canceled) on one frame and gone on the next; a
// key or button is "down" on one frame and "up" on one frame. A down and an up fed before the
// same step are therefore spread over two frames instead of cancelling out, so a quick tap is
// never lost. Moves fed between two steps are merged into the last position.
//
// Touches are ordered by the frame they began in (then by feed order): index 0 is the oldest
// finger still on the screen.
//
// The UI event system, when one is set, gets this frame's touches at the end of the step
// (IPointerRaycaster::ProcessInput): UI notices such as a button's click run before the frame
// ticks, which read the same touches.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/input/IPointerRaycaster.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/scene/Runtime.h"

namespace Engine {

class InputSystem : public RuntimeSystem {
public:
    /// Pointer buttons: 0 main, 1 secondary, 2 middle.
    static constexpr int kPointerButtonCount = 3;
    /// Screen size until the frontend reports its own: a portrait phone.
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    /// The input system of the current runtime, or nullptr when there is no runtime or it has not
    /// made one yet (then there is no input: no touch, no key, the default screen).
    [[nodiscard]] static InputSystem* Find();

    // Feed --------------------------------------------------------------------------------------
    // Each call takes effect at the next input step. Calls that contradict the fed state (a finger
    // that goes down twice, a key released that is not held) are faults of the feeder and throw
    // std::invalid_argument naming the finger, key or button.

    /// A finger goes down at position (screen pixels). fingerId >= 0.
    void TouchDown(Vector2 position, int fingerId = 0);
    /// A finger that is down moves to position.
    void TouchMove(Vector2 position, int fingerId = 0);
    /// A finger that is down lifts where it last was.
    void TouchUp(int fingerId = 0);
    /// The system takes away a finger that is down (an incoming call, a gesture): Canceled phase.
    void TouchCancel(int fingerId = 0);
    /// A key goes down and stays held.
    void HoldKey(KeyCode key);
    /// A held key is released.
    void ReleaseKey(KeyCode key);
    /// A key goes down and is released: down on the next step, up on the one after.
    void PressKey(KeyCode key);
    /// Text typed on the keyboard (UTF-8, printable characters; Backspace and Return come as
    /// keys). Everything typed before one step is that frame's InputString().
    void TypeText(std::string_view text);
    /// The pointer moves to position (screen pixels).
    void MovePointer(Vector2 position);
    /// A pointer button goes down and stays held.
    void HoldPointerButton(int button = 0);
    /// A held pointer button is released.
    void ReleasePointerButton(int button = 0);
    /// The screen's size in pixels, effective at once. Both must be above 0.
    void SetScreenSize(int width, int height);

    /// Makes eventSystem the UI event system that pointer events are ray-cast through; it must
    /// implement IPointerRaycaster (else std::invalid_argument). nullptr clears it.
    void SetUIEventSystem(Component* eventSystem);
    /// Blocks or unblocks a key. While blocked, every reader sees the key untouched (not held,
    /// never down or up) and only the blocker reads it, through BlockedKeyDown: how a full-screen
    /// ad keeps the back key from the game. The feed goes on as usual.
    void SetKeyBlocked(KeyCode key, bool blocked);
    [[nodiscard]] bool IsKeyBlocked(KeyCode key) const;
    /// True on the frame a key went down, blocked or not.
    [[nodiscard]] bool BlockedKeyDown(KeyCode key) const;
    /// Clears the UI event system if it is eventSystem (an older one leaving keeps the newer).
    void ClearUIEventSystem(const Component* eventSystem);
    /// The UI event system while its component is alive, else nullptr.
    IPointerRaycaster* UIEventSystem() const;

    // This frame's state -----------------------------------------------------------------------
    /// Fingers on the screen this frame, those that lifted this frame included.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at index (0 <= index < TouchCount(), else std::out_of_range).
    const Touch& GetTouch(int index) const;
    /// True while the key is held.
    [[nodiscard]] bool GetKey(KeyCode key) const { return Key(key).held; }
    /// True on the frame the key went down.
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    /// True on the frame the key was released.
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    /// The text typed since the previous frame (UTF-8), empty when nothing was.
    const std::string& InputString() const { return inputString_; }
    /// The pointer's position in screen pixels.
    Vector2 PointerPosition() const { return pointerPosition_; }
    /// True while the pointer button is held (0 <= button < kPointerButtonCount).
    [[nodiscard]] bool GetPointerButton(int button) const { return Button(button).held; }
    /// True on the frame the pointer button went down.
    [[nodiscard]] bool GetPointerButtonDown(int button) const { return Button(button).down; }
    /// True on the frame the pointer button was released.
    [[nodiscard]] bool GetPointerButtonUp(int button) const { return Button(button).up; }
    /// Screen width in pixels.
    int ScreenWidth() const { return screenWidth_; }
    /// Screen height in pixels.
    int ScreenHeight() const { return screenHeight_; }

    /// The input step: applies what was fed since the previous one.
    void OnInput() override;

private:
    enum class FingerEventKind : uint8_t { Down, Move, Up, Cancel };
    struct FingerEvent {
        FingerEventKind kind = FingerEventKind::Down;
        Vector2 position;
        uint64_t order = 0;  // feed order of downs, so fingers that begin together keep it
    };
    struct Finger {
        int id = 0;
        bool fedDown = false;  // state after every fed event, for checking the feed
        bool live = false;     // has a touch in touches_ this frame
        std::vector<FingerEvent> pending;
    };
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
        bool fedHeld = false;
        std::vector<bool> pending;  // true: goes down, false: released
    };

    Finger& FingerFor(int fingerId, const char* call);
    const Switch& Key(KeyCode key) const;
    const Switch& Button(int button) const;
    static size_t KeyIndex(KeyCode key, const char* call);
    static size_t ButtonIndex(int button, const char* call);
    static void Feed(Switch& state, bool goesDown, const char* what, const char* call);
    static void Advance(Switch& state);
    static void AdvanceTouch(Touch& touch, Finger& finger);

    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;
    std::array<Switch, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> blocked_{};
    std::array<Switch, kPointerButtonCount> buttons_{};
    std::string inputString_;
    std::string pendingText_;
    Vector2 pointerPosition_;
    Vector2 pendingPointerPosition_;
    bool pointerMoved_ = false;
    uint64_t nextDownOrder_ = 0;
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
    Ref<Component> uiEventSystem_;
    std::vector<size_t> beginning_;  // scratch of OnInput, kept to avoid allocating each frame
};

}  // namespace Engine
