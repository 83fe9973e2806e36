#pragma once
// EventSystem: the UI's touch handling. One component placed in the scene (usually beside the UI
// root); while it is enabled it is the run's current one: the input system ray-casts pointer
// events through it (IsInputBlocked, the touch control) and hands it every frame's touches at the
// end of the input step (frame step 4), before the frame ticks. Enabling a second one makes it
// the current one; disabling the current one leaves the run without one until another is enabled.
//
// Ray casts (RaycastAll) lay the UI out first (UiSystem::UpdateLayout, cheap when nothing
// changed), then list the graphics under the point front-most first: canvases by sortingOrder,
// higher first (ties: the one enabled later), and inside a canvas by hierarchy order, children in
// front of their parent and later siblings in front of earlier ones. Only graphics that are
// active, enabled and raycastTarget count, and each graphic's own test (Graphic::Raycast) must
// accept the point: the base test refuses it under a canvas group that does not block ray casts.
//
// Notices, per finger (EventHandlers.h). Each goes to the front-most graphic's object or, when
// that object has no enabled handler for it, to the nearest ancestor that has one:
// - enter and exit follow the object under the finger (every object from it up to the first one
//   shared with the previous chain gets its notice); a lifted finger exits everything;
// - down when the finger goes down; the object that took it (or else the one that would take a
//   click) is the pressed object;
// - up to the pressed object when the finger lifts or is taken away, wherever it is then;
// - click when the finger lifts over the element it went down on: the click receiver found from
//   the object under the finger then must be the one found at the press. A finger released
//   elsewhere, or taken away (cancelled), clicks nothing.
// A press over an object that is not the selected one (or over nothing) clears the selection;
// selectables select themselves on their down notice (Selectable.h).
//
// Steady frames allocate nothing: results and pointer records are kept and reused.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/ScratchStack.h"
#include "platform/input/IPointerRaycaster.h"
#include "platform/scene/Behaviour.h"

namespace Engine {

class SceneObject;

class EventSystem final : public Behaviour, public IPointerRaycaster {
public:
    EventSystem() = default;
    ~EventSystem() override;

    /// The current run's event system, or nullptr when none is enabled.
    [[nodiscard]] static EventSystem* Current();

    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    /// The same at a screen position (pixels).
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);
    void ProcessInput(const InputSystem& input) override;

    /// The selected object (an input field being edited, the last pressed control), or nullptr.
    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the selected object, then selects object (nullptr: nothing). A call from inside
    /// a select or deselect notice is refused with a logged error.
    void SetSelectedGameObject(SceneObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int fingerId = 0;
        bool live = false;
        Vector2 pressPosition;
        Ref<SceneObject> press;  // took the down (or would take a click)
        Ref<SceneObject> click;  // the click receiver found at the press
        // The objects the finger is over, the front-most graphic's first, then its ancestors.
        std::vector<Ref<SceneObject>> hovered;
    };

    Pointer& PointerFor(int fingerId);
    SceneObject* FrontMost(Vector2 screenPosition);
    void UpdateHover(Pointer& pointer, SceneObject* over, const PointerEventData& data);
    void Press(Pointer& pointer, SceneObject* over, const PointerEventData& data);
    /// Up to the pressed object, then a click when over still leads to the click receiver.
    void Release(Pointer& pointer, SceneObject* over, bool canceled, const PointerEventData& data);
    /// Releases without a click and exits everything (the finger is gone).
    void Drop(Pointer& pointer, const PointerEventData& data);

    std::vector<RaycastResult> results_;
    std::vector<Pointer> pointers_;
    std::vector<Ref<SceneObject>> chain_;  // scratch of UpdateHover
    ScratchStack<Ref<Component>> handlers_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
};

}  // namespace Engine
