#pragma once
// Canvas: the root of a screen-space overlay UI. Every UI object below it (objects with a
// RectTransform) is laid out in canvas units and drawn over the scene.
//
// - The canvas drives its own RectTransform: its rectangle is the screen (Screen::Width() x
//   Screen::Height() pixels) divided by the scale factor (the CanvasScaler beside it, else 1),
//   placed so that the rectangle covers the screen with its bottom-left corner at the origin.
//   World space is therefore screen pixels, origin at the bottom left as touches are, and the
//   canvas Transform's scale is the factor; without a scaler world units are canvas units.
//   Under plain scene objects (a health bar carried by a character) the canvas's own local
//   placement is driven so that it still lies so in the world, at z 0, unturned, whatever moves,
//   turns or scales the objects above it.
// - A canvas under another UI object's rectangle is laid out as an ordinary rectangle and drawn
//   with the canvas above it: only canvases at the root run a layout pass and list graphics.
// - Canvases are drawn in sortingOrder, lower first (ties: the one enabled first); inside a canvas
//   graphics are drawn in hierarchy order (parents before children, siblings in order), so the
//   front-most graphic is the last of Graphics().
// - The layout pass (UpdateLayout, run for every canvas by UiSystem) follows the screen size,
//   brings every active rectangle below up to date, lets layout groups place their children and
//   rebuilds the geometry of graphics whose inputs changed. Inactive objects are skipped, and so
//   are objects without a RectTransform with everything below them.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {

class CanvasScaler;
class Graphic;
class RectTransform;
class Transform;
class UiSystem;

class Canvas final : public Behaviour {
public:
    Canvas() = default;
    ~Canvas() override;

    /// Draw order among canvases; lower is drawn first, so higher is in front.
    int sortingOrder = 0;

    template <class V>
    static void Fields(V& v) {
        v("sortingOrder", &Canvas::sortingOrder);
    }

    /// The factor canvas units are scaled by to make screen pixels, as of the last layout.
    float ScaleFactor() const { return scaleFactor_; }
    /// True when no UI rectangle is above this canvas (it is then laid out and drawn itself).
    bool IsRootCanvas() const;
    /// Active, enabled graphics below the canvas in drawing order (back to front), as of the last
    /// layout pass. Call UiSystem::UpdateLayout before reading: it is cheap when nothing changed.
    const std::vector<Graphic*>& Graphics() const { return graphics_; }

    /// The layout pass of this canvas (see above); does nothing for a canvas that is not a root,
    /// not enabled or not active.
    void UpdateLayout();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;

    /// Sets the driven values of the canvas's own rectangle and its Transform's scale.
    void Drive(const RectTransform& rect);
    void Walk(RectTransform& rect, const RectTransform* parent, CanvasGroupState groups);

    float scaleFactor_ = 1.0f;
    Ref<CanvasScaler> scaler_;
    // IsRootCanvas's last answer, the ancestors it was worked out from and RectTransform::Epoch()
    // then: a canvas carried by a scene object is asked at every layout pass.
    mutable std::vector<const Transform*> ancestors_;
    mutable uint64_t ancestorsEpoch_ = 0;
    mutable bool root_ = true;
    std::vector<Graphic*> graphics_;
    UiSystem* system_ = nullptr;
};

}  // namespace Engine
