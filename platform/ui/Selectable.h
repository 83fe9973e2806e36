#pragma once
// Selectable: the base of the controls a finger works (Button, Toggle, InputField). It follows
// the event system's notices to know whether a finger is over it and pressing it, and shows its
// state by tinting its target graphic: the graphic's own colour times the state's colour.
//
// States, first match: Disabled when not interactable (its own flag, or a canvas group above it
// that is not), Pressed while a finger that went down on it is over it, Highlighted while a finger
// is over it, else Normal. A control selects itself (EventSystem::SetSelectedGameObject) when a
// finger goes down on it while it is interactable.
//
// The tint follows the state from frame to frame (late frame tick) and at once on every notice.
// A colour written to the graphic by anyone else becomes its own colour, tinted from then on;
// disabling the control gives the graphic back its own colour.

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace Engine {

/// The tint of each state of a control.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};

    template <class V>
    static void Fields(V& v) {
        v("normalColor", &ColorBlock::normalColor);
        v("highlightedColor", &ColorBlock::highlightedColor);
        v("pressedColor", &ColorBlock::pressedColor);
        v("disabledColor", &ColorBlock::disabledColor);
    }
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    /// Whether the control takes input (canvas groups above may still refuse it).
    bool interactable = true;
    /// The graphic tinted by the state; none shows no state.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    template <class V>
    static void Fields(V& v) {
        v("interactable", &Selectable::interactable);
        v("targetGraphic", &Selectable::targetGraphic);
        v("colors", &Selectable::colors);
    }

    /// interactable, and every canvas group above allows interaction.
    [[nodiscard]] bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    /// True while a finger that went down on the control is over it.
    [[nodiscard]] bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    Selectable() = default;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Tints the target graphic for the current state.
    void UpdateTint();

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Ref<Graphic> tinted_;  // the graphic last tinted
    Color ownColor_;       // its colour before the tint
    Color written_;        // the colour last written to it
};

}  // namespace Engine
