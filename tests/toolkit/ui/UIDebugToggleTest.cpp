// The debug toggle over real clicks of the UI event system, real time stepped per frame: the taps
// that open the password prompt (count, gap, the count kept across an open), the lock off in the
// editor unless asked for, the password from the submit button and from the end of an edit
// (empty, wrong, right, and a toggle without a password that never unlocks), the hold button, and
// the toggle's visibility after unlocking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/EventFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIDebugToggle.h"
#include "toolkit/ui/UIHoldButton.h"

namespace {

using Engine::KeyCode;
using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Testing::At;
using Engine::Testing::EventWorld;
using Engine::Testing::Filling;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Vantu::Toolkit::UI::UIDebugToggle;
using Vantu::Toolkit::UI::UIHoldButton;

constexpr double kFrame = 1.0 / 60.0;
const Vector2 kToggleAt{60, 1860};
const Vector2 kHoldAt{1000, 1860};
const Vector2 kFieldAt{400, 1050};
const Vector2 kSubmitAt{400, 850};
const Vector2 kNowhere{540, 300};

/// A debug toggle laid out as a game's canvas holds one: the invisible toggle button (a canvas
/// group on it) in the top-left corner, a hold area in the top-right one, the password prompt
/// with its field and submit button, the content and the backdrop shown whenever it is open.
struct ToggleScene {
    EventWorld ui;
    SceneObject* holder = nullptr;
    UIDebugToggle* toggle = nullptr;
    Engine::CanvasGroup* toggleGroup = nullptr;
    SceneObject* backdrop = nullptr;
    SceneObject* content = nullptr;
    SceneObject* prompt = nullptr;
    Engine::InputField* field = nullptr;
    UIHoldButton* hold = nullptr;

    /// The toggle with its defaults but the password; adjust runs before its creation hook.
    explicit ToggleScene(const std::string& password = "kelu",
                         const std::function<void(ToggleScene&)>& adjust = {}) {
        Vantu::Toolkit::EnsureToolkitTypes();
        backdrop = &ui.MakeImage("Backdrop", Filling()).GetSceneObject();
        content = &ui.Make("Content", Filling()).GetSceneObject();
        prompt = &ui.Make("PasswordPanel", Filling()).GetSceneObject();
        Engine::Image& box = ui.MakeImage("PassInput", At(100, 1000, 600, 100), prompt);
        field = box.GetSceneObject().AddComponent<Engine::InputField>();
        field->targetGraphic = &box;
        auto* label =
            ui.Make("Text", Filling(), &box.GetSceneObject()).GetSceneObject().AddComponent<Engine::Text>();
        label->raycastTarget = false;
        field->textComponent = label;
        Engine::Button& submit = ui.MakeButton("Submit", At(100, 800, 600, 100), prompt);
        Engine::Button& button = ui.MakeButton("DebugToggle", At(0, 1800, 120, 120));
        toggleGroup = button.GetSceneObject().AddComponent<Engine::CanvasGroup>();
        hold =
            ui.MakeImage("HoldUnlock", At(960, 1800, 120, 120)).GetSceneObject().AddComponent<UIHoldButton>();
        hold->holdDuration = 1.0f;

        holder = ui.world().Make("Debug");
        holder->SetActive(false);
        toggle = holder->AddComponent<UIDebugToggle>();
        toggle->debugToggle = toggleGroup;
        toggle->nonLockedPanel = backdrop;
        toggle->lockedPanel = content;
        toggle->passwordPanel = prompt;
        toggle->password = password;
        toggle->holdUnlockButton = hold;
        toggle->passInput = field;
        toggle->passSumbitButton = &submit;
        if (adjust) adjust(*this);
        holder->SetActive(true);
        ui.Step();
    }

    /// A finger down and up at p, the click landing gap seconds of real time after the last frame.
    void TapAfter(double gap, Vector2 p = kToggleAt) {
        ui.input().TouchDown(p);
        ui.world().Step(gap - kFrame);
        ui.input().TouchUp();
        ui.world().Step(kFrame);
    }
    /// A quick tap on the toggle (clicks 0.1 s apart).
    void Tap(Vector2 p = kToggleAt) { TapAfter(0.1, p); }
    void Taps(int n) {
        for (int i = 0; i < n; ++i) Tap();
    }
    /// With submitButton, text put in the field without an edit and the submit button tapped;
    /// else the field selected, text typed and a tap elsewhere, whose deselection ends the edit.
    void Enter(const std::string& text, bool submitButton) {
        if (submitButton) {
            field->SetTextWithoutNotify(text);
            Tap(kSubmitAt);
            return;
        }
        Tap(kFieldAt);
        ui.input().TypeText(text);
        ui.Step();
        Tap(kNowhere);
    }

