// The UI event system: ray casts front-most first across canvases, and the pointer notices a
// scripted finger raises: enter and exit, down, up to the pressed object, click only on a release
// over the element pressed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- Clicks on buttons -------------------------------------------------------------------------

/// Two buttons, A (100..300) and B (500..700) along both axes; A carries a label image over its
/// centre (150..250) with no handler of its own. The rest of the screen is empty.
struct TwoButtons {
    // No scaler is added, so canvas units are screen pixels and the touch positions in the scripts
    // can be compared directly with the layouts.
    EventWorld ui;
    Button* a = nullptr;
    Button* b = nullptr;
    Image* label = nullptr;
    std::string clicks;  // "A", "B" in the order clicked, during the last frame

    // The listeners capture this scene's address, so a scene must stay where it was built and not
    // be copied or moved.
    TwoButtons() {
        a = &ui.MakeButton("A", At(100, 100, 200, 200));
        b = &ui.MakeButton("B", At(500, 100, 200, 200));
        label = &ui.MakeImage("Label", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {}},
                              &a->GetSceneObject());
        a->onClick.AddListener([this] { clicks += "A"; });
        b->onClick.AddListener([this] { clicks += "B"; });
    }
};

// Entry i of frames goes with entry i of clicks. An empty feed still runs a frame, and an empty
// string says that frame must click nothing.
struct ClickCase {
    const char* name;
    std::function<void(TwoButtons&)> setUp;
    std::vector<std::vector<Feed>> frames;  // fed before each frame
    std::vector<std::string> clicks;        // clicked during each frame
};
// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, ClickOnlyOnReleaseOverThePressedButton) {
    TwoButtons scene;
    // Most cases pass nullptr, which makes an empty std::function, and calling one throws.
    if (GetParam().setUp) GetParam().setUp(scene);
    // A frame without input lets the set-up and the layout take effect before the first touch is
    // fed.
    scene.ui.Step();
    // Stops here on a mismatch, since the loop indexes clicks by the length of frames.
    ASSERT_EQ(GetParam().frames.size(), GetParam().clicks.size());
    for (size_t i = 0; i < GetParam().frames.size(); ++i) {
        // Cleared before each frame, so a click that comes a frame early or late fails instead of
        // being lost in a running total.
        scene.clicks.clear();
        scene.ui.Frame(GetParam().frames[i]);
        EXPECT_EQ(scene.clicks, GetParam().clicks[i]) << "frame " << i;
    }
    EXPECT_THAT(scene.ui.world().Errors(), IsEmpty());
}

// The group sits on the button's own object, so it governs the button's image and the label below
// it.
CanvasGroup& GroupOn(Button* button) { return *button->GetSceneObject().AddComponent<CanvasGroup>(); }

