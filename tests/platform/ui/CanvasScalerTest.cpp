// The canvas and its scaler: the canvas rectangle is the screen divided by the scale factor, the
// canvas covers the screen in world (pixel) space, and a resize re-lays everything.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace Engine::Testing {
namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    float factor;        // scale with screen size, reference 1080 x 1920, match 0.5
    Vector2 canvasSize;  // in canvas units
};

class CanvasScaling : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaling, TheCanvasIsTheScreenDividedByTheFactor) {
    const ScreenCase& c = GetParam();
    UiWorld ui(c.width, c.height);
    ui.AddScaler();
    // A button-sized element 40 units in from the top-right corner.
    RectTransform& corner = ui.Make("corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-40, -40}});
    ui.Step();

    EXPECT_NEAR(ui.canvas().ScaleFactor(), c.factor, 1e-4f);
    ExpectNear(ui.canvasRect().GetRect().Size(), c.canvasSize, "canvas size", 0.05f);
    const Vector3 scale = ui.canvasObject().GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, c.factor, 1e-4f);
    EXPECT_NEAR(scale.y, c.factor, 1e-4f);
    // The canvas covers the screen in world space: pixels from the bottom-left corner.
    const auto canvasCorners = ui.canvasRect().GetWorldCorners();
    ExpectNear(XY(canvasCorners[0]), {0, 0}, "canvas bottom-left", 0.05f);
    ExpectNear(XY(canvasCorners[2]), {static_cast<float>(c.width), static_cast<float>(c.height)},
               "canvas top-right", 0.05f);
    // The element keeps its canvas-unit size and margin: on screen both scale with the factor.
    const auto corners = corner.GetWorldCorners();
    ExpectNear(XY(corners[2]), Vector2(c.width - 40 * c.factor, c.height - 40 * c.factor), "element corner",
               0.05f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 200 * c.factor, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScreenCase{"small_phone_360x640", 360, 640, 1.0f / 3.0f, {1080, 1920}},
                      ScreenCase{"reference_1080x1920", 1080, 1920, 1.0f, {1080, 1920}},
                      ScreenCase{"large_phone_1440x2560", 1440, 2560, 4.0f / 3.0f, {1080, 1920}},
                      ScreenCase{"window_540x960", 540, 960, 0.5f, {1080, 1920}},
                      // Landscape: width factor 16/9 and height factor 9/16
                      // average out to 1.
                      ScreenCase{"landscape_1920x1080", 1920, 1080, 1.0f, {1920, 1080}},
                      // sqrt(1000/1080 * 1000/1920)
                      ScreenCase{"square_1000x1000", 1000, 1000, 0.694444f, {1440, 1440}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, MatchAndConstantModes) {
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0.0f;  // width only
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1920}), 0.5f, 1e-6f);
    scaler.matchWidthOrHeight = 1.0f;  // height only
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1920}), 1.0f, 1e-6f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({540, 1920}), 2.5f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {0, 1920};
    EXPECT_THROW(scaler.ScaleFactorFor({540, 960}), std::invalid_argument);
}

TEST(CanvasScaler, AResizeReScalesAndReLaysAtTheNextPass) {
    UiWorld ui(1080, 1920);
    ui.AddScaler();
    RectTransform& bottomBar = ui.Make("bar", {{0, 0}, {1, 0}, {.5f, 0}, {0, 200}, {0, 0}});
    ui.Step();
    ExpectNear(XY(bottomBar.GetWorldCorners()[2]), {1080, 200}, "bar at the reference size");

    ui.SetScreen(540, 960);
    ui.Step();
    EXPECT_NEAR(ui.canvas().ScaleFactor(), 0.5f, 1e-5f);
    ExpectNear(XY(bottomBar.GetWorldCorners()[2]), {540, 100}, "bar at half the size");
    ExpectNear(bottomBar.GetRect().Size(), {1080, 200}, "same size in canvas units");

    // A wider window: the canvas widens in canvas units and the bar with it.
    ui.SetScreen(1080, 960);
    ui.Step();
    const float factor = std::sqrt(1.0f * 0.5f);
    EXPECT_NEAR(ui.canvas().ScaleFactor(), factor, 1e-5f);
    ExpectNear(bottomBar.GetRect().Size(), {1080 / factor, 200}, "bar spans the wider canvas", 0.01f);
    ExpectNear(XY(bottomBar.GetWorldCorners()[2]), {1080, 200 * factor}, "bar top-right on screen", 0.01f);
}

TEST(Canvas, CanvasesAreListedInSortingOrderAndNestedOnesAreNotLaidOutAlone) {
    UiWorld ui(1080, 1920);
    SceneObject* front = ui.world().Make("front");
    front->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* back = ui.world().Make("back");
    back->AddComponent<Canvas>()->sortingOrder = -1;
    RectTransform& panel = ui.Make("panel", {});
    SceneObject* nestedObject = ui.world().Make("nested", &panel.GetSceneObject());
    auto* nested = nestedObject->AddComponent<Canvas>();
    ui.Step();

    const auto& canvases = ui.ui().Canvases();
    ASSERT_EQ(canvases.size(), 4u);
    EXPECT_EQ(canvases[0]->GetObjectName(), "back");
    EXPECT_EQ(canvases[1]->GetObjectName(), "Canvas");  // order 0, enabled before "nested"
    EXPECT_EQ(canvases[2]->GetObjectName(), "nested");
    EXPECT_EQ(canvases[3]->GetObjectName(), "front");
    EXPECT_FALSE(nested->IsRootCanvas());
    // The nested canvas is an ordinary rectangle of its parent (default 100 x 100, centred).
    ExpectNear(nestedObject->GetComponent<RectTransform>()->GetRect().Size(), {100, 100}, "nested size");
    EXPECT_FLOAT_EQ(nestedObject->GetTransform().LocalScale().x, 1.0f);

    front->GetComponent<Canvas>()->SetEnabled(false);
    ui.Step();
    EXPECT_EQ(ui.ui().Canvases().size(), 3u);
}

}  // namespace
}  // namespace Engine::Testing
