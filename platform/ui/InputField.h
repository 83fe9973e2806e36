#pragma once
// InputField: a one-line text entry. A finger down on it selects it (EventSystem.h) and starts the
// edit; while it is edited, every frame tick takes the frame's typed text (InputSystem::
// InputString; control characters are dropped), Backspace removes the last character and Return
// raises onSubmit with the text and ends the edit. An edit also ends when the field is
// deselected (a press elsewhere) or stops being interactable; its end raises onEndEdit with the
// text. Disabling the field drops the edit without raising anything. textComponent, a child Text
// usually, shows the text, brought up to date at every change and every late frame tick.

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Engine {

class InputField final : public Selectable {
public:
    InputField() = default;

    std::string text;
    /// Shows the text; optional.
    Ref<Text> textComponent;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

    template <class V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v("text", &InputField::text);
        v("textComponent", &InputField::textComponent);
        v("onEndEdit", &InputField::onEndEdit);
        v("onSubmit", &InputField::onSubmit);
    }

    /// True while the text is being edited.
    [[nodiscard]] bool isFocused() const { return focused_; }
    /// Sets the text (shown at once) without raising anything.
    void SetTextWithoutNotify(std::string value);
    /// Starts an edit (as a selection does) when the field is interactable.
    void ActivateInputField();
    /// Ends the edit, raising onEndEdit; deselects the field when it is the selected object.
    void DeactivateInputField();

    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { EndEdit(); }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void EndEdit();
    void Show();

    bool focused_ = false;
};

}  // namespace Engine