// The point (120, 120) is on A but off its label, (200, 200) is on the label, (550, 150) is on B
// and (900, 900) is on nothing. A down and an up fed before the same frame are spread over two, so
// the click is expected on the second. In the last case B's click on the third frame switches A
// off while finger 0 still holds it, so lifting that finger clicks nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ButtonClicks,
    ::testing::Values(
        ClickCase{
            "TapClicksOnTheReleaseFrame", nullptr, {{Down(120, 120)}, {}, {Up()}, {}}, {"", "", "A", ""}},
        ClickCase{"TapOnALabelClicksTheButtonAboveIt", nullptr, {{Down(200, 200)}, {Up()}}, {"", "A"}},
        ClickCase{"TapFedBetweenTwoFramesStillClicks", nullptr, {{Down(550, 150), Up()}, {}}, {"", "B"}},
        ClickCase{"ReleasedOutsideClicksNothing",
                  nullptr,
                  {{Down(120, 120)}, {Move(900, 900)}, {Up()}},
                  {"", "", ""}},
        ClickCase{"LeftAndCameBackClicks",
                  nullptr,
                  {{Down(120, 120)}, {Move(900, 900)}, {Move(150, 150)}, {Up()}},
                  {"", "", "", "A"}},
        ClickCase{"BegunOutsideAndReleasedOverAButtonClicksNothing",
                  nullptr,
                  {{Down(900, 900)}, {Move(150, 150)}, {Up()}},
                  {"", "", ""}},
        ClickCase{"PressedOnOneReleasedOnTheOtherClicksNeither",
                  nullptr,
                  {{Down(120, 120)}, {Move(550, 150)}, {Up()}},
                  {"", "", ""}},
        ClickCase{"CancelledTouchClicksNothing", nullptr, {{Down(120, 120)}, {Cancel()}}, {"", ""}},
        ClickCase{"EachFingerClicksItsOwnButton",
                  nullptr,
                  {{Down(120, 120, 0)}, {Down(550, 150, 1)}, {Up(1)}, {Up(0)}},
                  {"", "", "B", "A"}},
        ClickCase{"UnderAGroupThatDoesNotBlock",
                  [](TwoButtons& s) { GroupOn(s.a).blocksRaycasts = false; },
                  {{Down(120, 120)}, {Up()}},
                  {"", ""}},
        ClickCase{"UnderAGroupThatIsNotInteractable",
                  [](TwoButtons& s) { GroupOn(s.a).interactable = false; },
                  {{Down(120, 120)}, {Up()}},
                  {"", ""}},
        ClickCase{"InactiveButton",
                  [](TwoButtons& s) { s.a->GetSceneObject().SetActive(false); },
                  {{Down(120, 120)}, {Up()}},
                  {"", ""}},
        ClickCase{"NotInteractable",
                  [](TwoButtons& s) { s.a->interactable = false; },
                  {{Down(120, 120)}, {Up()}},
                  {"", ""}},
        ClickCase{"ButtonComponentDisabled",
                  [](TwoButtons& s) { s.a->SetEnabled(false); },
                  {{Down(120, 120)}, {Up()}},
                  {"", ""}},
        ClickCase{
            "ImageThatIsNoRaycastTarget",
            [](TwoButtons& s) { dynamic_cast<Image*>(s.a->targetGraphic.Get())->raycastTarget = false; },
            {{Down(120, 120)}, {Up()}},
            {"", ""}},
        ClickCase{
            "ButtonMadeInactiveWhilePressed",
            [](TwoButtons& s) { s.b->onClick.AddListener([&s] { s.a->GetSceneObject().SetActive(false); }); },
            {{Down(120, 120, 0)}, {Down(550, 150, 1)}, {Up(1)}, {Up(0)}},
            {"", "", "B", ""}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The event system runs at the end of the input step: a click is seen by the frame ticks of the
// same frame, as the touch that made it is.
TEST(EventSystemFrame, AClickComesBeforeTheFrameTicksOfItsFrame) {
    // Reads the flag from inside a frame tick. Checking it after the frame would not tell whether
    // the click came before or after Update.
    struct Reader : Behaviour {
        const bool* clicked = nullptr;
        bool seenOnUpFrame = false;
        void Update() override {
            // The count is checked first because GetTouch(0) needs a touch to return. If the click
            // came after the ticks, the flag would still be false here and the test would fail.
            if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended)
                seenOnUpFrame = *clicked;
        }
    };
    EventWorld ui;
    Button& button = ui.MakeButton("Play", At(100, 100, 200, 200));
    bool clicked = false;
    button.onClick.AddListener([&clicked] { clicked = true; });
    auto* reader = ui.world().Make("Reader")->AddComponent<Reader>();
    reader->clicked = &clicked;
    // Runs two frames, down and then up; only the second has a touch in the Ended phase.
    ui.Tap({150, 150});
    EXPECT_TRUE(reader->seenOnUpFrame);
}

// ---- Ray-cast order ----------------------------------------------------------------------------

TEST(EventSystemRaycast, FrontMostFirstByCanvasSortOrderThenHierarchy) {
    EventWorld ui;
    // The fixture's canvas is enabled first; sort order beats the order of enabling, and among
    // canvases of one sort order the later one is in front.
    ui.canvas().sortingOrder = 3;
    // Makes a further canvas at the root, outside the fixture's own, so that its sort order is
    // weighed against the others.
    auto canvasAt = [&](const char* name, int order) {
        SceneObject* o = ui.world().Make(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    };
    SceneObject* low = canvasAt("Low", -1);
    SceneObject* tie = canvasAt("Tie", 3);

    // Front covers 50 to 350 and Badge, placed from Front's corner, 60 to 160. Hidden, Ghost,
    // Disabled and PassThrough come later than the images they cover, so each would be listed
    // ahead of them if it were wrongly counted.
    ui.MakeImage("Back", At(0, 0, 400, 400));
    Image& front = ui.MakeImage("Front", At(50, 50, 300, 300));
    ui.MakeImage("Badge", At(10, 10, 100, 100), &front.GetSceneObject());
    ui.MakeImage("Hidden", At(0, 0, 400, 400)).GetSceneObject().SetActive(false);
    ui.MakeImage("Ghost", At(0, 0, 400, 400)).raycastTarget = false;
    ui.MakeImage("Disabled", At(0, 0, 400, 400)).SetEnabled(false);
    ui.MakeImage("LowImage", At(0, 0, 400, 400), low);
    ui.MakeImage("TieImage", At(0, 0, 400, 400), tie);
    Image& passThrough = ui.MakeImage("PassThrough", At(0, 0, 400, 400), tie);
    passThrough.GetSceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;

    // Tie shares order 3 with the fixture's canvas but was enabled later, so it leads. Within the
    // fixture's canvas a child is in front of its parent and a later sibling in front of an
    // earlier one, which gives Badge, Front, Back; order -1 puts Low last.
    EXPECT_THAT(ui.Under({100, 100}), ElementsAre("TieImage", "Badge", "Front", "Back", "LowImage"));
    EXPECT_THAT(ui.Under({20, 20}), ElementsAre("TieImage", "Back", "LowImage")) << "outside Front";
    EXPECT_THAT(ui.Under({380, 100}), ElementsAre("TieImage", "Back", "LowImage"));
    EXPECT_THAT(ui.Under({500, 500}), IsEmpty());

    // Changes show at the next ray cast, without a frame between.
    ui.canvas().sortingOrder = 4;
    // Switching Front off takes its child Badge with it, and order 4 now lifts the fixture's
    // canvas over Tie's 3.
    front.GetSceneObject().SetActive(false);
    EXPECT_THAT(ui.Under({100, 100}), ElementsAre("Back", "TieImage", "LowImage"));
}

TEST(EventSystemRaycast, ReplacesTheCallersListAndNumbersTheDepth) {
    EventWorld ui;
    ui.MakeImage("Back", At(0, 0, 400, 400));
    ui.MakeImage("Front", At(0, 0, 200, 200));
    // Three leftover entries, one with a null object, more than the two hits expected: a call that
    // appended or only overwrote from the start would leave some behind.
    std::vector<RaycastResult> results = {{&ui.canvasObject(), 7}, {&ui.canvasObject(), 8}, {nullptr, 9}};
    ui.events().RaycastAll({100, 100}, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject->GetName(), "Front");
    EXPECT_EQ(results[0].depth, 0);
    EXPECT_EQ(results[1].gameObject->GetName(), "Back");
    EXPECT_EQ(results[1].depth, 1);
    // The point is outside Front, which ends at 200, so only Back remains and the longer previous
    // result must shrink.
    ui.events().RaycastAll({300, 300}, results);
    ASSERT_EQ(results.size(), 1u);
}

TEST(EventSystemRaycast, OnlyTheLatestEnabledEventSystemIsCurrent) {
    EventWorld ui;
    EXPECT_EQ(EventSystem::Current(), &ui.events());
    auto* second = ui.world().Make("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), second);
    // The input system must hold the same event system as Current(). The cast gives the address of
    // the interface part, the type the pointer is compared in.
    EXPECT_EQ(ui.input().UIEventSystem(), static_cast<IPointerRaycaster*>(second));
    ui.events().SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), second) << "an older one leaving keeps the newer";
    second->SetEnabled(false);
    // The first was switched off earlier, so there is no enabled event system left to take over.
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

// ---- Notices -----------------------------------------------------------------------------------

/// Writes "<name>:<notice>" for every notice it gets.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // The log is held by reference and shared by the recorders of a scene, so it shows the order
    // of notices across objects and not just within one.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }
    void OnPointerDown(const PointerEventData& e) override {
        Write("down");
        // Kept so a test can check that the event carries the finger's position at the press.
        downAt = e.position;
    }
    void OnPointerUp(const PointerEventData& e) override {
        Write("up");
        // The event for the up must still carry where the press began, even when the finger has
        // moved far away since.
        upPressPosition = e.pressPosition;
    }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }

    Vector2 downAt;
    Vector2 upPressPosition;

private:
    void Write(const char* notice) { log_.push_back(name_ + ":" + notice); }
    std::vector<std::string>& log_;
    std::string name_;
};

