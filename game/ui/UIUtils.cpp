#include "game/ui/UIUtils.h"

#include <vector>

#include "game/ui/UIInputBlocker.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"

namespace Vantu::Toolkit {

bool UIUtils::IsInputBlocked(Engine::Vector2 screenPosition) {
    const Engine::InputSystem* input = Engine::InputSystem::Find();
    Engine::IPointerRaycaster* eventSystem = input ? input->UIEventSystem() : nullptr;
    if (!eventSystem) return false;
    const Engine::PointerEventData pointer{screenPosition, 0};
    std::vector<Engine::RaycastResult> results;
    eventSystem->RaycastAll(pointer, results);
    for (const Engine::RaycastResult& result : results)
        if (result.gameObject && BlocksInput(*result.gameObject)) return true;
    return false;
}

bool UIUtils::BlocksInput(const Engine::SceneObject& object) {
    // Buttons block as well; their check joins this one when the UI toolkit brings its button.
    return object.GetComponent<UIInputBlocker>() != nullptr;
}

}  // namespace Vantu::Toolkit
