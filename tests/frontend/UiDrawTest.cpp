// The UI model drawn over the scene offscreen and read back by pixels: rectangles where their
// anchors, pivots and the canvas scaler put them, in the letterboxed view and nowhere else; image
// fills; canvas group alpha; canvases in their sort order; the same frame giving the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "UiWindowFixture.h"
#include "frontend/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::Color;
using FrontendTesting::RectLayout;
using FrontendTesting::SameColour;
using FrontendTesting::Show;
using FrontendTesting::UiWindow;
using FrontendTesting::ViewRect;

// scenes/Anchors.json: six rectangles on a canvas scaled from 1080 x 1920, where the data puts
// them in canvas units.
struct Placed {
    const char* name;
    Color colour;
    ViewRect units;
};
const Placed kAnchored[] = {
    {"BottomLeft", {1, 0, 0}, {0, 0, 150, 150}},  {"BottomRight", {0, 1, 0}, {930, 0, 1080, 150}},
    {"TopLeft", {0, 0, 1}, {0, 1770, 150, 1920}}, {"TopRight", {1, 1, 0}, {930, 1770, 1080, 1920}},
    {"Band", {1, 0, 1}, {60, 915, 1020, 1005}},    // stretched across, 60 in from both sides
    {"Pivoted", {0, 1, 1}, {570, 300, 870, 450}},  // its top-left corner 30, -30 off (540, 480)
};

struct WindowSize {
    const char* name;
    int width, height;
    float scale;  // of the scaler at that size
};

void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.name; }

class FrontendUiScaler : public ::testing::TestWithParam<WindowSize> {};

TEST_P(FrontendUiScaler, DrawsEveryAnchoredRectangleWhereTheScaledCanvasPutsIt) {
    const WindowSize& size = GetParam();
    UiWindow w(size.width, size.height);
    w.Load("scenes/Anchors.json");
    w.Step();
    ASSERT_EQ(w.frame.width, size.width);
    for (const Placed& p : kAnchored) w.ExpectFilled(p.units.Scaled(size.scale), p.colour, p.name);
    // Between the rectangles the scene shows.
    EXPECT_TRUE(SameColour(w.At(size.width * 0.3f, size.height * 0.75f), UiWindow::kBackground));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrontendUiScaler,
                         ::testing::Values(WindowSize{"Small", 360, 640, 1.0f / 3.0f},
                                           WindowSize{"Half", 540, 960, 0.5f},
                                           WindowSize{"Reference", 1080, 1920, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrontendUiLetterbox, TheCanvasIsTheViewAndNothingIsDrawnOnTheBars) {
    UiWindow w(960, 540);  // the view is 304 x 540 from x = 328
    auto roots = w.Load("scenes/Anchors.json");
    ASSERT_EQ(roots.size(), 1u);
    // Wider than the canvas on both sides: it reaches the bars, where it must not show.
    auto& wide = w.Make<Engine::Image>("Wide", *roots[0], {{0, 0}, {1, 0}, {0.5f, 0}, {800, 60}, {0, 1200}});
    wide.color = Color(1, 1, 1);
    w.Step();
    const SDL_Rect view = w.View();
    ASSERT_EQ(view.x, 328);
    ASSERT_EQ(view.w, 304);
    // The scale is the scaler's for a 304 x 540 screen: every rectangle as the model lays it out.
    for (const Placed& p : kAnchored) {
        auto* rect =
            roots[0]->GetTransform().Find(p.name)->GetSceneObject().GetComponent<Engine::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        w.ExpectFilled({corners[0].x, corners[0].y, corners[2].x, corners[2].y}, p.colour, p.name);
    }
    EXPECT_TRUE(SameColour(w.frame.At(view.x, view.h - 1), Color(1, 0, 0))) << "the view's bottom-left pixel";
    const float wideY = 1200 * roots[0]->GetComponent<Engine::Canvas>()->ScaleFactor() + 8;  // 60 units high
    EXPECT_TRUE(SameColour(w.At(150, wideY), Color(1, 1, 1))) << "the wide image in the view";
    const Color bar(12 / 255.0f, 12 / 255.0f, 16 / 255.0f);
    for (int y : {w.PixelY(wideY), w.PixelY(1), w.PixelY(270)}) {
        for (int x : {0, view.x - 1, view.x + view.w, w.frame.width - 1})
            EXPECT_TRUE(SameColour(w.frame.At(x, y), bar, 0.5f / 255.0f))
                << "window pixel (" << x << ", " << y << ") is " << Show(w.frame.At(x, y));
    }
}

// A 400 x 400 image at the centre of a 540 x 960 view, sampled at the centres of a 4 x 4 grid.
struct FillCase {
    const char* name;
    Engine::Image::FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    const char* filled;  // the grid's rows from the top: X filled, . not
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FrontendUiFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FrontendUiFill, DrawsThePartOfTheImageItsFillGives) {
    const FillCase& c = GetParam();
    UiWindow w;
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    auto& image =
        w.Make<Engine::Image>("Gauge", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {}});
    image.color = Color(1, 0.5f, 0);
    image.type = Engine::Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    w.Step();
    const float left = 70, bottom = 280;  // (540 - 400) / 2, (960 - 400) / 2
    std::string seen;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Color pixel =
                w.At(left + 50 + 100 * static_cast<float>(col), bottom + 350 - 100 * static_cast<float>(row));
            seen += SameColour(pixel, image.color)             ? 'X'
                    : SameColour(pixel, UiWindow::kBackground) ? '.'
                                                               : '?';
        }
        if (row < 3) seen += '/';
    }
    EXPECT_EQ(seen, c.filled);
}

