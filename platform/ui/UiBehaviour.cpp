/*
 * Keeps a behaviour in its RectTransform's list from enabling until it is disabled or destroyed;
 * listedBy_ remembers which list holds it.
 */
#include "platform/ui/UiBehaviour.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

UiBehaviour::~UiBehaviour() {
    // Covers destruction without an OnDisable first; after one, listedBy_ is already reset.
    if (RectTransform* rect = listedBy_.Get()) std::erase(rect->behaviours_, this);
}

void UiBehaviour::OnEnable() {
    SceneObject& object = GetSceneObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = object.AddComponent<RectTransform>();
    rect->behaviours_.push_back(this);
    listedBy_ = rect;
}

void UiBehaviour::OnDisable() {
    if (RectTransform* rect = listedBy_.Get()) std::erase(rect->behaviours_, this);
    listedBy_.Reset();
}

}  // namespace Engine
