/*
 * Turns touches into notices on UI objects and keeps the selected object. ProcessInput gives each
 * finger a Pointer record, ray-casts for the front-most graphic and passes its object to
 * UpdateHover, Press and Release, which find handlers on it or its parents and call them through
 * Execute. Drop ends a finger, whether it lifted, was canceled, vanished from the input or was cut
 * off by OnDisable. Handlers may destroy objects or disable this component, so objects are held as
 * Ref across notices.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

namespace {

// The cast goes sideways from Component to an unrelated interface, so it depends on the runtime
// type. A disabled handler counts as absent, which lets HandlerObject climb on to a parent.
template <class H>
bool IsHandler(const Component& c) {
    return dynamic_cast<const H*>(&c) && c.IsEnabledInHierarchy() && !c.IsDestroying();
}

template <class H>
bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (IsHandler<H>(*c)) return true;
    return false;
}

/// The object itself or its nearest ancestor with an enabled handler of H, or nullptr.
template <class H>
SceneObject* HandlerObject(SceneObject* from) {
    // An enabled handler that ignores the notice still ends the climb: a click on a Button that is
    // not interactable does not reach a click handler on its parent.
    for (SceneObject* o = from; o; o = o->ParentObject())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

/// Calls every enabled handler of H on object. The handlers are listed first, so that one which
/// adds or removes components (or destroys the object) does not disturb the walk.
template <class H, class F>
void Execute(ScratchStack<Ref<Component>>& scratch, SceneObject* object, F&& call) {
    if (!object) return;
    auto handlers = scratch.Borrow();
    for (const auto& c : object->Components())
        if (IsHandler<H>(*c)) handlers->emplace_back(c.get());
    for (const Ref<Component>& ref : *handlers) {
        Component* c = ref.Get();
        // Tested again because an earlier handler in the list may have destroyed or disabled this
        // one.
        if (!c || !IsHandler<H>(*c)) continue;
        Runtime::Guarded(c, [&] { call(*dynamic_cast<H*>(c)); });
    }
}

// Destroyed entries read as null, so callers skip null objects before asking.
bool Contains(const std::vector<Ref<SceneObject>>& chain, const SceneObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [&](const Ref<SceneObject>& r) { return r.Get() == object; });
}

}  // namespace

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    const InputSystem* input = InputSystem::Find();
    return input ? dynamic_cast<EventSystem*>(input->UIEventSystem()) : nullptr;
}

void EventSystem::OnEnable() {
    if (Runtime* runtime = GetSceneObject().GetRuntime())
        runtime->GetService<InputSystem>().SetUIEventSystem(this);
}

void EventSystem::OnDisable() {
    // Fingers in progress are let go without a click, so no control stays pressed, and the
    // selection ends, so no field keeps taking keys.
    for (Pointer& pointer : pointers_)
        if (pointer.live) Drop(pointer, PointerEventData{{}, 0, pointer.fingerId, pointer.pressPosition});
    SetSelectedGameObject(nullptr);
    if (Runtime* runtime = GetSceneObject().GetRuntime())
        if (InputSystem* input = runtime->FindService<InputSystem>()) input->ClearUIEventSystem(this);
}

// Ray casts -------------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    PointerEventData data;
    data.position = screenPosition;
    RaycastAll(data, results);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    Runtime* runtime = GetSceneObject().GetRuntime();
    UiSystem* ui = runtime ? runtime->FindService<UiSystem>() : nullptr;
    if (!ui) return;
    ui->UpdateLayout();
    const Vector2 point = eventData.position;
    const std::vector<Canvas*>& canvases = ui->Canvases();
    // Counts hits, front-most first. With two canvases of two graphics each, all hit, depth 0 is
    // the last graphic of the last canvas and depth 3 the first graphic of the first.
    int depth = 0;
    // Both lists are in drawing order, back to front: walk them from the end.
    for (size_t i = canvases.size(); i-- > 0;) {
        const std::vector<Graphic*>& graphics = canvases[i]->Graphics();
        for (size_t j = graphics.size(); j-- > 0;) {
            Graphic* graphic = graphics[j];
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            if (!graphic->GetRectTransform().ContainsWorldPoint(point) || !graphic->Raycast(point)) continue;
            results.push_back({&graphic->GetSceneObject(), depth++});
        }
    }
}

SceneObject* EventSystem::FrontMost(Vector2 screenPosition) {
    RaycastAll(screenPosition, results_);
    return results_.empty() ? nullptr : results_.front().gameObject;
}

// Touches -----------------------------------------------------------------------------------------

EventSystem::Pointer& EventSystem::PointerFor(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.live && p.fingerId == fingerId) return p;
    // Records are reused, so a new finger keeps the storage of an earlier one.
    auto slot = std::find_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.live; });
    Pointer& p = slot != pointers_.end() ? *slot : pointers_.emplace_back();
    // Whatever the earlier finger left is wiped, or the new one could click or exit objects it
    // never touched.
    p.fingerId = fingerId;
    p.live = true;
    p.pressPosition = {};
    p.press.Reset();
    p.click.Reset();
    p.hovered.clear();
    return p;
}

void EventSystem::ProcessInput(const InputSystem& input) {
    if (!IsActiveAndEnabled()) return;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        Pointer& pointer = PointerFor(touch.fingerId);
        // Set in this phase alone and passed along with the later ones. A finger first met
        // mid-touch has no press recorded, so it can hover but not click.
        if (touch.phase == TouchPhase::Began) pointer.pressPosition = touch.position;
        const PointerEventData data{touch.position, 0, touch.fingerId, pointer.pressPosition};
        switch (touch.phase) {
            case TouchPhase::Began: {
                // Held as a Ref: a notice may destroy it.
                const Ref<SceneObject> over = FrontMost(touch.position);
                // Enter notices go out before the down notice, so a control has heard that the
                // finger is over it by the time it is pressed.
                UpdateHover(pointer, over.Get(), data);
                Press(pointer, over.Get(), data);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // The UI may move under a resting finger too.
                UpdateHover(pointer, FrontMost(touch.position), data);
                break;
            case TouchPhase::Ended: {
                const Ref<SceneObject> over = FrontMost(touch.position);
                UpdateHover(pointer, over.Get(), data);
                // Must come before Drop: it empties press and click, so Drop then sends only the
                // exits. The other order would end the press as canceled and lose the click.
                Release(pointer, over.Get(), false, data);
                Drop(pointer, data);
                break;
            }
            case TouchPhase::Canceled:
                Drop(pointer, data);
                break;
        }
    }
    // A finger this frame does not list (the event system came or went mid-touch) is let go.
    for (Pointer& pointer : pointers_) {
        if (!pointer.live) continue;
        bool listed = false;
        for (int i = 0; i < input.TouchCount() && !listed; ++i)
            listed = input.GetTouch(i).fingerId == pointer.fingerId;
        if (!listed) Drop(pointer, PointerEventData{{}, 0, pointer.fingerId, pointer.pressPosition});
    }
}

void EventSystem::UpdateHover(Pointer& pointer, SceneObject* over, const PointerEventData& data) {
    // The chain starts at the innermost object, so an equal front means the finger is still on the
    // same one. A null over goes on even when the front was destroyed, because its surviving
    // ancestors still need their exits.
    if (!pointer.hovered.empty() && pointer.hovered.front().Get() == over && over) return;
    chain_.clear();
    for (SceneObject* o = over; o; o = o->ParentObject()) chain_.emplace_back(o);
    // Exits first, from the object left up to the first one the new chain shares.
    for (const Ref<SceneObject>& old : pointer.hovered) {
        SceneObject* o = old.Get();
        if (!o || Contains(chain_, o)) continue;
        Execute<IPointerExitHandler>(handlers_, o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Moving from button A to its sibling B under panel P exits A and enters B; P is in both
    // chains and hears nothing.
    for (const Ref<SceneObject>& now : chain_) {
        SceneObject* o = now.Get();
        if (!o || Contains(pointer.hovered, o)) continue;
        Execute<IPointerEnterHandler>(handlers_, o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
    pointer.hovered.swap(chain_);
}

void EventSystem::Press(Pointer& pointer, SceneObject* over, const PointerEventData& data) {
    // A press outside the selected object's reach ends the selection, also when it hits nothing.
    // Press itself never selects the new object.
    if (HandlerObject<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
    SceneObject* down = HandlerObject<IPointerDownHandler>(over);
    pointer.click = HandlerObject<IPointerClickHandler>(over);
    // The up notice goes to whichever object took the down, else to the click object. With a down
    // handler on a child and a click handler on its parent, the child gets down and up and the
    // parent gets the click.
    pointer.press = down ? down : pointer.click.Get();
    Execute<IPointerDownHandler>(handlers_, down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Release(Pointer& pointer, SceneObject* over, bool canceled, const PointerEventData& data) {
    const Ref<SceneObject> click = pointer.click;
    const Ref<SceneObject> press = pointer.press;
    // Emptied before any notice runs: if a handler disables the event system, OnDisable drops this
    // finger and must not find the press again, or the up would be sent twice.
    pointer.press.Reset();
    pointer.click.Reset();
    Execute<IPointerUpHandler>(handlers_, press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (canceled || !click) return;
    // Looked up after the up notice: an up that disables the control also stops its click.
    if (HandlerObject<IPointerClickHandler>(over) != click.Get()) return;
    Execute<IPointerClickHandler>(handlers_, click.Get(),
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

// The up notice still goes out so that a pressed control can reset, but canceled holds back the
// click. The null hover then exits every object left in the chain, and the record becomes free for
// another finger.
void EventSystem::Drop(Pointer& pointer, const PointerEventData& data) {
    if (pointer.press || pointer.click) Release(pointer, nullptr, true, data);
    UpdateHover(pointer, nullptr, data);
    pointer.live = false;
}

// Selection ---------------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    // OnSelect and OnDeselect handlers cannot change the selection themselves: a nested request is
    // logged and dropped, which keeps the two notices paired.
    if (selecting_) {
        Log::Error("EventSystem: a selection was asked for while the selection was changing", this);
        return;
    }
    SceneObject* old = selected_.Get();
    // A destroyed selection reads as null, so clearing it afterwards sends no notice.
    if (old == object) return;
    selecting_ = true;
    // Stored before the notices, so the new object is already in place while the old one hears
    // OnDeselect.
    selected_ = object;
    Execute<IDeselectHandler>(handlers_, old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(handlers_, object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

}  // namespace Engine
