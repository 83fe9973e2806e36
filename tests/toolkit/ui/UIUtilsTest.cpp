// Whether a touch belongs to the UI: nothing blocks without a UI event system; with one, the walk
// over its ray cast stops at the first object that carries a UIInputBlocker.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/ui/UIInputBlocker.h"
#include "game/ui/UIUtils.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"
#include "tests/game/characters/InputFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using InputTesting::StripEventSystem;
using Vantu::Toolkit::UIInputBlocker;
using Vantu::Toolkit::UIUtils;

const std::vector<Vector2> kPositions = {{0, 0}, {540, 960}, {1079, 1919}, {-5, 30000}};

TEST(UIUtilsTest, WithoutAUIEventSystemNothingBlocks) {
    for (Vector2 p : kPositions)
        EXPECT_FALSE(UIUtils::IsInputBlocked(p)) << "no runtime, at " << p.x << "," << p.y;
    Engine::Testing::TestWorld world;
    SceneObject* lone = world.Make("Blocker");
    lone->AddComponent<UIInputBlocker>();
    for (Vector2 p : kPositions) EXPECT_FALSE(UIUtils::IsInputBlocked(p)) << "no input system";
    world.runtime().GetService<Engine::InputSystem>();
    for (Vector2 p : kPositions) EXPECT_FALSE(UIUtils::IsInputBlocked(p)) << "no UI event system";
}

/// Which objects lie under the pointer, front-most first.
enum class Layer { Image, Blocker };
struct Stack {
    const char* name;
    std::vector<Layer> layers;
    bool blocked;
};
void PrintTo(const Stack& c, std::ostream* os) { *os << c.name; }

class UIUtilsStackTest : public ::testing::TestWithParam<Stack> {};

TEST_P(UIUtilsStackTest, FirstBlockingObjectUnderThePointerBlocks) {
    Engine::Testing::TestWorld world;
    SceneObject* canvas = world.Make("Canvas");
    auto* events = canvas->AddComponent<StripEventSystem>();
    events->maxX = 500;
    for (Layer layer : GetParam().layers) {
        SceneObject* o = world.Make(layer == Layer::Image ? "Image" : "Blocker", canvas);
        if (layer == Layer::Blocker) o->AddComponent<UIInputBlocker>();
        events->stack.push_back(o);
    }
    world.runtime().GetService<Engine::InputSystem>().SetUIEventSystem(events);
    EXPECT_EQ(UIUtils::IsInputBlocked({120, 80}), GetParam().blocked);
    ASSERT_FALSE(events->asked.empty());
    EXPECT_EQ(events->asked.back(), Vector2(120, 80)) << "the pointer event carries the position";
    EXPECT_FALSE(UIUtils::IsInputBlocked({600, 80})) << "nothing under the pointer there";
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, UIUtilsStackTest,
    ::testing::Values(Stack{"Nothing", {}, false}, Stack{"PlainImage", {Layer::Image}, false},
                      Stack{"BlockerBehindAnImage", {Layer::Image, Layer::Image, Layer::Blocker}, true},
                      Stack{"BlockerInFront", {Layer::Blocker, Layer::Image}, true}),
    [](const ::testing::TestParamInfo<Stack>& info) { return std::string(info.param.name); });

TEST(UIUtilsTest, DestroyedUIEventSystemBlocksNothing) {
    Engine::Testing::TestWorld world;
    SceneObject* canvas = world.Make("Canvas");
    auto* events = canvas->AddComponent<StripEventSystem>();
    events->maxX = 500;
    SceneObject* blocker = world.Make("Blocker");
    blocker->AddComponent<UIInputBlocker>();
    events->stack = {blocker};
    world.runtime().GetService<Engine::InputSystem>().SetUIEventSystem(events);
    ASSERT_TRUE(UIUtils::IsInputBlocked({10, 10}));
    Engine::DestroyImmediate(canvas);
    EXPECT_FALSE(UIUtils::IsInputBlocked({10, 10}));
}

}  // namespace
