// Input fields: a finger down selects the field and starts the edit; typed text, Backspace and
// Return reach it only while it is edited; Return submits and ends the edit, a press elsewhere
// only ends it; the child text shows what was typed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An input field with a child label, and a button apart from it. The callbacks of both write to
// one log, so a test can check the order of events across the two. The callbacks capture this, so
// a scene must stay where it was constructed: a copy's listeners would still write to the first
// one.
struct FieldScene {
    EventWorld ui;
    InputField* field = nullptr;
    Text* label = nullptr;
    Button* ok = nullptr;
    std::vector<std::string> log;

    FieldScene() {
        // The tests' points depend on these rectangles: (150, 150) hits the field, (150, 350) the
        // button and (900, 900) neither.
        Image& back = ui.MakeImage("Password", At(100, 100, 600, 100));
        field = back.GetSceneObject().AddComponent<InputField>();
        field->targetGraphic = &back;
        label = ui.Make("Label", Filling(), &back.GetSceneObject()).GetSceneObject().AddComponent<Text>();
        // The label fills the field, so it must not take the presses meant for the image behind
        // it.
        label->raycastTarget = false;
        field->textComponent = label;
        field->onSubmit.AddListener([this](const std::string& t) { log.push_back("submit " + t); });
        field->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end " + t); });
        ok = &ui.MakeButton("Ok", At(100, 300, 200, 100));
        // Logs the field's text at the click, which shows that the typed text outlives the edit.
        ok->onClick.AddListener([this] { log.push_back("ok " + field->text); });
        ui.Step();
    }
    void Type(const std::string& text) {
        ui.input().TypeText(text);
        ui.Step();
    }
    void Press(KeyCode key) {
        ui.input().PressKey(key);
        ui.Step();
        ui.Step();
    }
    // Swapping empties the log, so each check sees just the events since the last Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

TEST(InputFieldTest, TypingReachesTheFieldOnlyWhileItIsEdited) {
    FieldScene s;
    // Text typed without focus is lost, not kept for later: after the tap the field holds "hé" and
    // not "abhé".
    s.Type("ab");
    EXPECT_EQ(s.field->text, "") << "not selected yet";
    s.ui.Tap({150, 150});
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_EQ(s.ui.events().CurrentSelectedGameObject(), &s.field->GetSceneObject());
    s.Type("h\xC3\xA9");  // "hé"
    EXPECT_EQ(s.field->text, "h\xC3\xA9");
    EXPECT_EQ(s.label->text, "h\xC3\xA9");
    // "é" is two bytes in UTF-8. Removing a single byte would leave a broken sequence behind the
    // "h".
    s.Press(KeyCode::Backspace);
    EXPECT_EQ(s.field->text, "h") << "the whole last character goes";
    // A newline inside typed text is dropped and does not submit; the log below holds the single
    // submit from the Return key.
    s.Type("i\n\t\x7F");
    EXPECT_EQ(s.field->text, "hi") << "control characters are dropped";
    s.Press(KeyCode::Return);
    EXPECT_THAT(s.Take(), ElementsAre("submit hi", "end hi"));
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.ui.events().CurrentSelectedGameObject(), nullptr);
    s.Type("x");
    s.Press(KeyCode::Backspace);
    EXPECT_EQ(s.field->text, "hi") << "no longer edited";
    EXPECT_EQ(s.label->text, "hi");
    EXPECT_THAT(s.ui.world().Errors(), IsEmpty());
}

TEST(InputFieldTest, APressElsewhereEndsTheEditWithoutSubmitting) {
    FieldScene s;
    s.ui.Tap({150, 150});
    s.Type("kelu");
    s.ui.Tap({900, 900});  // nothing there
    EXPECT_THAT(s.Take(), ElementsAre("end kelu"));
    EXPECT_FALSE(s.field->isFocused());

    // A button pressed while editing: the edit ends at the press, the click comes at the release.
    s.ui.Tap({150, 150});
    s.Type("!");
    // The finger goes down and stays down, so the log shows what the press does before any click
    // can follow.
    s.ui.Frame({Down(150, 350)});
    EXPECT_THAT(s.Take(), ElementsAre("end kelu!"));
    s.ui.Frame({Up()});
    EXPECT_THAT(s.Take(), ElementsAre("ok kelu!"));
}

TEST(InputFieldTest, AFieldThatIsNotInteractableTakesNoText) {
    FieldScene s;
    s.field->interactable = false;
    s.ui.Tap({150, 150});
    EXPECT_FALSE(s.field->isFocused());
    s.Type("ab");
    EXPECT_EQ(s.field->text, "");

    s.field->interactable = true;
    s.ui.Tap({150, 150});
    s.Type("ab");
    // Losing interactable ends the edit at the next step: the end callback fires with the text so
    // far, and nothing is submitted.
    s.field->interactable = false;  // mid-edit
    s.ui.Step();
    EXPECT_THAT(s.Take(), ElementsAre("end ab"));
    EXPECT_FALSE(s.field->isFocused());
}

TEST(InputFieldTest, TextSetInCodeOrDataIsShown) {
    FieldScene s;
    // The setter updates the label at once, while the direct write to text below shows after a
    // step. Neither of them calls a listener.
    s.field->SetTextWithoutNotify("abc");
    EXPECT_EQ(s.label->text, "abc");
    s.field->text = "written";
    s.ui.Step();
    EXPECT_EQ(s.label->text, "written");
    EXPECT_THAT(s.Take(), IsEmpty());
}

}  // namespace
}  // namespace Engine::Testing
