// Invisible touch areas: UITouchable catches every ray cast that reaches its rectangle, canvas
// groups that let touches through included; UINonDrawingGraphic keeps the base test. With a
// button, either keeps its touches from the game and clicks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/EventFixture.h"
#include "toolkit/ui/UINonDrawingGraphic.h"
#include "toolkit/ui/UITouchable.h"
#include "toolkit/ui/UIUtils.h"

namespace {

using Engine::Testing::At;
using Engine::Testing::EventWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantu::Toolkit::UIUtils;
using Vantu::Toolkit::UI::UITouchable;

TEST(UITouchableTest, TouchAreasCatchRayCastsInTheirRectangle) {
    EventWorld ui;
    Engine::SceneObject& panel = ui.Make("Panel", At(0, 0, 1080, 1920)).GetSceneObject();
    ui.Make("Touchable", At(0, 0, 200, 200), &panel).GetSceneObject().AddComponent<UITouchable>();
    ui.Make("NonDrawing", At(0, 0, 200, 200), &panel).GetSceneObject().AddComponent<UINonDrawingGraphic>();
    EXPECT_THAT(ui.Under({100, 100}), ElementsAre("NonDrawing", "Touchable"));
    EXPECT_THAT(ui.Under({300, 100}), IsEmpty());
    panel.AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_THAT(ui.Under({100, 100}), ElementsAre("Touchable"));
}

TEST(UITouchableTest, WithAButtonAnInvisibleAreaBlocksTheGameAndClicks) {
    EventWorld ui;
    Engine::SceneObject& area = ui.Make("Area", At(0, 0, 200, 200)).GetSceneObject();
    area.AddComponent<UINonDrawingGraphic>();
    auto* button = area.AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    ui.Step();
    EXPECT_TRUE(UIUtils::IsInputBlocked({100, 100}));
    ui.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
