// With the log's information lines on, the window tells where each UI button lands in window
// pixels, once its place held and again when it moved: a click at the centre of the place told
// presses the button, a click beside it does not, also in a letterboxed window.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "UiWindowFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

using FrontendTesting::PushClick;
using FrontendTesting::UiWindow;

/// The places told of button name so far, as x, y, w, h.
std::vector<SDL_Rect> Told(const Engine::LogCapture& log, const std::string& name) {
    const std::regex line("UI: button \"" + name +
                          R"(" at (-?\d+),(-?\d+) size (\d+)x(\d+) \(window pixels\))");
    std::vector<SDL_Rect> places;
    for (const std::string& text : log.Texts(Engine::LogLevel::Info)) {
        std::smatch m;
        if (std::regex_match(text, m, line))
            places.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
    }
    return places;
}

struct WindowCase {
    const char* name;
    int width, height;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class FrontendUiButtonPlace : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FrontendUiButtonPlace, IsToldOnceItHoldsAndAClickThereLandsOnTheButton) {
    const WindowCase& c = GetParam();
    UiWindow w(c.width, c.height);
    const Engine::LogCapture& log = w.world.log();
    w.world.Make("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas", 0, true);
    // A button off the centre, and one beside it that must not take the other's clicks.
    auto& play = w.Make<Engine::Image>("Play", canvas,
                                       {{0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {420, 160}, {-90, 0}});
    auto& other = w.Make<Engine::Image>("Other", canvas,
                                        {{0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {200, 160}, {300, 0}});
    int plays = 0, others = 0;
    play.GetSceneObject().AddComponent<Engine::Button>()->onClick.AddListener([&] { ++plays; });
    other.GetSceneObject().AddComponent<Engine::Button>()->onClick.AddListener([&] { ++others; });

    w.Step();
    EXPECT_TRUE(Told(log, "Play").empty()) << "told before its place held for a frame";
    w.Step();
    w.Step();
    const std::vector<SDL_Rect> told = Told(log, "Play");
    ASSERT_EQ(told.size(), 1u) << "told once while it stays; the log:\n"
                               << ::testing::PrintToString(log.Texts());
    const SDL_Rect& p = told.front();
    const SDL_Rect view = w.View();
    EXPECT_GE(p.x, view.x) << "on the view, not on a bar";
    EXPECT_LE(p.x + p.w, view.x + view.w);
    const std::vector<SDL_Rect> otherTold = Told(log, "Other");
    ASSERT_EQ(otherTold.size(), 1u);
    const SDL_Rect& o = otherTold.front();

    struct Click {
        const char* what;
        int x, y;
        int plays, others;  // clicks counted after it
    };
    const Click clicks[] = {
        {"the centre", p.x + p.w / 2, p.y + p.h / 2, 1, 0},
        {"just inside the left edge", p.x + 2, p.y + p.h / 2, 2, 0},
        {"just outside the left edge", p.x - 3, p.y + p.h / 2, 2, 0},
        {"just above it", p.x + p.w / 2, p.y - 3, 2, 0},
        {"just inside the bottom edge", p.x + p.w / 2, p.y + p.h - 2, 3, 0},
        {"just below it", p.x + p.w / 2, p.y + p.h + 2, 3, 0},
        {"the other button", o.x + o.w / 2, o.y + o.h / 2, 3, 1},
    };
    for (const Click& click : clicks) {
        PushClick(click.x, click.y);
        for (int i = 0; i < 3; ++i) w.Step();  // a quick tap is spread over two frames
        EXPECT_EQ(plays, click.plays) << click.what;
        EXPECT_EQ(others, click.others) << click.what;
    }

    // Moved: told again once it holds, and only then.
    play.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-90, 300});
    w.Step();
    w.Step();
    w.Step();
    const std::vector<SDL_Rect> moved = Told(log, "Play");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_LT(moved[1].y, p.y) << "moved up the screen";
    PushClick(moved[1].x + moved[1].w / 2, moved[1].y + moved[1].h / 2);
    for (int i = 0; i < 3; ++i) w.Step();
    EXPECT_EQ(plays, 4);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrontendUiButtonPlace,
                         ::testing::Values(WindowCase{"Portrait", 540, 960},
                                           WindowCase{"Letterboxed", 960, 540},
                                           WindowCase{"Small", 270, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
