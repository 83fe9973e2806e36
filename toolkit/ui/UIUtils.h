#pragma once
// UIUtils: small rules the screens and the touch input share: whether a touch belongs to the UI,
// and where a world point falls on a canvas.

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Vantu::Toolkit {

class UIUtils {
public:
    /// True when a UI element under screenPosition (pixels) takes the touch: walking the UI event
    /// system's ray cast there front-most first, an object carrying a Button (enabled, interactable
    /// and visible or not) or a UIInputBlocker comes before the walk ends. Other graphics do not
    /// block. Without a UI event system nothing is under any position and nothing blocks. Reuses
    /// one result list per run, so a steady frame allocates nothing.
    [[nodiscard]] static bool IsInputBlocked(Engine::Vector2 screenPosition);

    /// Places rectTransform over the main camera's projection of worldPosition, on the canvas
    /// that contains it: its local position becomes the point's offset from the canvas centre,
    /// minus its parent's offset from that centre, in canvas units, with z = 0. A point on or
    /// behind the camera plane leaves it where it was. Assumes the parent is neither rotated nor
    /// scaled relative to the canvas. No canvas above the element, no main camera or a canvas of
    /// scale 0 are set-up errors (std::runtime_error).
    static void AlignToWorldPosition(Engine::Vector3 worldPosition, Engine::RectTransform& rectTransform);
    /// AlignToWorldPosition with target's world position.
    static void AlignToWorldObject(const Engine::Transform& target, Engine::RectTransform& rectTransform);

    /// Hides every child of parent at once and destroys it at the end of the frame, so that old
    /// entries of a list are never laid out beside the new ones built after the call.
    static void ClearChildren(Engine::Transform& parent);

private:
    [[nodiscard]] static bool BlocksInput(const Engine::SceneObject& object);
};

}  // namespace Vantu::Toolkit
