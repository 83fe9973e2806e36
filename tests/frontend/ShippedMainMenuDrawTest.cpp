// The shipped scene's main menu drawn offscreen at 540 x 960 and read back by pixels: its Play
// button in its orange, low in the middle of the view, where the window says the button lands.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "FrontendTestSupport.h"
#include "game/ui/ShippedScreensFixture.h"

namespace {

using FrontendTesting::Shaded;

const Engine::Color kPlayOrange(0.95f, 0.6f, 0.1f);  // the Play button's image in scenes/Game.json

/// The last place the window told for button name, in window pixels.
std::optional<SDL_Rect> Told(const Engine::LogCapture& log, const std::string& name) {
    const std::regex line("UI: button \"" + name +
                          R"(" at (-?\d+),(-?\d+) size (\d+)x(\d+) \(window pixels\))");
    std::optional<SDL_Rect> place;
    for (const std::string& text : log.Texts(Engine::LogLevel::Info)) {
        std::smatch m;
        if (std::regex_match(text, m, line))
            place = SDL_Rect{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    }
    return place;
}

TEST(FrontendShippedMainMenu, IsDrawnWithItsPlayButtonWhereTheWindowSaysItLands) {
    ShippedScreensTesting::ShippedScreens s(7, false);
    Frontend::WindowOptions options;
    options.offscreen = true;
    options.audio = false;
    Frontend::GameWindow window(s.session.Runtime(), options);
    Frontend::Image frame;
    for (int i = 0; i < 10; ++i) window.Step(1.0 / 60.0, i == 9 ? &frame : nullptr);
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    ASSERT_EQ(s.Active(), std::vector<std::string>{"MainMenu"});

    const std::optional<SDL_Rect> play = Told(s.log, "Play");
    ASSERT_TRUE(play) << "the window told no place of the Play button";
    // 560 x 180 canvas units 600 below the centre of a 1080 x 1920 design: half of that here.
    EXPECT_NEAR(play->x + play->w / 2, 270, 2);
    EXPECT_NEAR(play->y + play->h / 2, 780, 2);
    EXPECT_NEAR(play->w, 280, 2);
    EXPECT_NEAR(play->h, 90, 2);

    // Inside the button, clear of its label: orange; just above and below it: something else.
    const int mid = play->y + play->h / 2;
    for (const int x : {play->x + 8, play->x + play->w - 8}) {
        const Engine::Color inside = frame.At(x, mid);
        EXPECT_TRUE(Shaded(inside, kPlayOrange, 0.02f))
            << "(" << x << ", " << mid << ") is " << inside.r << " " << inside.g << " " << inside.b;
    }
    for (const int y : {play->y - 6, play->y + play->h + 6}) {
        const Engine::Color outside = frame.At(play->x + play->w / 2, y);
        EXPECT_FALSE(Shaded(outside, kPlayOrange, 0.1f)) << "the button reaches row " << y;
    }
    // Its label is written on it: light pixels along the middle row.
    int light = 0;
    for (int x = play->x; x < play->x + play->w; ++x) {
        const Engine::Color c = frame.At(x, mid);
        light += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    }
    EXPECT_GT(light, 3) << "no label on the button";
    EXPECT_TRUE(s.Errors().empty());
}

}  // namespace
