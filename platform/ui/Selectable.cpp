/*
 * Keeps a graphic's colour at its own colour times the tint of the control's state. Pointer
 * notices only set flags and call UpdateTint, which works the state out afresh; the late tick does
 * the same, so a change that brings no notice, such as a canvas group refusing input, shows too.
 * The colour last written is remembered to tell this class's tint from a colour set by others.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectiveFor(GetTransform()).interactable;
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable())
        if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&GetSceneObject());
    // Set even while input is refused, so a control that becomes interactable under a held finger
    // shows as pressed.
    pointerDown_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    // A colour that is not the last tint was written by someone else and stays.
    if (Graphic* graphic = tinted_.Get(); graphic && graphic->color == written_) graphic->color = ownColor_;
    tinted_.Reset();
}

void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::UpdateTint() {
    Graphic* graphic = targetGraphic.Get();
    if (tinted_.Get() != graphic) {
        // A new target: the old one gets its own colour back.
        if (Graphic* old = tinted_.Get(); old && old->color == written_) old->color = ownColor_;
        tinted_ = graphic;
        if (graphic) ownColor_ = graphic->color;
    } else if (graphic && graphic->color != written_) {
        // Without the comparison with written_ the tint would multiply into itself each frame. If
        // 0.5 is written over a tinted graphic, 0.5 becomes the own colour, and a 0.8 tint then
        // gives 0.4.
        ownColor_ = graphic->color;
    }
    if (!graphic) return;
    Color state = colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            state = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            state = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            state = colors.disabledColor;
            break;
    }
    written_ = ownColor_ * state;
    if (graphic->color != written_) graphic->color = written_;
}

}  // namespace Engine
