/*
 * Edits text by polling the frame's input in Update and copies it to textComponent through Show.
 * focused_ decides whether input is taken: ActivateInputField sets it, while EndEdit clears it and
 * raises onEndEdit. DeactivateInputField goes through the EventSystem when this object is
 * selected, so that selection and edit end together.
 */
#include "platform/ui/InputField.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

namespace {

/// Drops the last UTF-8 character of text.
void PopCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop took the continuation bytes; this takes the lead or ASCII byte. For C3 A9, A9 goes
    // first, then C3.
    if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    Show();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    EventSystem* events = EventSystem::Current();
    if (events && events->CurrentSelectedGameObject() == &GetSceneObject())
        events->SetSelectedGameObject(nullptr);  // its deselect notice ends the edit
    else
        EndEdit();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise it
    // twice.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const InputSystem* input = InputSystem::Find();
    if (!input) return;
    bool changed = false;
    for (char c : input->InputString()) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so multi-byte UTF-8 characters enter whole, byte by byte.
        if (byte < 0x20 || byte == 0x7F) continue;
        text.push_back(c);
        changed = true;
    }
    // Runs after the typed text, so it can remove a character typed in the same frame.
    if (input->GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        PopCharacter(text);
        changed = true;
    }
    if (changed) Show();
    if (input->GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text);
        DeactivateInputField();
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Picks up direct writes to the public text field.
    Show();
}

void InputField::Show() {
    if (Text* shown = textComponent.Get(); shown && shown->text != text) shown->text = text;
}

}  // namespace Engine
