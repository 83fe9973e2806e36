// The hold button: a press longer than holdDuration (game time) raises onHold once; a shorter
// one, or time standing still, raises nothing.
#include <gtest/gtest.h>

#include "tests/platform/ui/EventFixture.h"
#include "toolkit/ui/UIHoldButton.h"

namespace {

using Engine::Testing::At;
using Engine::Testing::Down;
using Engine::Testing::EventWorld;
using Engine::Testing::Move;
using Engine::Testing::Up;
using Vantu::Toolkit::UI::UIHoldButton;

struct HoldScene {
    EventWorld ui;
    UIHoldButton* hold = nullptr;
    int holds = 0;

    HoldScene() {
        hold = ui.MakeImage("Unlock", At(100, 100, 200, 200)).GetSceneObject().AddComponent<UIHoldButton>();
        hold->holdDuration = 0.5f;
        hold->onHold.AddListener([this] { ++holds; });
        ui.Step();
    }
    /// n frames of 0.1 s.
    void Wait(int n) { ui.world().Steps(n, 0.1); }
};

TEST(UIHoldButtonTest, AShortHoldRaisesNothingAndALongOneRaisesOnce) {
    HoldScene s;
    EXPECT_EQ(s.hold->holdTime, -1.0f);
    s.ui.Frame({Down(150, 150)});
    EXPECT_GE(s.hold->holdTime, 0.0f);
    s.Wait(3);
    s.ui.Frame({Up()});
    EXPECT_EQ(s.hold->holdTime, -1.0f);
    s.Wait(10);
    EXPECT_EQ(s.holds, 0) << "released after 0.3 s";

    s.ui.Frame({Down(150, 150)});
    s.Wait(4);
    EXPECT_EQ(s.holds, 0) << "0.4 s in";
    // The checks at 0.4 s and 0.6 s lie on either side of the limit, so float rounding at exactly
    // 0.5 s cannot decide the result.
    s.Wait(2);
    EXPECT_EQ(s.holds, 1) << "0.6 s in";
    s.Wait(30);
    EXPECT_EQ(s.holds, 1) << "once per press, however long";
    s.ui.Frame({Up()});
    EXPECT_EQ(s.holds, 1);
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

TEST(UIHoldButtonTest, AFingerThatSlidesOffStillHoldsUntilItLifts) {
    HoldScene s;
    s.ui.Frame({Down(150, 150)});
    s.ui.Frame({Move(900, 900)});
    s.Wait(6);
    EXPECT_EQ(s.holds, 1) << "the press lasts until the up notice";
}

TEST(UIHoldButtonTest, HoldsCountGameTime) {
    HoldScene s;
    // Time stops before the press, so a button counting real time would raise onHold during the
    // two seconds of waiting.
    s.ui.world().runtime().SetTimeScale(0.0);
    s.Wait(20);  // real time runs two seconds ahead
    s.ui.Frame({Down(150, 150)});
    s.Wait(20);
    EXPECT_EQ(s.holds, 0) << "two real seconds, no game time";
    s.ui.world().runtime().SetTimeScale(1.0);
    // The finger is still down, so these 0.6 s of game time complete the same press.
    s.Wait(6);
    EXPECT_EQ(s.holds, 1);
}

}  // namespace