using Fill = Engine::Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontendUiFill,
    ::testing::Values(
        FillCase{"HorizontalQuarter", Fill::Horizontal, 0.25f, 0, true, "X.../X.../X.../X..."},
        FillCase{"HorizontalHalf", Fill::Horizontal, 0.5f, 0, true, "XX../XX../XX../XX.."},
        FillCase{"HorizontalWhole", Fill::Horizontal, 1.0f, 0, true, "XXXX/XXXX/XXXX/XXXX"},
        FillCase{"HorizontalQuarterFromTheRight", Fill::Horizontal, 0.25f, 1, true, "...X/...X/...X/...X"},
        FillCase{"VerticalQuarter", Fill::Vertical, 0.25f, 0, true, "..../..../..../XXXX"},
        FillCase{"VerticalHalf", Fill::Vertical, 0.5f, 0, true, "..../..../XXXX/XXXX"},
        FillCase{"VerticalWhole", Fill::Vertical, 1.0f, 0, true, "XXXX/XXXX/XXXX/XXXX"},
        FillCase{"VerticalQuarterFromTheTop", Fill::Vertical, 0.25f, 1, true, "XXXX/..../..../...."},
        // From the bottom, clockwise on the screen: over the left first.
        FillCase{"RadialQuarter", Fill::Radial360, 0.25f, 0, true, "..../..../XX../XX.."},
        FillCase{"RadialHalf", Fill::Radial360, 0.5f, 0, true, "XX../XX../XX../XX.."},
        FillCase{"RadialWhole", Fill::Radial360, 1.0f, 0, true, "XXXX/XXXX/XXXX/XXXX"},
        FillCase{"RadialQuarterFromTheTopClockwise", Fill::Radial360, 0.25f, 2, true, "..XX/..XX/..../...."},
        FillCase{"RadialQuarterCounterClockwise", Fill::Radial360, 0.25f, 0, false, "..../..../..XX/..XX"},
        // Four vertices, as a quad has, but a fan: up to 36 degrees under the right.
        FillCase{"RadialBelowAQuarter", Fill::Radial360, 0.15f, 0, false, "..../..../..X./..XX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontendUiGroups, CanvasGroupAlphaMultipliesTheColoursBelowIt) {
    UiWindow w(540, 960, UiWindow::kBlack);
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    // Side by side white columns, each under its own groups; over black, grey = the alpha.
    struct Column {
        const char* name;
        float outer, inner;  // group alphas (inner below outer); < 0: no group
        bool innerIgnoresParents;
        float colourAlpha;
        float expected;
    };
    const Column columns[] = {
        {"no group", -1, -1, false, 1, 1},
        {"a group of 0.5", 0.5f, -1, false, 1, 0.5f},
        {"0.5 under 0.5", 0.5f, 0.5f, false, 1, 0.25f},
        {"a colour of alpha 0.5 under 0.5", 0.5f, -1, false, 0.5f, 0.25f},
        {"ignoring the parent group", 0.5f, 1, true, 1, 1},
        {"a group of 0", 0, -1, false, 1, 0},
    };
    float x = 20;
    for (const Column& c : columns) {
        Engine::SceneObject* parent = &canvas;
        for (float groupAlpha : {c.outer, c.inner}) {
            if (groupAlpha < 0) continue;
            auto& group = w.Make<Engine::CanvasGroup>(std::string(c.name) + " group", *parent,
                                                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
            group.alpha = groupAlpha;
            group.ignoreParentGroups = parent != &canvas && c.innerIgnoresParents;
            parent = &group.GetSceneObject();
        }
        auto& image = w.Make<Engine::Image>(c.name, *parent, {{0, 0}, {0, 0}, {0, 0}, {60, 200}, {x, 100}});
        image.color = Color(1, 1, 1, c.colourAlpha);
        x += 80;
    }
    w.Step();
    x = 20;
    for (const Column& c : columns) {
        const Color pixel = w.At(x + 30, 200);
        EXPECT_TRUE(SameColour(pixel, Color(c.expected, c.expected, c.expected)))
            << c.name << ": " << Show(pixel) << ", expected grey " << c.expected;
        x += 80;
    }
}

TEST(FrontendUiSortOrder, CanvasesAreDrawnInSortOrderThenInTheOrderTheyWereEnabled) {
    UiWindow w;
    // Each canvas covers the view with one colour: the one in front is what shows.
    auto fill = [&](Engine::SceneObject& canvas, Color colour) {
        w.Make<Engine::Image>("Fill", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}).color = colour;
    };
    Engine::SceneObject& red = w.MakeCanvas("Red", 1);
    fill(red, Color(1, 0, 0));
    Engine::SceneObject& blue = w.MakeCanvas("Blue", 0);
    fill(blue, Color(0, 0, 1));
    w.Step();
    EXPECT_TRUE(SameColour(w.At(270, 480), Color(1, 0, 0))) << "the higher order is in front";

    blue.GetComponent<Engine::Canvas>()->sortingOrder = 2;
    w.Step();
    EXPECT_TRUE(SameColour(w.At(270, 480), Color(0, 0, 1))) << "after the orders changed";

    blue.GetComponent<Engine::Canvas>()->sortingOrder = 1;
    w.Step();
    EXPECT_TRUE(SameColour(w.At(270, 480), Color(0, 0, 1))) << "equal orders: enabled later is in front";
    red.SetActive(false);
    red.SetActive(true);
    w.Step();
    EXPECT_TRUE(SameColour(w.At(270, 480), Color(1, 0, 0))) << "re-enabled: now the later one";
}

TEST(FrontendUiDeterminism, TheSameUiGivesTheSameBytesInEveryWindowAndFrame) {
    Engine::Testing::TempDataFolder scratch;
    std::vector<std::string> png;
    Frontend::Image first;
    for (int run = 0; run < 2; ++run) {
        UiWindow w;
        w.Load("scenes/Anchors.json");
        w.Load("scenes/Sample.json");
        w.Step();
        if (run == 0) first = w.frame;
        EXPECT_TRUE(w.frame.rgba == first.rgba) << "a second window drew other pixels";
        w.Step();
        EXPECT_TRUE(w.frame.rgba == first.rgba) << "a later frame of the same UI drew other pixels";
        const auto file = scratch / ("shot" + std::to_string(run) + ".png");
        Frontend::WritePng(file, w.frame);
        png.push_back(scratch.Read(file.filename().string()));
    }
    EXPECT_FALSE(png[0].empty());
    EXPECT_EQ(png[0], png[1]);
}

}  // namespace
