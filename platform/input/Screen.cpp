#include "platform/input/Screen.h"

#include "platform/input/InputSystem.h"

namespace Engine {

int Screen::Width() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->ScreenWidth() : InputSystem::kDefaultScreenWidth;
}

int Screen::Height() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->ScreenHeight() : InputSystem::kDefaultScreenHeight;
}

}  // namespace Engine