    /// "backdrop prompt content" for the active panels, and the toggle's alpha.
    std::string Shown() const {
        std::string out;
        for (SceneObject* o : {backdrop, prompt, content})
            if (o->ActiveSelf()) out += (out.empty() ? "" : " ") + o->GetName();
        return (out.empty() ? "closed" : out) + ", alpha " +
               std::to_string(static_cast<int>(toggleGroup->alpha));
    }
    std::vector<std::string> Warnings() { return ui.world().log().Texts(LogLevel::Warning); }
};

TEST(UIDebugToggleTest, FourQuickTapsOnTheInvisibleToggleOpenThePromptAndThreeDoNothing) {
    ToggleScene s;
    EXPECT_EQ(s.toggle->tryOpenTapCount, 4);
    EXPECT_FLOAT_EQ(s.toggle->maxTryOpenDt, 0.25f);
    EXPECT_FALSE(s.toggle->lockInEditor);
    EXPECT_FALSE(s.toggle->forceUnlockHideToggle);
    EXPECT_TRUE(s.toggle->passwordLocked);
    EXPECT_EQ(s.Shown(), "closed, alpha 0");

    s.Taps(3);
    EXPECT_EQ(s.Shown(), "closed, alpha 0");
    EXPECT_EQ(s.toggle->tryOpenCount, 3);
    EXPECT_FALSE(s.toggle->isVisible);
    s.Tap();
    EXPECT_EQ(s.Shown(), "Backdrop PasswordPanel, alpha 1");
    EXPECT_TRUE(s.toggle->isVisible);
    EXPECT_TRUE(s.toggle->passwordLocked);
    s.Tap();
    EXPECT_EQ(s.Shown(), "closed, alpha 0") << "a tap on the open panel closes it";
    EXPECT_THAT(s.ui.world().Errors(), IsEmpty());
}

TEST(UIDebugToggleTest, TapsFurtherApartThanTheLargestGapRestartTheCount) {
    struct Case {
        double gap;
        bool opens;
    };
    for (const Case c : {Case{0.3, false}, Case{0.2, true}}) {
        SCOPED_TRACE("clicks " + std::to_string(c.gap) + " s apart");
        ToggleScene s;
        for (int i = 0; i < 8 && !s.toggle->isVisible; ++i) {
            s.TapAfter(c.gap);
            if (!c.opens) {
                EXPECT_EQ(s.toggle->tryOpenCount, 1) << "tap " << i + 1;
            }
        }
        EXPECT_EQ(s.toggle->isVisible, c.opens);
        if (c.opens) {
            EXPECT_EQ(s.toggle->tryOpenCount, 4);
        }
    }
}

TEST(UIDebugToggleTest, TheCountIsKeptWhenThePanelOpensSoAQuickTapAfterClosingReopensIt) {
    ToggleScene s;
    s.Taps(4);
    ASSERT_TRUE(s.toggle->isVisible);
    s.Tap();
    ASSERT_FALSE(s.toggle->isVisible);
    s.Tap();
    EXPECT_EQ(s.Shown(), "Backdrop PasswordPanel, alpha 1")
        << "one tap within the gap of the last counted one";
    s.Tap();
    s.TapAfter(1.0);
    EXPECT_EQ(s.Shown(), "closed, alpha 0") << "a tap long after: the count starts again";
    EXPECT_EQ(s.toggle->tryOpenCount, 1);
}

TEST(UIDebugToggleTest, InTheEditorTheLockIsOffUnlessAskedFor) {
    struct Case {
        bool editor;
        bool lockInEditor;
        bool locked;
    };
    for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(std::string(c.editor ? "editor" : "build") + (c.lockInEditor ? ", lockInEditor" : ""));
        ToggleScene s("kelu", [&](ToggleScene& t) {
            t.ui.world().runtime().SetIsEditor(c.editor);
            t.toggle->lockInEditor = c.lockInEditor;
        });
        EXPECT_EQ(s.toggle->passwordLocked, c.locked);
        EXPECT_EQ(s.Shown(), c.locked ? "closed, alpha 0" : "closed, alpha 1") << "from the start";
        s.Tap();
        EXPECT_EQ(s.Shown(), c.locked ? "closed, alpha 0" : "Backdrop Content, alpha 1");
        s.TapAfter(1.0);
        EXPECT_EQ(s.Shown(), c.locked ? "closed, alpha 0" : "closed, alpha 1");
    }
}

