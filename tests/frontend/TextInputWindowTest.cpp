// Typing in the window: text the system sends as typed reaches the input model, Backspace and
// Return as keys, so that a UI input field clicked with the mouse takes what is typed.
#include <gtest/gtest.h>

#include <cstring>

#include "PlainWindowFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {

// Queues the text for the next Step to pick up. The event starts zeroed and the copy stops one
// byte short of the buffer, so the text stays terminated and anything longer is cut.
void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Two text events in one step join into "kelu". Backspace arrives as a key and takes nothing off
// that string, and its press is still seen although the release came in the same step. The string
// lasts one step, and Return adds no character to it.
TEST(FrontendTextInput, TypedTextAndEditingKeysReachTheInputModel) {
    FrontendTesting::PlainWindow w(Engine::Color::Black());
    w.Step();
    PushText("ke");
    PushText("lu");
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYUP, SDLK_BACKSPACE);
    w.Step();
    EXPECT_EQ(w.Input().InputString(), "kelu");
    EXPECT_TRUE(w.Input().GetKeyDown(Engine::KeyCode::Backspace));
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    w.Step();
    EXPECT_EQ(w.Input().InputString(), "");
    EXPECT_TRUE(w.Input().GetKeyDown(Engine::KeyCode::Return));
}

TEST(FrontendTextInput, AFieldClickedWithTheMouseTakesWhatIsTyped) {
    FrontendTesting::PlainWindow w(Engine::Color::Black());
    w.world.Make("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::SceneObject* canvas = w.world.Make("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* box = Engine::SceneObject::Create("Password", &canvas->GetTransform());
    auto* rect = box->AddComponent<Engine::RectTransform>();
    // Anchors and pivot share the top-left corner, y running upwards, so the box hangs from that
    // corner and the click at (50, 50) falls inside it.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({200, 100});  // the top-left 200 x 100 pixels of the 540 x 960 view
    box->AddComponent<Engine::Image>();
    auto* field = box->AddComponent<Engine::InputField>();
    w.Step();
    FrontendTesting::PushClick(50, 50);
    // Two steps, because a quick click is spread over two frames; the field must have focus before
    // text is pushed.
    w.Step();
    w.Step();
    ASSERT_TRUE(field->isFocused());
    PushText("kelu");
    w.Step();
    EXPECT_EQ(field->text, "kelu");
}

}  // namespace
