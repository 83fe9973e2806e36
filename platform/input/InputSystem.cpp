/*
 * Queues input as it is fed and turns it into per-frame state in OnInput. The feed methods check
 * each event against what was fed before, not against the visible state, and so keep every queue
 * in a possible order. OnInput then moves touches, keys, buttons, pointer and text forward by one
 * frame, and calls the UI event system last. Between two steps the visible touches, held states
 * and edges stay fixed, however much is fed.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

std::string KeyName(KeyCode key) { return "key code " + std::to_string(static_cast<int>(key)); }

}  // namespace

InputSystem* InputSystem::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<InputSystem>() : nullptr;
}

// Feed ------------------------------------------------------------------------------------------

InputSystem::Finger& InputSystem::FingerFor(int fingerId, const char* call) {
    // Negative ids are refused before the search, so no record is created for one.
    if (fingerId < 0)
        throw std::invalid_argument(std::string("InputSystem::") + call + ": finger " +
                                    std::to_string(fingerId) + " is negative");
    for (Finger& finger : fingers_)
        if (finger.id == fingerId) return finger;
    // Records are made on first use and kept for later touches of the same finger. Adding one may
    // move the others, so a returned reference is good only until the next new finger.
    fingers_.push_back(Finger{fingerId, false, false, {}});
    return fingers_.back();
}

void InputSystem::TouchDown(Vector2 position, int fingerId) {
    Finger& finger = FingerFor(fingerId, "TouchDown");
    // fedDown follows the feed and may run ahead of the visible touch: after TouchDown and TouchUp
    // between two steps it is false again, though the touch has not yet appeared.
    if (finger.fedDown)
        throw std::invalid_argument("InputSystem::TouchDown: finger " + std::to_string(fingerId) +
                                    " is already down");
    finger.fedDown = true;
    // The running number records which finger went down first, across all fingers. Moves, ups and
    // cancels are never sorted and carry 0.
    finger.pending.push_back({FingerEventKind::Down, position, nextDownOrder_++});
}

void InputSystem::TouchMove(Vector2 position, int fingerId) {
    Finger& finger = FingerFor(fingerId, "TouchMove");
    if (!finger.fedDown)
        throw std::invalid_argument("InputSystem::TouchMove: finger " + std::to_string(fingerId) +
                                    " is not down");
    finger.pending.push_back({FingerEventKind::Move, position, 0});
}

void InputSystem::TouchUp(int fingerId) {
    Finger& finger = FingerFor(fingerId, "TouchUp");
    if (!finger.fedDown)
        throw std::invalid_argument("InputSystem::TouchUp: finger " + std::to_string(fingerId) +
                                    " is not down");
    finger.fedDown = false;
    // An up carries no position; the touch ends where its last move left it.
    finger.pending.push_back({FingerEventKind::Up, {}, 0});
}

void InputSystem::TouchCancel(int fingerId) {
    Finger& finger = FingerFor(fingerId, "TouchCancel");
    if (!finger.fedDown)
        throw std::invalid_argument("InputSystem::TouchCancel: finger " + std::to_string(fingerId) +
                                    " is not down");
    finger.fedDown = false;
    finger.pending.push_back({FingerEventKind::Cancel, {}, 0});
}

size_t InputSystem::KeyIndex(KeyCode key, const char* call) {
    // The result indexes keys_ and blocked_ directly, so None, Count and anything above are
    // refused here.
    if (key == KeyCode::None || key >= KeyCode::Count)
        throw std::invalid_argument(std::string("InputSystem::") + call + ": " + KeyName(key) +
                                    " is not a key");
    return static_cast<size_t>(key);
}

size_t InputSystem::ButtonIndex(int button, const char* call) {
    if (button < 0 || button >= kPointerButtonCount)
        throw std::invalid_argument(std::string("InputSystem::") + call + ": pointer button " +
                                    std::to_string(button) + " is outside 0.." +
                                    std::to_string(kPointerButtonCount - 1));
    return static_cast<size_t>(button);
}

void InputSystem::Feed(Switch& state, bool goesDown, const char* what, const char* call) {
    // Refusing a repeated state makes the queued edges of a switch alternate strictly between down
    // and up, which Advance relies on when it applies them one by one.
    if (state.fedHeld == goesDown)
        throw std::invalid_argument(std::string("InputSystem::") + call + ": " + what +
                                    (goesDown ? " is already held" : " is not held"));
    state.fedHeld = goesDown;
    state.pending.push_back(goesDown);
}

void InputSystem::HoldKey(KeyCode key) {
    Feed(keys_[KeyIndex(key, "HoldKey")], true, KeyName(key).c_str(), "HoldKey");
}

void InputSystem::ReleaseKey(KeyCode key) {
    Feed(keys_[KeyIndex(key, "ReleaseKey")], false, KeyName(key).c_str(), "ReleaseKey");
}

void InputSystem::PressKey(KeyCode key) {
    Switch& state = keys_[KeyIndex(key, "PressKey")];
    // If the key is already held this throws before anything is queued, so the release below
    // cannot be fed alone.
    Feed(state, true, KeyName(key).c_str(), "PressKey");
    Feed(state, false, KeyName(key).c_str(), "PressKey");
}

void InputSystem::TypeText(std::string_view text) { pendingText_.append(text); }

void InputSystem::MovePointer(Vector2 position) {
    // Only the latest position is kept: several moves between two steps show up as one jump to the
    // last of them.
    pendingPointerPosition_ = position;
    pointerMoved_ = true;
}

void InputSystem::HoldPointerButton(int button) {
    const std::string name = "pointer button " + std::to_string(button);
    Feed(buttons_[ButtonIndex(button, "HoldPointerButton")], true, name.c_str(), "HoldPointerButton");
}

void InputSystem::ReleasePointerButton(int button) {
    const std::string name = "pointer button " + std::to_string(button);
    Feed(buttons_[ButtonIndex(button, "ReleasePointerButton")], false, name.c_str(), "ReleasePointerButton");
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("InputSystem::SetScreenSize: " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not a screen size");
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputSystem::SetUIEventSystem(Component* eventSystem) {
    // Checked at registration, so a component that cannot ray-cast is reported here instead of
    // being silently ignored by UIEventSystem.
    if (eventSystem && !dynamic_cast<IPointerRaycaster*>(eventSystem))
        throw std::invalid_argument("InputSystem::SetUIEventSystem: '" + eventSystem->GetObjectName() +
                                    "' does not ray-cast pointer events");
    uiEventSystem_ = eventSystem;
}

void InputSystem::ClearUIEventSystem(const Component* eventSystem) {
    // Only the registered system can clear itself. One that is switched off after another has
    // taken over leaves the new one in place.
    if (eventSystem && uiEventSystem_.Get() == eventSystem) uiEventSystem_.Reset();
}

IPointerRaycaster* InputSystem::UIEventSystem() const {
    // With none registered, the cast of a null pointer gives null, which OnInput tests for.
    return dynamic_cast<IPointerRaycaster*>(uiEventSystem_.Get());
}

// State -----------------------------------------------------------------------------------------

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Input: no touch at index " + std::to_string(index) + " of " +
                                std::to_string(TouchCount()));
    return touches_[static_cast<size_t>(index)];
}

const InputSystem::Switch& InputSystem::Key(KeyCode key) const {
    static const Switch kNone;
    // A blocked or invalid key reads as an idle switch. The real one in keys_ still advances, so a
    // key unblocked while held shows as held at once, without a new down edge.
    if (key == KeyCode::None || key >= KeyCode::Count || blocked_[static_cast<size_t>(key)]) return kNone;
    return keys_[static_cast<size_t>(key)];
}

void InputSystem::SetKeyBlocked(KeyCode key, bool blocked) {
    blocked_[KeyIndex(key, "SetKeyBlocked")] = blocked;
}

bool InputSystem::IsKeyBlocked(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count && blocked_[static_cast<size_t>(key)];
}

bool InputSystem::BlockedKeyDown(KeyCode key) const {
    // Reads keys_ directly instead of going through Key(), which would hide the edge of a blocked
    // key.
    return key != KeyCode::None && key < KeyCode::Count && keys_[static_cast<size_t>(key)].down;
}

const InputSystem::Switch& InputSystem::Button(int button) const {
    static const Switch kNone;
    if (button < 0 || button >= kPointerButtonCount) return kNone;
    return buttons_[static_cast<size_t>(button)];
}

// The input step --------------------------------------------------------------------------------

void InputSystem::Advance(Switch& state) {
    // Edges last one frame, so they are cleared even when nothing is queued; held keeps its value.
    state.down = false;
    state.up = false;
    if (state.pending.empty()) return;
    // One edge per frame, so that a press fed between two frames is still seen down then up.
    const bool goesDown = state.pending.front();
    // PressKey on an idle key queues down and up: the first step sets down and held, the second
    // sets up and clears held, and the third clears up.
    state.pending.erase(state.pending.begin());
    state.held = goesDown;
    (goesDown ? state.down : state.up) = true;
}

void InputSystem::AdvanceTouch(Touch& touch, Finger& finger) {
    const Vector2 previous = touch.position;
    auto& pending = finger.pending;
    size_t used = 0;
    // Takes all moves up to the next other event, so a touch catches up with its finger in one
    // frame.
    while (used < pending.size() && pending[used].kind == FingerEventKind::Move)
        touch.position = pending[used++].position;
    // At most one lift is used per step, and a down queued behind it waits for the next. From (0,
    // 0), moves to (10, 0) and (30, 0) followed by an up give phase Ended at (30, 0) with a delta
    // of (30, 0).
    if (used < pending.size() && pending[used].kind != FingerEventKind::Down) {
        touch.phase = pending[used].kind == FingerEventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        ++used;
    } else {
        // Compares positions, not events: moves that come back to the starting point count as
        // Stationary.
        touch.phase = touch.position == previous ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touch.deltaPosition = touch.position - previous;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
}

void InputSystem::OnInput() {
    // Touches that left on the previous frame are gone now.
    std::erase_if(touches_, [this](const Touch& t) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return false;
        // Freeing the finger here lets a down that is already queued begin a new touch later in
        // this same step. The old touch is removed first, so one finger never has two entries.
        for (Finger& finger : fingers_)
            if (finger.id == t.fingerId) finger.live = false;
        return true;
    });
    // Runs before new touches are added, so a touch that begins in this step keeps phase Began for
    // the whole frame, even if its moves or its up are already queued.
    for (Touch& touch : touches_)
        for (Finger& finger : fingers_)
            if (finger.id == touch.fingerId) AdvanceTouch(touch, finger);

    // New fingers join at the end, in the order their downs were fed.
    beginning_.clear();
    // Indices are collected rather than pointers, and fingers_ does not grow during the step.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].live && !fingers_[i].pending.empty()) beginning_.push_back(i);
    // fingers_ is in order of first use, which may differ from the order of these downs. If finger
    // 0 was used earlier, but now finger 1 goes down with order 4 and finger 0 with order 5,
    // finger 1 comes first.
    std::sort(beginning_.begin(), beginning_.end(), [this](size_t a, size_t b) {
        return fingers_[a].pending.front().order < fingers_[b].pending.front().order;
    });
    for (size_t i : beginning_) {
        Finger& finger = fingers_[i];
        // The feed checks guarantee that an idle finger's next event is its down.
        const FingerEvent down = finger.pending.front();
        finger.pending.erase(finger.pending.begin());
        finger.live = true;
        touches_.push_back(Touch{finger.id, down.position, Vector2::Zero(), TouchPhase::Began});
    }

    for (Switch& key : keys_) Advance(key);
    for (Switch& button : buttons_) Advance(button);
    if (pointerMoved_) {
        pointerPosition_ = pendingPointerPosition_;
        pointerMoved_ = false;
    }
    // Swapped, so that both strings keep their storage from frame to frame.
    inputString_.swap(pendingText_);
    pendingText_.clear();

    // Runs last, so the UI sees this frame's touches, keys, pointer and text already in place.
    if (IPointerRaycaster* ui = UIEventSystem()) ui->ProcessInput(*this);
}

}  // namespace Engine