/// Panel (0..400) holds Item (100..300) holding Icon (no handler); Side (500..700) beside them.
struct NoticeScene {
    EventWorld ui;
    std::vector<std::string> log;
    Recorder* panel = nullptr;
    Recorder* item = nullptr;
    Recorder* side = nullptr;

    // Positions are relative to the parent's corner, so Icon ends up at 150 to 250 on screen. Icon
    // gets no recorder, which lets the tests see notices pass from it to the handlers above.
    NoticeScene() {
        Image& p = ui.MakeImage("Panel", At(0, 0, 400, 400));
        Image& i = ui.MakeImage("Item", At(100, 100, 200, 200), &p.GetSceneObject());
        ui.MakeImage("Icon", At(50, 50, 100, 100), &i.GetSceneObject());
        Image& s = ui.MakeImage("Side", At(500, 0, 200, 200));
        panel = p.GetSceneObject().AddComponent<Recorder>(log, "panel");
        item = i.GetSceneObject().AddComponent<Recorder>(log, "item");
        side = s.GetSceneObject().AddComponent<Recorder>(log, "side");
        // Lays the scene out before the first touch, so a test may feed one in its first frame.
        ui.Step();
    }
    // Hands over the notices and leaves the log empty, so each check sees only what came since the
    // previous one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

TEST(EventSystemNotices, EnterAndDownReachTheNearestHandlerAndUpGoesToThePressedOne) {
    NoticeScene s;
    // Enter goes to each handler from the innermost outwards, while down stops at the nearest one,
    // so Panel is entered but not pressed.
    s.ui.Frame({Down(200, 200)});  // over Icon, inside Item and Panel
    EXPECT_THAT(s.Take(), ElementsAre("item:enter", "panel:enter", "item:down"));
    EXPECT_EQ(s.item->downAt, Vector2(200, 200));
    s.ui.Frame({});
    EXPECT_THAT(s.Take(), IsEmpty()) << "a resting finger raises nothing";
    // The object under the finger changes from Icon to Item, but the handlers entered stay the
    // same, so nothing is raised.
    s.ui.Frame({Move(120, 120)});  // still inside Item, off Icon
    EXPECT_THAT(s.Take(), IsEmpty());
    s.ui.Frame({Move(50, 50)});  // Panel only
    EXPECT_THAT(s.Take(), ElementsAre("item:exit"));
    // The finger leaves one branch for another: exits come before enters. Item stays the pressed
    // object although the finger is two moves away from it.
    s.ui.Frame({Move(600, 100)});  // Side
    EXPECT_THAT(s.Take(), ElementsAre("panel:exit", "side:enter"));
    // Up goes to Item, where the press began, and exit to Side, which the finger was over when it
    // lifted.
    s.ui.Frame({Up()});
    EXPECT_THAT(s.Take(), ElementsAre("item:up", "side:exit")) << "no click released elsewhere";
    EXPECT_EQ(s.item->upPressPosition, Vector2(200, 200));

    // Only Panel is under this point. Both frames are read with one Take, which fixes the order on
    // release as well: up, click, exit.
    s.ui.Frame({Down(50, 350)});
    s.ui.Frame({Up()});
    EXPECT_THAT(s.Take(), ElementsAre("panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"));
    EXPECT_THAT(s.ui.world().Errors(), IsEmpty());
}

TEST(EventSystemNotices, ADisabledHandlerPassesTheNoticeToTheOneAbove) {
    NoticeScene s;
    // Only the component is off; Item's image still takes the ray. The search for a handler goes
    // on upwards to Panel, which then gets the whole tap, click included.
    s.item->SetEnabled(false);
    s.ui.Tap({200, 200});
    EXPECT_THAT(s.Take(), ElementsAre("panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"));
}

TEST(EventSystemNotices, ACancelledFingerGetsUpAndExitButNoClick) {
    NoticeScene s;
    s.ui.Frame({Down(200, 200)});
    s.Take();
    // A cancel ends the press and the hover as a lift would, exits innermost first, but must not
    // count as a click even though the finger is still over Item.
    s.ui.Frame({Cancel()});
    EXPECT_THAT(s.Take(), ElementsAre("item:up", "item:exit", "panel:exit"));
}

TEST(EventSystemNotices, DisablingTheEventSystemLetsTheFingerGo) {
    NoticeScene s;
    s.ui.Frame({Down(200, 200)});
    s.Take();
    // The notices are checked with no frame in between, so they must be raised while the event
    // system is being disabled. The later lift of the same finger then finds nothing pressed or
    // entered.
    s.ui.events().SetEnabled(false);
    EXPECT_THAT(s.Take(), ElementsAre("item:up", "item:exit", "panel:exit"));
    s.ui.Frame({Up()});
    EXPECT_THAT(s.Take(), IsEmpty());
}

TEST(EventSystemNotices, AnObjectDestroyedByItsOwnDownNoticeIsNotTouchedAgain) {
    NoticeScene s;
    struct Destroyer : Behaviour, IPointerDownHandler {
        // Destroys the object at once, in the middle of the event system's own delivery, so the
        // object may not be used after this call returns.
        void OnPointerDown(const PointerEventData&) override { DestroyImmediate(&GetSceneObject()); }
    };
    // Added after the recorder on the same object, and the recorder still logs its down before the
    // object goes.
    s.item->GetSceneObject().AddComponent<Destroyer>();
    s.ui.Frame({Down(200, 200)});
    EXPECT_THAT(s.Take(), ElementsAre("item:enter", "panel:enter", "item:down"));
    // Item was pressed and entered but no longer exists, so it gets neither up nor exit. Panel was
    // entered but never pressed, so it gets its exit and no click.
    s.ui.Frame({Up()});
    EXPECT_THAT(s.Take(), ElementsAre("panel:exit"));
    EXPECT_THAT(s.ui.world().Errors(), IsEmpty());
}

// ---- Tint --------------------------------------------------------------------------------------

TEST(ButtonTint, TheTargetGraphicShowsEachStateOverItsOwnColour) {
    EventWorld ui;
    Button& button = ui.MakeButton("Play", At(100, 100, 200, 200));
    // The target is held as a general graphic; MakeButton put an Image there, so the cast
    // succeeds.
    Image& image = *dynamic_cast<Image*>(button.targetGraphic.Get());
    const Color own(1.0f, 0.5f, 0.5f, 1.0f);
    image.color = own;
    // White as the normal colour leaves the image's own colour unchanged, which is why the checks
    // for the normal state compare with own alone.
    button.colors.normalColor = Color(1, 1, 1, 1);
    button.colors.highlightedColor = Color(0.5f, 1, 1, 1);
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button.colors.disabledColor = Color(1, 1, 1, 0.25f);
    ui.Step();
    EXPECT_EQ(image.color, own);
    ui.Frame({Down(150, 150)});
    EXPECT_EQ(image.color, own * button.colors.pressedColor);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    // The press is kept while the finger is away, so coming back shows the pressed colour and not
    // the highlighted one.
    ui.Frame({Move(900, 900)});
    EXPECT_EQ(image.color, own) << "pressed but no longer over it";
    ui.Frame({Move(160, 160)});
    EXPECT_EQ(image.color, own * button.colors.pressedColor);
    ui.Frame({Up()});
    EXPECT_EQ(image.color, own) << "a lifted finger leaves";
    // This press begins on empty screen, so moving over the button makes it highlighted but never
    // pressed.
    ui.Frame({Down(900, 900)});
    ui.Frame({Move(150, 150)});
    EXPECT_EQ(image.color, own * button.colors.highlightedColor) << "over it, pressed elsewhere";
    ui.Frame({Up()});

    button.interactable = false;
    ui.Step();
    EXPECT_EQ(image.color, own * button.colors.disabledColor);
    // The tint must start from the new green, not from the old own colour and not from a colour
    // already tinted; multiplying what is shown on each frame would darken it step by step.
    image.color = Color::Green();  // written by someone else: the new colour of its own
    ui.Step();
    EXPECT_EQ(image.color, Color::Green() * button.colors.disabledColor);
    // The colour is checked without another frame, so disabling has to put it back at once.
    button.SetEnabled(false);
    EXPECT_EQ(image.color, Color::Green()) << "its own colour back";
}

TEST(ButtonTint, AGroupThatIsNotInteractableShowsTheDisabledColour) {
    EventWorld ui;
    RectTransform& panel = ui.Make("Panel", At(0, 0, 500, 500));
    // The group is on the parent, and the button's own interactable flag stays true throughout;
    // IsInteractable has to take the group into account.
    auto* group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    Button& button = ui.MakeButton("Play", At(100, 100, 200, 200), &panel.GetSceneObject());
    ui.Step();
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(button.targetGraphic->color, Color::White());
    group->interactable = false;
    // The group's new setting is checked after a frame, when it has reached the button.
    ui.Step();
    EXPECT_FALSE(button.IsInteractable());
    // The image's own colour is white, so its product with the disabled colour is the disabled
    // colour itself.
    EXPECT_EQ(button.targetGraphic->color, button.colors.disabledColor);
}

}  // namespace
}  // namespace Engine::Testing
