// Whether a touch belongs to the UI: nothing blocks without a UI event system; with one, the walk
// over its ray cast stops at the first object that carries a Button or a UIInputBlocker, whatever
// the button looks like; other graphics under the finger let it through.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/skirmish/AllocationCounter.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"
#include "tests/platform/ui/EventFixture.h"
#include "toolkit/ui/UIInputBlocker.h"
#include "toolkit/ui/UIUtils.h"

namespace {

using Engine::Button;
using Engine::Image;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Testing::At;
using Engine::Testing::EventWorld;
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

/// What lies under the finger, one full-size element per layer.
enum class Layer {
    Image,
    Blocker,
    Button,
    DisabledLookingButton,  // not interactable, greyed out
    ButtonComponentDisabled,
    InvisibleButton,        // under a group of alpha 0
    ButtonNoRaycastTarget,  // its image lets touches through
    ButtonPassingThrough,   // under a group that does not block ray casts
    ButtonOverAChildImage,  // no graphic of its own, only a child image
};
struct Stack {
    const char* name;
    std::vector<Layer> layers;  // front-most first
    bool blocked;
};
void PrintTo(const Stack& c, std::ostream* os) { *os << c.name; }

void AddLayer(EventWorld& ui, Layer layer) {
    const auto rect = At(0, 0, 500, 500);
    if (layer == Layer::Image) {
        ui.MakeImage("Image", rect);
        return;
    }
    if (layer == Layer::Blocker) {
        ui.MakeImage("Blocker", rect).GetSceneObject().AddComponent<UIInputBlocker>();
        return;
    }
    if (layer == Layer::ButtonOverAChildImage) {
        SceneObject& holder = ui.Make("Holder", rect).GetSceneObject();
        holder.AddComponent<Button>();
        ui.MakeImage("Child", Engine::Testing::Filling(), &holder);
        return;
    }
    Button& button = ui.MakeButton("Button", rect);
    auto& image = *dynamic_cast<Image*>(button.targetGraphic.Get());
    switch (layer) {
        case Layer::DisabledLookingButton:
            button.interactable = false;
            image.color = Engine::Color::Gray();
            break;
        case Layer::ButtonComponentDisabled:
            button.SetEnabled(false);
            break;
        case Layer::InvisibleButton:
            button.GetSceneObject().AddComponent<Engine::CanvasGroup>()->alpha = 0.0f;
            break;
        case Layer::ButtonNoRaycastTarget:
            image.raycastTarget = false;
            break;
        case Layer::ButtonPassingThrough:
            button.GetSceneObject().AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
            break;
        default:
            break;
    }
}

class UIUtilsStackTest : public ::testing::TestWithParam<Stack> {};

TEST_P(UIUtilsStackTest, FirstBlockingObjectUnderThePointerBlocks) {
    EventWorld ui;
    // Later siblings are in front: make the back-most first.
    const std::vector<Layer>& layers = GetParam().layers;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) AddLayer(ui, *it);
    ui.Step();
    EXPECT_EQ(UIUtils::IsInputBlocked({120, 80}), GetParam().blocked);
    EXPECT_FALSE(UIUtils::IsInputBlocked({600, 80})) << "nothing under the pointer there";
    EXPECT_TRUE(ui.world().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, UIUtilsStackTest,
    ::testing::Values(
        Stack{"Nothing", {}, false}, Stack{"PlainImage", {Layer::Image}, false},
        Stack{"Button", {Layer::Button}, true},
        Stack{"DisabledLookingButton", {Layer::DisabledLookingButton}, true},
        Stack{"ButtonWithItsComponentDisabled", {Layer::ButtonComponentDisabled}, true},
        Stack{"InvisibleButton", {Layer::InvisibleButton}, true},
        Stack{"ButtonBehindAnImage", {Layer::Image, Layer::Button}, true},
        Stack{"BlockerBehindImages", {Layer::Image, Layer::Image, Layer::Blocker}, true},
        Stack{"BlockerInFront", {Layer::Blocker, Layer::Image}, true},
        Stack{"ButtonWhoseImageIsNoRaycastTarget", {Layer::ButtonNoRaycastTarget}, false},
        Stack{"ButtonUnderAGroupThatDoesNotBlock", {Layer::ButtonPassingThrough, Layer::Image}, false},
        Stack{"OnlyTheObjectHitCounts", {Layer::ButtonOverAChildImage}, false}),
    [](const ::testing::TestParamInfo<Stack>& info) { return std::string(info.param.name); });

TEST(UIUtilsTest, DestroyedUIEventSystemBlocksNothing) {
    EventWorld ui;
    ui.MakeImage("Blocker", At(0, 0, 500, 500)).GetSceneObject().AddComponent<UIInputBlocker>();
    ASSERT_TRUE(UIUtils::IsInputBlocked({10, 10}));
    Engine::DestroyImmediate(&ui.events().GetSceneObject());
    EXPECT_FALSE(UIUtils::IsInputBlocked({10, 10}));
}

// The touch input asks every frame tick: once warmed up, asking allocates nothing, whether the
// finger is over a button, a plain image or nothing, and whether it moves or not.
TEST(UIUtilsTest, AskingEveryFrameAllocatesNothing) {
    namespace Allocations = Skirmish::AllocationCounter;
    EventWorld ui;
    for (int i = 0; i < 6; ++i) {
        Image& row = ui.MakeImage("Row", At(0, 200.0f * i, 1080, 180));
        ui.MakeButton("Button", At(20, 20, 200, 140), &row.GetSceneObject());
        ui.MakeImage("Icon", At(40, 40, 60, 60), &row.GetSceneObject());
    }
    // Over an icon on a button, a button, a plain row, nothing; resting, then moving.
    const std::vector<Vector2> path = {{60, 260}, {60, 260}, {150, 450}, {600, 650}, {600, 1500}, {70, 1070}};
    int blocked = 0;
    auto cycle = [&] {
        for (Vector2 p : path) {
            blocked += UIUtils::IsInputBlocked(p) ? 1 : 0;
            ui.Step();
        }
    };
    cycle();
    Allocations::SetCounting(true);
    const std::int64_t before = Allocations::Count();
    for (int i = 0; i < 20; ++i) cycle();
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(blocked, 21 * 4) << "the first three positions and the last are over a button";
}

}  // namespace
