// The touch control over a real UI: a drag that begins on a button is the UI's and never steers
// the player, wherever it goes; one that begins on a plain image steers as on the bare screen.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "InputFixture.h"
#include "game/characters/Player.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The player's character as the round controller makes it, under a canvas holding a button
/// (0..300 along both axes) and a plain image (400..800 across, 0..300 up), with the real event
/// system in place of the fixture's stand-in.
struct UiPlayerScene : InputTesting::InputScene {
    Character* character = nullptr;
    // Raised by the Pause button's listener, which captures this scene by pointer, so the scene
    // has to stay where it was built while the button can still be clicked.
    int clicks = 0;

    UiPlayerScene() {
        def.player.speedBonusRatio = 1.0f;
        character = Spawn(0, {0, 0, 0}, "Hero");
        auto* player = character->GetSceneObject().AddComponent<Player>();
        auto* joystick = character->GetSceneObject().AddComponent<JoystickController>();
        joystick->maxScreenRatio = 0.1f;
        player->character = character;
        player->joystickController = joystick;
        // The tap test later replaces this listener with a recorder, so there the player no longer
        // receives the touch.
        listener = player;

        world.Make("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::SceneObject* canvas = world.Make("HudCanvas");
        canvas->AddComponent<Engine::Canvas>();
        MakeImage(canvas, "Pause", {0, 0}, {300, 300})
            ->GetSceneObject()
            .AddComponent<Engine::Button>()
            ->onClick.AddListener([this] { ++clicks; });
        MakeImage(canvas, "Banner", {400, 0}, {400, 300});
    }

    // Both anchors and the pivot sit at the parent's lower-left corner, so the size delta is the
    // full size and the anchored position is the image's own lower-left corner. Banner at {400, 0}
    // with size {400, 300} thus spans x 400 to 800. The drag table relies on these bounds.
    static Engine::Image* MakeImage(Engine::SceneObject* canvas, const char* name, Vector2 at, Vector2 size) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, &canvas->GetTransform());
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return o->AddComponent<Engine::Image>();
    }
    Vector3 Requested() const { return character->bodyCharacterController->RequestVelocity(); }
};

struct DragCase {
    const char* name;
    Vector2 from;
    Vector2 to;
    bool steers;
    int clicks;  // of the button, at the release
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class UiBlockedTouch : public ::testing::TestWithParam<DragCase> {};

TEST_P(UiBlockedTouch, OnlyADragBegunAwayFromButtonsSteersThePlayer) {
    UiPlayerScene scene;
    // Guards the premise of the test: the current event system must be the one the scene added, or
    // the touches would not be judged against this canvas.
    ASSERT_EQ(Engine::EventSystem::Current()->GetSceneObject().GetName(), "EventSystem");
    scene.world.Step();
    scene.feed.TouchDown(GetParam().from);
    // The finger rests at its starting point for two frames before it moves, so the press is
    // handled apart from the drag.
    scene.world.Step();
    scene.world.Step();
    scene.feed.TouchMove(GetParam().to);
    scene.world.Step();
    const Vector3 moving = scene.Requested();
    if (GetParam().steers) {
        // The sign carries the direction: from x 450 to 250 gives -200, so the requested x
        // velocity must be negative too for the product to be positive.
        const float dragged = GetParam().to.x - GetParam().from.x;
        EXPECT_GT(moving.x * dragged, 0.0f) << "moves the way it was dragged";
        EXPECT_GT(std::fabs(moving.x), 0.5f);
    } else {
        EXPECT_EQ(moving, Vector3(0, 0, 0));
    }
    scene.feed.TouchUp();
    scene.world.Step();
    // Holds for both kinds of drag: a steering one must stop at the release, and a blocked one
    // must not start then.
    EXPECT_EQ(scene.Requested(), Vector3(0, 0, 0));
    EXPECT_EQ(scene.clicks, GetParam().clicks);
    EXPECT_TRUE(scene.world.Errors().empty());
}

// A click needs the release on the button as well as the press: {250, 120} is still inside its 300
// by 300 area and counts one, while {450, 100} is outside and counts none. Passing over the button
// in a drag begun elsewhere neither stops the steering nor clicks.
INSTANTIATE_TEST_SUITE_P(
    Drags, UiBlockedTouch,
    ::testing::Values(DragCase{"BegunOnAButton", {100, 100}, {250, 120}, false, 1},
                      DragCase{"BegunOnAButtonAndLeftOntoTheImage", {250, 100}, {450, 100}, false, 0},
                      DragCase{"BegunOnAPlainImage", {450, 100}, {600, 100}, true, 0},
                      DragCase{
                          "BegunOnThePlainImageAndDraggedOverTheButton", {450, 200}, {250, 200}, true, 0},
                      DragCase{"BegunOnTheBareScreen", {900, 900}, {1050, 900}, true, 0}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(UiBlockedTouchTap, ATapOnTheButtonClicksItAndSendsTheGameNothing) {
    UiPlayerScene scene;
    InputTesting::RecordingListener recorder;
    scene.listener = &recorder;
    scene.world.Step();
    scene.feed.TouchDown({150, 150});
    scene.world.Step();
    scene.feed.TouchUp();
    scene.world.Step();
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_EQ(recorder.Take(), "");
    EXPECT_FALSE(scene.input->downValid);
}

}  // namespace
