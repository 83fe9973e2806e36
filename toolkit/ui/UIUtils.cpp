/*
 * Answers touch queries against the UI, places elements over world points and empties lists of
 * entries. IsInputBlocked asks the current run's UI event system for the hits and lets BlocksInput
 * judge each hit object. AlignToWorldPosition goes from world to viewport, from there to canvas
 * units around the canvas centre, and finally to the space of the element's parent;
 * AlignToWorldObject feeds it a transform's position.
 */
#include "toolkit/ui/UIUtils.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/ui/UIInputBlocker.h"

namespace Vantu::Toolkit {

namespace {

// The touch input asks every frame: the results list lives with the run and keeps its storage.
struct InputBlockScratch final : Engine::RunService {
    std::vector<Engine::RaycastResult> results;
};

}  // namespace

bool UIUtils::IsInputBlocked(Engine::Vector2 screenPosition) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    const Engine::InputSystem* input = runtime ? runtime->FindService<Engine::InputSystem>() : nullptr;
    Engine::IPointerRaycaster* eventSystem = input ? input->UIEventSystem() : nullptr;
    if (!eventSystem) return false;
    Engine::PointerEventData pointer;
    pointer.position = screenPosition;
    std::vector<Engine::RaycastResult>& results = runtime->Slot<InputBlockScratch>().results;
    // The list still holds the hits of the previous query; clearing it drops them but keeps the
    // allocated storage.
    results.clear();
    eventSystem->RaycastAll(pointer, results);
    for (const Engine::RaycastResult& result : results)
        if (result.gameObject && BlocksInput(*result.gameObject)) return true;
    return false;
}

bool UIUtils::BlocksInput(const Engine::SceneObject& object) {
    // Asks only whether the components are present, not whether they are enabled, so a disabled
    // button still takes the touch.
    return object.GetComponent<Engine::Button>() != nullptr ||
           object.GetComponent<UIInputBlocker>() != nullptr;
}

void UIUtils::AlignToWorldPosition(Engine::Vector3 worldPosition, Engine::RectTransform& rectTransform) {
    // Bars over characters align every frame: the message is only put together for a failure.
    const auto fail = [&rectTransform](const std::string& what) {
        throw std::runtime_error("UIUtils.AlignToWorldPosition on '" + rectTransform.GetObjectName() +
                                 "': " + what);
    };
    Engine::Canvas* canvas = rectTransform.GetComponentInParent<Engine::Canvas>(true);
    if (!canvas) fail("no canvas above the element");
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) fail("no main camera");

    const Engine::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    // Written as a negated comparison so that a depth that is not a number also returns here.
    if (!(viewport.z > 0.0f)) return;  // behind the camera (or on its plane): nothing to show

    auto* canvasRect = canvas->GetComponent<Engine::RectTransform>();
    if (!canvasRect) fail("the canvas '" + canvas->GetObjectName() + "' has no rectangle");
    // Read first: reading the canvas's rectangle lays it out, its scale included.
    const Engine::Vector2 size = canvasRect->GetRect().Size();
    const Engine::Transform& canvasTransform = canvasRect->GetTransform();
    const float scale = canvasTransform.LocalScale().x;
    if (scale == 0.0f) fail("the canvas '" + canvas->GetObjectName() + "' has a scale of 0");

    // Viewport coordinates run from 0 to 1 from one corner, while the result is measured from the
    // centre. On a 1920 x 1080 canvas, viewport (0.75, 0.5) gives (1440 - 960, 540 - 540) = (480,
    // 0).
    const Engine::Vector2 screen(viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f);
    Engine::Vector2 offset;
    if (const Engine::Transform* parent = rectTransform.GetTransform().GetParent()) {
        // World distances are divided by the canvas scale to get canvas units; the x scale serves
        // both axes, so the canvas must be scaled evenly. With scale 2, a parent 200 world units
        // right of the centre has offset 100, and the 480 above becomes a local x of 380. An
        // element without a parent keeps a zero offset.
        const Engine::Vector3 fromCentre = parent->Position() - canvasTransform.Position();
        offset = Engine::Vector2(fromCentre.x / scale, fromCentre.y / scale);
    }
    rectTransform.GetTransform().SetLocalPosition(
        Engine::Vector3(screen.x - offset.x, screen.y - offset.y, 0.0f));
}

void UIUtils::AlignToWorldObject(const Engine::Transform& target, Engine::RectTransform& rectTransform) {
    AlignToWorldPosition(target.Position(), rectTransform);
}

void UIUtils::ClearChildren(Engine::Transform& parent) {
    // References are gathered first because hooks run by the deactivation may change the child
    // list; a child that is gone by its turn is skipped.
    std::vector<Engine::Ref<Engine::SceneObject>> old;
    old.reserve(parent.Children().size());
    for (Engine::Transform* child : parent.Children()) old.emplace_back(&child->GetSceneObject());
    for (const Engine::Ref<Engine::SceneObject>& child : old)
        if (Engine::SceneObject* o = child.Get()) {
            o->SetActive(false);
            Engine::Destroy(o);
        }
}

}  // namespace Vantu::Toolkit
