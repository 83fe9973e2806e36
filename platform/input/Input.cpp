/*
 * Answers game code's questions about input by finding the current runtime's InputSystem on each
 * call and passing the question on. Nothing is cached here, so the answers follow whichever
 * runtime is current. Without an InputSystem most calls return an idle value, while GetTouch
 * throws.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.h"

namespace Engine {

int Input::TouchCount() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* input = InputSystem::Find();
    // There is no neutral touch to return, so this fails with the same exception type as a bad
    // index in InputSystem. Looping up to TouchCount() never gets here, since that is 0 in this
    // case.
    if (!input) throw std::out_of_range("Input: no touch at index " + std::to_string(index) + " of 0");
    return input->GetTouch(index);
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = InputSystem::Find();
    return input && input->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = InputSystem::Find();
    return input && input->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = InputSystem::Find();
    return input && input->GetKeyUp(key);
}

// Mouse buttons are the InputSystem's pointer buttons, under the same numbers.
bool Input::GetMouseButton(int button) {
    const InputSystem* input = InputSystem::Find();
    return input && input->GetPointerButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = InputSystem::Find();
    return input && input->GetPointerButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = InputSystem::Find();
    return input && input->GetPointerButtonUp(button);
}

std::string Input::inputString() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->InputString() : std::string();
}

Vector3 Input::mousePosition() {
    const InputSystem* input = InputSystem::Find();
    const Vector2 p = input ? input->PointerPosition() : Vector2::Zero();
    return {p.x, p.y, 0.0f};
}

}  // namespace Engine
