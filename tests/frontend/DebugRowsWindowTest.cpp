// The window's debug rows, drawn offscreen with Dear ImGui: a "Debug" window shows the rows a
// component drew in the frame (and nothing when none did), and a click on one of its buttons
// answers true once, in a frame after the click, without reaching the game as a touch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlainWindowFixture.h"
#include "frontend/GameWindow.h"
#include "platform/debug/DebugRows.h"
#include "platform/debug/LanguageRowFixture.h"

namespace {

/// The plain window with a language row drawn every frame.
struct DebugWindow : FrontendTesting::PlainWindow {
    DebugRowsTesting::LanguageRow* row;

    DebugWindow()
        : PlainWindow(Engine::Color(0.0f, 0.5f, 0.0f)),
          row(world.Make("Localization")->AddComponent<DebugRowsTesting::LanguageRow>()) {}
    /// Pixels of the frame inside rect that the camera did not clear.
    int Drawn(const SDL_Rect& rect) const {
        int count = 0;
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            for (int x = rect.x; x < rect.x + rect.w; ++x) count += IsBackground(x, y) ? 0 : 1;
        return count;
    }
};

TEST(FrontendDebugRows, AreTheCurrentRowsWhileTheWindowIsOpen) {
    Engine::DebugRows& before = Engine::DebugRows::Current();
    {
        DebugWindow w;
        EXPECT_EQ(&Engine::DebugRows::Current(), &w.window->DebugRows());
    }
    EXPECT_EQ(&Engine::DebugRows::Current(), &before);
}

TEST(FrontendDebugRows, ShowTheFrameRowsInADebugWindowOnlyWhileSomeAreDrawn) {
    DebugWindow w;
    w.Step();
    w.Step();  // a window that just appeared takes a frame to find its size
    const auto& rows = w.window->DebugRows().Frame();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].items.size(), 4u);
    std::vector<SDL_Rect> buttons;
    for (const char* code : {"EN", "FR", "DE"}) {
        const auto rect = w.window->DebugRows().ButtonRect(code);
        ASSERT_TRUE(rect) << code << " was not drawn";
        buttons.push_back(*rect);
        EXPECT_GT(w.Drawn(*rect), rect->w * rect->h / 2) << code << "'s button is not in the picture";
    }
    // Side by side, left to right, at the bottom left of the view.
    EXPECT_LT(buttons[0].x + buttons[0].w, buttons[1].x + 1);
    EXPECT_LT(buttons[1].x + buttons[1].w, buttons[2].x + 1);
    EXPECT_EQ(buttons[0].y, buttons[2].y);
    EXPECT_LT(buttons[0].x, w.frame.width / 2);
    EXPECT_GT(buttons[0].y, w.frame.height / 2);

    const SDL_Rect fr = buttons[1];
    w.row->SetEnabled(false);
    w.Step();
    EXPECT_TRUE(w.window->DebugRows().Frame().empty());
    EXPECT_FALSE(w.window->DebugRows().ButtonRect("FR"));
    EXPECT_EQ(w.Drawn(fr), 0) << "the debug window stays without rows";
}

TEST(FrontendDebugRows, AClickedButtonIsReportedOnceAndIsNoTouch) {
    DebugWindow w;
    w.Step();
    w.Step();
    const auto rect = w.window->DebugRows().ButtonRect("FR");
    ASSERT_TRUE(rect);
    const int x = rect->x + rect->w / 2, y = rect->y + rect->h / 2;
    // The pointer comes over the button first, as a player's does, then clicks.
    FrontendTesting::PushMouse(SDL_MOUSEMOTION, x, y);
    w.Step();
    FrontendTesting::PushClick(x, y);
    for (int i = 0; i < 8; ++i) {
        w.Step();
        EXPECT_EQ(w.Input().TouchCount(), 0) << "the click reached the game in frame " << i;
    }
    EXPECT_EQ(w.row->picked, std::vector<std::string>{"FR"});
}

}  // namespace
