// Typed text: what is typed before a frame is that frame's InputString, for one frame only.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace {

using Engine::InputSystem;

TEST(TextInputTest, TypedTextIsTheNextFramesInputStringAndGoneAfter) {
    Engine::Testing::TestWorld world;
    EXPECT_EQ(Engine::Input::inputString(), "") << "no input system";
    InputSystem& input = world.runtime().GetService<InputSystem>();
    input.TypeText("ke");
    input.TypeText("lu");
    EXPECT_EQ(input.InputString(), "") << "takes effect at the input step";
    world.Step();
    EXPECT_EQ(input.InputString(), "kelu");
    EXPECT_EQ(Engine::Input::inputString(), "kelu");
    world.Step();
    EXPECT_EQ(input.InputString(), "");
    input.TypeText("\xC3\xA9");
    world.Step();
    EXPECT_EQ(input.InputString(), "\xC3\xA9");
}

}  // namespace
