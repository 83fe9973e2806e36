// The pointer hand for screen recordings: shown at the pointer while its button is held, only
// when the game definition asks for it.
#include <gtest/gtest.h>

#include "CoreGameFixture.h"
#include "platform/input/InputSystem.h"

namespace {

using CoreGameTesting::CoreGameScene;

// The same press, drag and release run twice, once per setting, so the off pass proves that the
// setting alone keeps the hand hidden and still. Each pass builds its own scene, and SCOPED_TRACE
// names the setting in a failure message.
TEST(UIDisplayOnTouch, TheHandFollowsThePressedPointerOnlyWithShowHumanHand) {
    for (bool showHand : {true, false}) {
        SCOPED_TRACE(showHand ? "showHumanHand on" : "showHumanHand off");
        CoreGameScene s;
        s.def.showHumanHand = showHand;
        s.Open();
        Engine::Animator& hand = *s.touch->humanHandAnim;
        // Taken before the pointer moves, so the off pass can compare the hand's later position
        // with it.
        const Engine::Vector3 start = hand.GetTransform().Position();
        EXPECT_FALSE(hand.GetBool("IsVisible"));
        EXPECT_FALSE(s.touch->isShown);

        auto& input = s.world.runtime().GetService<Engine::InputSystem>();
        // Position and press are both set before the one Step, so a single frame must show the
        // hand and place it.
        input.MovePointer({100, 200});
        input.HoldPointerButton(0);
        s.world.Step();
        EXPECT_EQ(hand.GetBool("IsVisible"), showHand);
        EXPECT_EQ(s.touch->isShown, showHand);
        const Engine::Vector3 at = hand.GetTransform().Position();
        if (showHand) {
            EXPECT_FLOAT_EQ(at.x, 100);
            EXPECT_FLOAT_EQ(at.y, 200);
        } else {
            EXPECT_EQ(at, start) << "not moved";
        }

        input.MovePointer({300, 400});
        s.world.Step();
        if (showHand) {
            EXPECT_FLOAT_EQ(hand.GetTransform().Position().x, 300) << "follows while held";
        }

        // With the setting off both flags were already false, so here the release must merely
        // leave them so.
        input.ReleasePointerButton(0);
        s.world.Step();
        EXPECT_FALSE(hand.GetBool("IsVisible"));
        EXPECT_FALSE(s.touch->isShown);
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

}  // namespace
