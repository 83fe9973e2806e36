// Texts drawn offscreen: every run's ink lies in the run's line box as the model laid it out, in
// the run's colour (rich text's tags included), at any canvas scale; unchanged text is not
// rasterised again, and runs no longer drawn give their textures back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiWindowFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace {

using Engine::Color;
using FrontendTesting::RectLayout;
using FrontendTesting::Show;
using FrontendTesting::UiWindow;

/// A run's line box in window pixels.
struct Box {
    int x0, y0, x1, y1;  // y from the top; x1, y1 past the end
    bool Contains(int x, int y, int margin) const {
        return x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin;
    }
};

bool Ink(Color c) { return std::max({c.r, c.g, c.b}) > 0.08f; }

struct ScaleCase {
    const char* name;
    bool scaler;  // 540 x 960 with the scaler: half a pixel per canvas unit
    int fontSize;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class FrontendUiText : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FrontendUiText, EveryRunIsInkedInItsLineBoxInItsColour) {
    const ScaleCase& c = GetParam();
    UiWindow w(540, 960, UiWindow::kBlack);
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas", 0, c.scaler);
    auto& rich =
        w.Make<Engine::RichText>("Score", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 500}, {}});
    // The same word in two colours: two pictures.
    rich.text =
        "<color=#FF0000>Red</color> and <color=#0000FF>Blue</color>\nwrapped <color=#0000FF>Red</color>";
    rich.color = Color(0, 1, 0);
    rich.fontSize = c.fontSize;
    rich.alignment = Engine::TextAnchor::MiddleCenter;
    w.Step();

    const Engine::TextLayout& layout = rich.Layout();
    ASSERT_EQ(layout.runs.size(), 5u);
    ASSERT_EQ(layout.lineCount, 2);
    const Engine::Transform& t = rich.GetTransform();
    const float scale = t.LossyScale().y;
    std::vector<Box> boxes;
    for (const Engine::TextRun& run : layout.runs) {
        const Engine::Vector3 topLeft = t.TransformPoint({run.position.x, run.position.y, 0});
        const int x0 = w.PixelX(topLeft.x), y0 = w.PixelY(topLeft.y);
        boxes.push_back({x0, y0, x0 + static_cast<int>(run.width * scale) + 1,
                         y0 + static_cast<int>(layout.metrics.height * scale) + 1});
    }
    // Every run: ink inside its box, all of it a shade of the run's colour over black, some of it
    // at full strength.
    for (size_t i = 0; i < layout.runs.size(); ++i) {
        const Engine::TextRun& run = layout.runs[i];
        SCOPED_TRACE("run '" + std::string(layout.Piece(run)) + "'");
        int ink = 0, wrong = 0;
        float strongest = 0;
        const Box& b = boxes[i];
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                const Color p = w.frame.At(x, y);
                if (!Ink(p)) continue;
                ++ink;
                const float k = std::max({p.r, p.g, p.b});
                strongest = std::max(strongest, k);
                if (std::abs(p.r - run.color.r * k) + std::abs(p.g - run.color.g * k) +
                        std::abs(p.b - run.color.b * k) >
                    3.0f / 255.0f) {
                    if (wrong++ == 0) ADD_FAILURE() << "(" << x << ", " << y << ") is " << Show(p);
                }
            }
        EXPECT_GT(ink, 20 * (b.x1 - b.x0) / 10) << "too little ink in the run's box";
        EXPECT_GT(strongest, 0.9f) << "the glyphs are never fully covered";
        EXPECT_EQ(wrong, 0) << "pixels of another colour";
    }
    // Nothing inked outside the boxes (a pixel's slack for rounding to the screen's size).
    int stray = 0;
    for (int y = 0; y < w.frame.height; y += 1)
        for (int x = 0; x < w.frame.width; x += 1) {
            if (!Ink(w.frame.At(x, y))) continue;
            const bool boxed =
                std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Contains(x, y, 2); });
            if (!boxed && stray++ == 0)
                ADD_FAILURE() << "ink at (" << x << ", " << y << ") outside every run";
        }
    EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FrontendUiText,
                         ::testing::Values(ScaleCase{"OnePixelAUnit", false, 48},
                                           ScaleCase{"HalfAPixelAUnit", true, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrontendUiTextCache, UnchangedTextIsNotRasterisedAgain) {
    UiWindow w;
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas", 0, true);
    auto& score =
        w.Make<Engine::Text>("Score", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 100}, {}});
    score.text = "Score 10";
    score.fontSize = 60;
    auto& standings = w.Make<Engine::RichText>("Standings", canvas,
                                               {{0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {800, 100}, {}});
    standings.text = "<color=#FF0000>3</color> vs <color=#0000FF>2</color>";
    standings.fontSize = 60;
    w.Step();
    const auto& stats = w.window->UiStats();
    EXPECT_EQ(stats.runsRasterised, 4) << "'Score 10', '3', ' vs ', '2'";
    for (int i = 0; i < 5; ++i) w.Step();
    EXPECT_EQ(stats.runsRasterised, 4) << "steady frames rasterised again";
    const Frontend::Image before = w.frame;

    score.text = "Score 11";
    w.Step();
    EXPECT_EQ(stats.runsRasterised, 5) << "only the changed run is rasterised";
    EXPECT_FALSE(w.frame.rgba == before.rgba) << "the new text is not in the picture";
    score.text = "Score 10";
    w.Step();
    EXPECT_EQ(stats.runsRasterised, 5) << "text drawn a moment ago comes from the cache";
    EXPECT_TRUE(w.frame.rgba == before.rgba);

    // The same characters at another size on the screen are other glyphs.
    score.fontSize = 80;
    w.Step();
    EXPECT_EQ(stats.runsRasterised, 6);
}

TEST(FrontendUiTextCache, RunsNoLongerDrawnGiveTheirTexturesBack) {
    UiWindow w(270, 480);
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    auto& counter =
        w.Make<Engine::Text>("Counter", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 60}, {}});
    counter.fontSize = 30;
    int most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        counter.text = std::to_string(frame);
        w.Step();
        most = std::max(most, w.window->UiStats().textTextures);
    }
    EXPECT_EQ(w.window->UiStats().runsRasterised, 300);
    EXPECT_LE(most, 200) << "a counter changing every frame keeps every number it showed";
    EXPECT_GE(w.window->UiStats().textTextures, 1);
}

}  // namespace
