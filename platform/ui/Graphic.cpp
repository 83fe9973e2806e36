/*
 * Finds or creates a graphic's rectangle, answers the base ray-cast test from its group state, and
 * picks the rectangle its output is built for.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    // The lookup runs only while rect_ is empty; later calls reuse it.
    if (!rect_) {
        SceneObject& object = GetSceneObject();
        RectTransform* rect = object.GetComponent<RectTransform>();
        rect_ = rect ? rect : object.AddComponent<RectTransform>();
    }
    return *rect_.Get();
}

bool Graphic::Raycast(Vector2 /*screenPoint*/) const { return groupState_.blocksRaycasts; }

Rect Graphic::CurrentRect() const { return passRect_ ? *passRect_ : GetRectTransform().GetRect(); }

}  // namespace Engine