TEST(UIDebugToggleTest, OnlyTheRightPasswordUnlocksTheContent) {
    struct Case {
        const char* typed;
        bool unlocks;
    };
    for (bool submitButton : {true, false}) {
        for (const Case c : {Case{"", false}, Case{"kel", false}, Case{"KELU", false}, Case{"kelu ", false},
                             Case{"kelu", true}}) {
            SCOPED_TRACE(std::string("'") + c.typed + "'" +
                         (submitButton ? " submitted" : " then the edit ends"));
            ToggleScene s;
            s.Taps(4);
            s.Enter(c.typed, submitButton);
            EXPECT_EQ(s.field->text, c.typed);
            EXPECT_EQ(s.toggle->passwordLocked, !c.unlocks);
            EXPECT_EQ(s.Shown(), c.unlocks ? "Backdrop Content, alpha 1" : "Backdrop PasswordPanel, alpha 1");
            EXPECT_THAT(s.ui.world().log().Texts(), IsEmpty()) << "a wrong password is ignored silently";
        }
    }
}

TEST(UIDebugToggleTest, OnceUnlockedTheToggleStaysVisibleAndOpensWithOneTapUnlessForcedHidden) {
    for (bool forceHide : {false, true}) {
        SCOPED_TRACE(forceHide ? "forceUnlockHideToggle" : "default");
        ToggleScene s("kelu", [&](ToggleScene& t) { t.toggle->forceUnlockHideToggle = forceHide; });
        s.Taps(4);
        s.Enter("kelu", true);
        ASSERT_FALSE(s.toggle->passwordLocked);
        s.Tap();
        EXPECT_EQ(s.Shown(), forceHide ? "closed, alpha 0" : "closed, alpha 1");
        s.TapAfter(1.0);
        EXPECT_EQ(s.Shown(), "Backdrop Content, alpha 1") << "one tap, however long after";
        s.TapAfter(1.0);
        s.toggle->SetEnabled(false);
        EXPECT_FALSE(s.toggle->passwordLocked) << "never locked again";
    }
}

TEST(UIDebugToggleTest, HoldingTheHoldButtonOpensThePromptWithoutUnlocking) {
    ToggleScene s;
    s.ui.input().TouchDown(kHoldAt);
    s.ui.world().Steps(5, 0.1);
    EXPECT_EQ(s.Shown(), "closed, alpha 0") << "half a second of the hold";
    s.ui.world().Steps(7, 0.1);
    EXPECT_EQ(s.Shown(), "Backdrop PasswordPanel, alpha 1");
    EXPECT_TRUE(s.toggle->passwordLocked);
    s.ui.input().TouchUp();
    s.ui.Step();
    s.Enter("kelu", true);
    EXPECT_EQ(s.Shown(), "Backdrop Content, alpha 1");
}

TEST(UIDebugToggleTest, WithoutAPasswordTheLockIsWarnedOfOnceAndNothingUnlocks) {
    ToggleScene s("");
    EXPECT_THAT(s.Warnings(), ElementsAre(HasSubstr("UIDebugToggle on 'Debug'")));
    s.Taps(4);
    ASSERT_EQ(s.Shown(), "Backdrop PasswordPanel, alpha 1");
    for (const char* typed : {"", "kelu"}) {
        s.Enter(typed, true);
        s.toggle->SubmitPassword();
        EXPECT_TRUE(s.toggle->passwordLocked) << "'" << typed << "'";
        EXPECT_EQ(s.Shown(), "Backdrop PasswordPanel, alpha 1");
    }
    EXPECT_EQ(s.Warnings().size(), 1u);

    // No lock, no warning: the editor without lockInEditor, and a toggle with its password.
    ToggleScene editor("", [](ToggleScene& t) { t.ui.world().runtime().SetIsEditor(true); });
    EXPECT_THAT(editor.Warnings(), IsEmpty());
    ToggleScene withPassword("kelu");
    EXPECT_THAT(withPassword.Warnings(), IsEmpty());
}

TEST(UIDebugToggleTest, DataCallsTheToggleByName) {
    ToggleScene s;
    const Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::PersistentArgument on;
    on.mode = Engine::PersistentArgumentMode::Bool;
    on.boolArgument = true;
    ASSERT_TRUE(types.CallMethod(*s.toggle, "SetEnabled", on));
    EXPECT_EQ(s.Shown(), "Backdrop PasswordPanel, alpha 1");
    ASSERT_TRUE(types.CallMethod(*s.toggle, "ToggleClicked", {}));
    EXPECT_EQ(s.Shown(), "closed, alpha 0");
    s.field->text = "kelu";
    ASSERT_TRUE(types.CallMethod(*s.toggle, "SubmitPassword", {}));
    EXPECT_EQ(s.Shown(), "Backdrop Content, alpha 1");
    EXPECT_THAT(s.ui.world().Errors(), IsEmpty());
}

}  // namespace
