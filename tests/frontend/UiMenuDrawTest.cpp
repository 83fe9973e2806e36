// A menu drawn offscreen and read back by pixels: the default menu fills the view, a popup shown
// over it fades in on real time at a near-zero time scale, the back key fades it out and its hide
// animation's end takes it off the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiWindowFixture.h"
#include "platform/data/AssetDatabase.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIMenuBase.h"

namespace {

using Engine::Color;
using FrontendTesting::SameColour;
using FrontendTesting::Show;
using FrontendTesting::UiWindow;

TEST(FrontendUiMenus, APopupFadesInOverTheDefaultMenuAndTheBackKeyFadesItOut) {
    Vantu::Toolkit::EnsureToolkitTypes();
    UiWindow w;  // 540 x 960: the canvas of 1080 x 1920 units at half scale
    w.database = std::make_unique<Engine::AssetDatabase>(std::filesystem::path(SKIRMISH_TEST_DATA_DIR) /
                                                         "toolkit/ui/data");
    auto roots = w.database->LoadScene("scenes/Menus.json", w.world.runtime());
    ASSERT_EQ(roots.size(), 1u);
    Engine::SceneObject& popupObject = roots[0]->GetTransform().Find("Popup")->GetSceneObject();
    auto* popup = popupObject.GetComponent<Vantu::Toolkit::UI::UIMenuBase>();
    ASSERT_NE(popup, nullptr);
    const Color blue(0, 0, 1), yellow(1, 1, 0);
    // The popup is 300 x 200 view pixels around the centre.
    const float cx = 270, cy = 480, cornerX = 20, cornerY = 20;

    w.Step();
    EXPECT_TRUE(SameColour(w.At(cx, cy), blue)) << Show(w.At(cx, cy));
    EXPECT_TRUE(SameColour(w.At(cornerX, cornerY), blue));

    w.world.runtime().SetTimeScale(0.0001);
    popup->Show();
    for (int i = 0; i < 19; ++i) w.Step();
    EXPECT_TRUE(SameColour(w.At(cx, cy), yellow)) << Show(w.At(cx, cy));
    EXPECT_TRUE(SameColour(w.At(cx + 160, cy), blue)) << "just right of the popup";
    EXPECT_TRUE(SameColour(w.At(cornerX, cornerY), blue));

    w.Input().PressKey(Engine::KeyCode::Escape);
    for (int i = 0; i < 10; ++i) w.Step();  // released on the second: 8 of the hide's 18 frames
    const Color mid = w.At(cx, cy);
    const float alpha = 1.0f - 8.0f / 18.0f;
    EXPECT_TRUE(SameColour(mid, Color(alpha, alpha, 1.0f - alpha), 3.0f / 255.0f)) << Show(mid);
    EXPECT_TRUE(popupObject.ActiveSelf());

    for (int i = 0; i < 10; ++i) w.Step();
    EXPECT_FALSE(popupObject.ActiveSelf());
    EXPECT_TRUE(SameColour(w.At(cx, cy), blue)) << Show(w.At(cx, cy));
    EXPECT_TRUE(w.world.Errors().empty());
}

}  // namespace
