#pragma once
// Graphic: the base of everything a canvas draws (images, texts). It has a colour and says whether
// it catches ray casts; it needs a RectTransform on its object (one is added when it is enabled,
// or first asked for, without one) and draws only under a canvas.
//
// Derived graphics keep their output (a mesh, laid-out text) and rebuild it in UpdateGeometry
// only when something it depends on changed since the last build, compared field by field, so
// that fields written directly (data, property tracks) are picked up as setters would be. The
// layout pass calls UpdateGeometry; readers of the output call it through their accessors.

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public UiBehaviour {
public:
    Graphic() : UiBehaviour(Kind::Graphic) {}

    /// Tint of the graphic.
    Color color = Color::White();
    /// Whether the graphic catches ray casts (touches over it hit it).
    bool raycastTarget = true;

    template <class V>
    static void Fields(V& v) {
        v("color", &Graphic::color);
        v("raycastTarget", &Graphic::raycastTarget);
    }

    /// The object's rectangle (added at creation when missing).
    RectTransform& GetRectTransform() const;
    /// The root canvas that drew this graphic in the last layout pass, or nullptr.
    Canvas* GetCanvas() const { return canvas_.Get(); }
    /// The canvas groups' combined state over this graphic, as of the last layout pass.
    const CanvasGroupState& GroupState() const { return groupState_; }

    /// The graphic's own ray-cast test at a point already inside its rectangle (screen pixels):
    /// the base refuses it under a canvas group that does not block ray casts. The event system
    /// asks only graphics that are raycastTarget.
    [[nodiscard]] virtual bool Raycast(Vector2 screenPoint) const;

    /// Brings the graphic's output up to date; rebuilds only what changed.
    virtual void UpdateGeometry() {}
    /// Preferred size for layout groups, in canvas units (0: no preference).
    virtual float PreferredWidth() { return 0.0f; }
    /// Preferred height at the rectangle's current width.
    virtual float PreferredHeight() { return 0.0f; }

protected:
    /// The rectangle the output is built for (the one the layout pass just laid out, if any).
    Rect CurrentRect() const;

private:
    friend class Canvas;

    mutable Ref<RectTransform> rect_;
    const Rect* passRect_ = nullptr;
    Ref<Canvas> canvas_;
    CanvasGroupState groupState_;
};

}  // namespace Engine
