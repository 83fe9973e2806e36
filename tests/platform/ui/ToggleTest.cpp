// Toggles: a click flips the state and raises onValueChanged with it; calls bound in data take
// the toggle's own state or the argument stored with them; the check mark shows the state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/ui/Toggle.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives toggles by touch, by code and by calls bound to events, then checks their state, their
// check mark and the values they report. One test loads its scene from a data file and finds its
// toggles by path with ToggleOn, which throws when the path leads nowhere and expects a Toggle on
// the object it finds. The others build a single toggle in ToggleScene, whose listener records
// each reported value in order. Input takes effect only as frames run, so each press and release
// is followed by a step.
Toggle& ToggleOn(SceneObject& root, const char* path) {
    Transform* t = root.GetTransform().Find(path);
    if (!t) throw std::runtime_error(std::string("no ") + path);
    return *t->GetSceneObject().GetComponent<Toggle>();
}

TEST(ToggleData, ACallBoundInDataTakesTheTogglesOwnStateOrItsStoredArgument) {
    TestWorld world;
    world.runtime().GetService<InputSystem>().SetScreenSize(1080, 1920);
    AssetDatabase db(std::filesystem::path(SKIRMISH_TEST_DATA_DIR) / "platform/ui/data");
    auto roots = db.LoadScene("scenes/Toggles.json", world.runtime());
    // The canvas is taken from the second root below, so the count must hold before indexing.
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& canvas = *roots[1];
    Toggle& sound = ToggleOn(canvas, "Sound");
    Toggle& music = ToggleOn(canvas, "Music");
    Toggle& vibration = ToggleOn(canvas, "Vibration");
    Graphic& check = *canvas.GetTransform().Find("Sound/Check")->GetSceneObject().GetComponent<Graphic>();
    InputSystem& input = world.runtime().GetService<InputSystem>();
    world.Step();
    ASSERT_FALSE(sound.isOn);
    EXPECT_FALSE(check.IsEnabled()) << "off: no check mark";

    struct Expect {
        bool sound, music, vibration;
    };
    // Three clicks on Sound. Music gets the new state each time and follows it: true, false, true.
    // Vibration gets the stored true each time, so the second click leaves it on while the other
    // two go off.
    for (const Expect& e : {Expect{true, true, true}, Expect{false, false, true}, Expect{true, true, true}}) {
        // The press and the release go into separate frames, as with a real finger; together they
        // make one click.
        input.TouchDown({150, 150});
        world.Step();
        input.TouchUp();
        world.Step();
        EXPECT_EQ(sound.isOn, e.sound);
        EXPECT_EQ(check.IsEnabled(), e.sound);
        EXPECT_EQ(music.isOn, e.music) << "takes the event's argument";
        EXPECT_EQ(vibration.isOn, e.vibration) << "takes its stored argument";
    }
    EXPECT_THAT(world.Errors(), IsEmpty());
}

struct ToggleScene {
    EventWorld ui;
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;

    ToggleScene() {
        toggle = ui.MakeImage("Toggle", At(100, 100, 200, 200)).GetSceneObject().AddComponent<Toggle>();
        check = &ui.MakeImage("Check", At(50, 50, 100, 100), &toggle->GetSceneObject());
        toggle->graphic = check;
        // The listener captures this, so a ToggleScene must stay where it was built: a copy or a
        // moved object would leave the listener writing to the old one.
        toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
        ui.Step();
    }
};

TEST(ToggleClicks, EachClickFlipsTheStateOnce) {
    ToggleScene s;
    EXPECT_FALSE(s.check->IsEnabled());
    s.ui.Tap({150, 150});
    // A second tap at another point of the toggle flips it back, so two taps report true and then
    // false.
    s.ui.Tap({260, 260});
    EXPECT_THAT(s.changes, ElementsAre(true, false));
    // A press on the toggle that is dragged away and released elsewhere isn't a click, so neither
    // the state nor the list changes.
    s.ui.Frame({Down(150, 150)});
    s.ui.Frame({Move(900, 900)});
    s.ui.Frame({Up()});
    EXPECT_THAT(s.changes, ElementsAre(true, false)) << "released elsewhere";
    s.toggle->interactable = false;
    s.ui.Tap({150, 150});
    EXPECT_FALSE(s.toggle->isOn);
    EXPECT_THAT(s.changes, ElementsAre(true, false)) << "not interactable";
}

TEST(ToggleClicks, SettingTheStateInCodeRaisesOnlyOnAChange) {
    ToggleScene s;
    // The toggle is already off, so this raises nothing. Of the three calls only the second
    // changes the state, which leaves a single true in the list.
    s.toggle->SetIsOn(false);
    s.toggle->SetIsOn(true);
    s.toggle->SetIsOn(true);
    EXPECT_TRUE(s.check->IsEnabled()) << "shown at once";
    // Skips the event but not the picture: the check mark goes out at once, and the list still
    // holds just the one true.
    s.toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(s.check->IsEnabled());
    EXPECT_THAT(s.changes, ElementsAre(true));
    s.toggle->isOn = true;  // written as data would: shown by the next frame, raising nothing
    s.ui.Step();
    EXPECT_TRUE(s.check->IsEnabled());
    EXPECT_THAT(s.changes, ElementsAre(true));
}

TEST(BoundEventArgument, ACallTakingTheEventsArgumentNeedsOneOfItsKind) {
    ToggleScene s;
    Toggle* other = s.ui.world().Make("Other")->AddComponent<Toggle>();
    Button& button = s.ui.MakeButton("Button", At(500, 500, 100, 100));
    PersistentCall takesArgument{other, "SetIsOn", {}};
    // EventDefined makes the call pass on whatever the event was raised with. The same call is
    // added to three events below, and only the event's argument decides whether it succeeds.
    takesArgument.argument.mode = PersistentArgumentMode::EventDefined;
    button.onClick.PersistentCalls().push_back(takesArgument);
    // A click carries no argument, so the call is reported as an error and SetIsOn doesn't run.
    s.ui.Tap({550, 550});
    EXPECT_FALSE(other->isOn);
    EXPECT_THAT(s.ui.world().Errors(),
                ElementsAre(HasSubstr("'SetIsOn' takes the event's argument, and this event has none")));

    // A string event handing its text to a method that takes a bool.
    Event<std::string> named;
    named.PersistentCalls().push_back(takesArgument);
    named.Invoke("on");
    EXPECT_FALSE(other->isOn);
    EXPECT_THAT(s.ui.world().Errors().back(), HasSubstr("'SetIsOn' takes a bool but was given a string"));
    // Each failed call adds one error: the first from the click, the second from the string. The
    // bool event below succeeds and must leave the count at two.
    EXPECT_EQ(s.ui.world().Errors().size(), 2u);

    Event<bool> flag;
    flag.PersistentCalls().push_back(takesArgument);
    flag.Invoke(true);
    EXPECT_TRUE(other->isOn);
    EXPECT_EQ(s.ui.world().Errors().size(), 2u);
}

}  // namespace
}  // namespace Engine::Testing
