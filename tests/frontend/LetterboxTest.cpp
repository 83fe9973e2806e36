// The game view keeps its portrait shape in a window of any shape: bars fill the rest, the view
// sits in the middle, and the mouse reaches the game in view pixels; a press on a bar is no touch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PlainWindowFixture.h"
#include "frontend/GameWindow.h"
#include "frontend/InputScript.h"
#include "platform/render/Camera.h"

namespace {

const Engine::Color kBackground(1.0f, 0.6f, 0.2f);
const SDL_Color kBar{12, 12, 16, 255};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string Show(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

/// The plain window; its bars are the frontend's colour.
struct LetterboxedWindow : FrontendTesting::PlainWindow {
    LetterboxedWindow(int width, int height) : PlainWindow(kBackground, width, height) {}
    // Turns the 0 to 1 channels back into bytes and compares them exactly, so even a bar one step
    // off in a channel fails; alpha is not compared.
    bool IsBar(int x, int y) const {
        const Engine::Color c = frame.At(x, y);
        return std::lround(c.r * 255) == kBar.r && std::lround(c.g * 255) == kBar.g &&
               std::lround(c.b * 255) == kBar.b;
    }
    bool IsView(int x, int y) const { return IsBackground(x, y); }
};

struct ShapeCase {
    const char* name;
    int width, height;
    // The largest 9:16 rectangle that fits, rounded to whole pixels and centred. For 960x540 the
    // width is 540 * 9 / 16 = 303.75, so 304, and x is (960 - 304) / 2 = 328.
    SDL_Rect view;  // in window pixels
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class FrontendLetterbox : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FrontendLetterbox, DrawsThePortraitViewCentredWithBarsAround) {
    const ShapeCase& c = GetParam();
    LetterboxedWindow w(c.width, c.height);
    w.Step();
    ASSERT_TRUE(SameRect(w.window->Viewport(), c.view)) << Show(w.window->Viewport());
    EXPECT_EQ(w.Input().ScreenWidth(), c.view.w);
    EXPECT_EQ(w.Input().ScreenHeight(), c.view.h);
    // Compared with the rounded rectangle, not with 9:16: 304 / 540 is about 0.5630 against
    // 0.5625, which is already outside the tolerance.
    EXPECT_NEAR(Engine::Camera::Main()->aspect, static_cast<float>(c.view.w) / static_cast<float>(c.view.h),
                1e-4f);
    ASSERT_EQ(w.frame.width, c.width);
    ASSERT_EQ(w.frame.height, c.height);
    // The right and bottom edges are the last pixels inside the view, hence the - 1: the landscape
    // view ends at 328 + 304 - 1 = 631, and 632 is the first bar pixel.
    const int left = c.view.x, top = c.view.y, right = c.view.x + c.view.w - 1,
              bottom = c.view.y + c.view.h - 1;
    EXPECT_TRUE(w.IsView(left, top) && w.IsView(right, bottom) &&
                w.IsView(left + c.view.w / 2, top + c.view.h / 2))
        << "the view does not fill " << Show(c.view);
    if (left > 0) {
        EXPECT_TRUE(w.IsBar(left - 1, top + c.view.h / 2) && w.IsBar(0, 0)) << "no bar on the left";
        EXPECT_TRUE(w.IsBar(right + 1, top + c.view.h / 2) && w.IsBar(c.width - 1, c.height - 1))
            << "no bar on the right";
        // Compares the widths of the two bars, 328 and 960 - 1 - 631 = 328 in landscape. One pixel
        // of difference is allowed because an odd remainder cannot be split evenly.
        EXPECT_LE(std::abs(left - (c.width - 1 - right)), 1) << "the view is not centred";
    }
    if (top > 0) {
        EXPECT_TRUE(w.IsBar(left + c.view.w / 2, top - 1) && w.IsBar(0, 0)) << "no bar at the top";
        EXPECT_TRUE(w.IsBar(left + c.view.w / 2, bottom + 1)) << "no bar at the bottom";
        EXPECT_LE(std::abs(top - (c.height - 1 - bottom)), 1) << "the view is not centred";
    }
}

TEST_P(FrontendLetterbox, APressOnABarIsNoTouchAndATouchLeavingTheViewStaysAtItsEdge) {
    const ShapeCase& c = GetParam();
    LetterboxedWindow w(c.width, c.height);
    w.Step();
    Engine::InputSystem& input = w.Input();
    // A bar's pixel when there is one, else the view's own corner (a touch there).
    const bool bars = c.view.x > 0 || c.view.y > 0;
    // The pixel just outside the view, halfway along its edge: (327, 270) in landscape, (270, 119)
    // when too tall. With no bars both coordinates fall back to the middle of the view, (270,
    // 480), where the press does count.
    const int barX = c.view.x > 0 ? c.view.x - 1 : c.view.x + c.view.w / 2;
    const int barY = c.view.y > 0 ? c.view.y - 1 : c.view.y + c.view.h / 2;
    FrontendTesting::PushMouse(SDL_MOUSEBUTTONDOWN, barX, barY);
    w.Step();
    EXPECT_EQ(input.TouchCount(), bars ? 0 : 1) << "a press at " << barX << "," << barY;
    // The button is still down from the first press, so entering the view must not start a touch
    // halfway through; without bars the touch simply goes on.
    FrontendTesting::PushMouse(SDL_MOUSEMOTION, c.view.x + 20,
                               c.view.y + 30);  // into the view, still pressed
    w.Step();
    EXPECT_EQ(input.TouchCount(), bars ? 0 : 1) << "a press that began on a bar became a touch";
    FrontendTesting::PushMouse(SDL_MOUSEBUTTONUP, c.view.x + 20, c.view.y + 30);
    // Two steps are needed: a released touch is still counted, as Ended, in the frame of its
    // release and is gone only in the next one.
    w.Step();
    w.Step();
    ASSERT_EQ(input.TouchCount(), 0);

    FrontendTesting::PushMouse(SDL_MOUSEBUTTONDOWN, c.view.x + 20, c.view.y + 30);
    w.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 20.0f);
    // Touch y grows upward from the bottom of the view while SDL's grows downward, so 30 pixels
    // below the top reads as 540 - 30 = 510 in landscape.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, static_cast<float>(c.view.h - 30));
    FrontendTesting::PushMouse(SDL_MOUSEMOTION, 0,
                               c.height - 1);  // the window's bottom left, off the view if bars
    w.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 0.0f);
    // With bars above and below, the pointer is under the view and y is held at 0: 960 - (1199 -
    // 120) = -119 before the limit. Otherwise the last window row is the view's last row, and the
    // flip gives 960 - 959 = 1.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, c.view.y > 0 ? 0.0f : 1.0f);
    FrontendTesting::PushMouse(SDL_MOUSEBUTTONUP, 0, c.height - 1);
    w.Step();
    // A release off the view must still end the touch, or it would stay held for the game.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Ended);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrontendLetterbox,
                         ::testing::Values(ShapeCase{"Portrait", 540, 960, {0, 0, 540, 960}},
                                           ShapeCase{"Landscape", 960, 540, {328, 0, 304, 540}},
                                           ShapeCase{"TooWide", 600, 900, {47, 0, 506, 900}},
                                           ShapeCase{"TooTall", 540, 1200, {0, 120, 540, 960}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrontendLetterboxOtherInput, AScriptedPressOrAFingerOnABarIsNoTouchEither) {
    LetterboxedWindow w(960, 540);  // the view is 304 wide from x = 328
    w.Step();
    Engine::InputSystem& input = w.Input();
    // Script times are on the runtime's real-time clock, which has already advanced by a step, so
    // the lines are placed relative to it.
    const double t = w.world.runtime().RealTime();
    char script[160];
    // Positions are window pixels: x = 100 is on the left bar and x = 400 is in the view. The
    // first press starts on the bar and moves into the view before it is released; the second
    // starts in the view.
    std::snprintf(script, sizeof script, "%.3f down 100 200\n%.3f move 400 200\n%.3f up\n%.3f down 400 200\n",
                  t + 0.01, t + 0.03, t + 0.05, t + 0.09);
    w.window->SetScript(Frontend::InputScript::Parse(script));
    // Each step plays the lines due at the real time before its frame: six steps reach 5/60 s.
    for (int i = 0; i < 6; ++i) {
        w.Step();
        EXPECT_EQ(input.TouchCount(), 0) << "frame " << i << " of a press that began on a bar";
    }
    // The seventh step reaches 6/60 = 0.1 s, past the second press at 0.09 s, which the sixth at
    // 0.083 s had not yet played.
    w.Step();
    ASSERT_EQ(input.TouchCount(), 1) << "the press on the view is a touch";
    // The view starts at x = 328, so window pixel 400 is 400 - 328 = 72 inside it.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 72.0f);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.1f;  // window fractions: 96 pixels from the left, on the bar
    finger.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    w.Step();
    // The one touch is the scripted press, which is never released; the finger has added nothing.
    EXPECT_EQ(input.TouchCount(), 1) << "a finger on a bar became a touch";
    // Half of 960 is 480, between 328 and 631, so the same finger id now lands in the view and
    // adds a second touch beside the scripted one.
    finger.tfinger.x = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    w.Step();
    EXPECT_EQ(input.TouchCount(), 2) << "a finger on the view is a touch";
}

TEST(FrontendLetterboxResize, AResizedWindowKeepsThePortraitViewCentred) {
    LetterboxedWindow w(540, 960);
    w.Step();
    struct Size {
        int width, height;
        SDL_Rect view;
    };
    // One window goes through the sizes in turn, so each layout must replace the one before it.
    // The last is exactly 9:16 and must lose the bars of the second.
    for (const Size& s : {Size{960, 540, {328, 0, 304, 540}}, Size{540, 1200, {0, 120, 540, 960}},
                          Size{270, 480, {0, 0, 270, 480}}}) {
        SDL_SetWindowSize(w.window->NativeWindow(), s.width, s.height);
        // The viewport, input size and frame are read only after a step, which lets the window
        // take up its new size.
        w.Step();
        EXPECT_TRUE(SameRect(w.window->Viewport(), s.view))
            << s.width << "x" << s.height << " gives " << Show(w.window->Viewport());
        EXPECT_EQ(w.Input().ScreenWidth(), s.view.w);
        EXPECT_EQ(w.frame.width, s.width);
    }
}

}  // namespace
