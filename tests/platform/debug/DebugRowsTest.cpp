// Debug rows: the current instance, and the recorder that keeps a frame's rows and presses a
// button for the next frame, driven by a component as the localization's language row is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debug/DebugRows.h"
#include "platform/debug/DebugRowsRecorder.h"
#include "platform/debug/LanguageRowFixture.h"
#include "support/TestWorld.h"

namespace {

using DebugRowsTesting::LanguageRow;
using Engine::DebugRows;
using Engine::DebugRowsRecorder;
using Engine::DebugRowStyle;
using ::testing::HasSubstr;
using Kind = DebugRowsRecorder::Item::Kind;

/// One frame of the world, then the recorder's frame ends, as the window's draw step ends it.
void Frame(Engine::Testing::TestWorld& world, DebugRowsRecorder& recorder) {
    world.Step();
    recorder.EndFrame();
}

TEST(DebugRows, TheDefaultDrawsNothingAndAScopedInstanceIsPutBack) {
    DebugRows& none = DebugRows::Current();
    none.BeginHorizontal(DebugRowStyle::Box);
    none.Label("x");
    EXPECT_FALSE(none.Button("x"));
    none.EndHorizontal();
    DebugRowsRecorder outer, inner;
    {
        Engine::ScopedDebugRows a(outer);
        EXPECT_EQ(&DebugRows::Current(), &outer);
        {
            Engine::ScopedDebugRows b(inner);
            EXPECT_EQ(&DebugRows::Current(), &inner);
        }
        EXPECT_EQ(&DebugRows::Current(), &outer);
    }
    EXPECT_EQ(&DebugRows::Current(), &none);
    DebugRows::SetCurrent(&outer);
    EXPECT_EQ(&DebugRows::Current(), &outer);
    DebugRows::SetCurrent(nullptr);
    EXPECT_EQ(&DebugRows::Current(), &none);
}

TEST(DebugRowsRecorder, KeepsTheFrameRowsAndAPressAnswersOnceInTheNextFrame) {
    Engine::Testing::TestWorld world;
    DebugRowsRecorder recorder;
    Engine::ScopedDebugRows current(recorder);
    LanguageRow* row = world.Make("Localization")->AddComponent<LanguageRow>();

    Frame(world, recorder);
    ASSERT_EQ(recorder.Frame().size(), 1u);
    const DebugRowsRecorder::Row& drawn = recorder.Frame()[0];
    EXPECT_TRUE(drawn.horizontal);
    EXPECT_EQ(drawn.style, DebugRowStyle::Box);
    ASSERT_EQ(drawn.items.size(), 4u);
    EXPECT_EQ(drawn.items[0].kind, Kind::Label);
    EXPECT_EQ(drawn.items[0].text, "Lang :");
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(drawn.items[i].kind, Kind::Button);
        EXPECT_EQ(drawn.items[i].text, row->codes[i - 1]);
    }

    recorder.Press("FR");
    EXPECT_TRUE(row->picked.empty()) << "a press is reported in the next frame, not at once";
    Frame(world, recorder);
    EXPECT_EQ(row->picked, std::vector<std::string>{"FR"});
    Frame(world, recorder);
    Frame(world, recorder);
    EXPECT_EQ(row->picked, std::vector<std::string>{"FR"}) << "a press is reported once";

    recorder.Press(0, 3);  // by its place, as a frontend that drew it knows it
    Frame(world, recorder);
    EXPECT_EQ(row->picked, (std::vector<std::string>{"FR", "DE"}));
}

TEST(DebugRowsRecorder, APressMissesAButtonThatChangedOrWasNotDrawn) {
    Engine::Testing::TestWorld world;
    DebugRowsRecorder recorder;
    Engine::ScopedDebugRows current(recorder);
    LanguageRow* row = world.Make("Localization")->AddComponent<LanguageRow>();
    Frame(world, recorder);

    try {
        recorder.Press("IT");
        ADD_FAILURE() << "pressed a button that was not drawn";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("no button \"IT\" was drawn (buttons: \"EN\", \"FR\", \"DE\")"));
    }
    EXPECT_THROW(recorder.Press(0, 0), std::invalid_argument) << "the label is no button";
    EXPECT_THROW(recorder.Press(1, 1), std::invalid_argument);

    // The row changes under the press: the button at that place now reads otherwise.
    recorder.Press("FR");
    row->codes = {"EN", "IT", "FR"};
    Frame(world, recorder);
    EXPECT_TRUE(row->picked.empty()) << "a press went to a button it was not made on";

    // Nothing drawn in the frame after the press: the press is gone for good.
    recorder.Press("IT");
    row->SetEnabled(false);
    Frame(world, recorder);
    EXPECT_TRUE(recorder.Frame().empty());
    row->SetEnabled(true);
    Frame(world, recorder);
    EXPECT_TRUE(row->picked.empty());
}

TEST(DebugRowsRecorder, ItemsOutsideAGroupAreRowsOfTheirOwnAndMisuseIsRefused) {
    Engine::LogCapture log;
    DebugRowsRecorder recorder;
    recorder.Label("Frame 12");
    EXPECT_FALSE(recorder.Button("Step"));
    recorder.BeginHorizontal();
    EXPECT_THROW(recorder.BeginHorizontal(), std::logic_error) << "groups do not nest";
    recorder.Label("a");
    recorder.EndHorizontal();
    EXPECT_THROW(recorder.EndHorizontal(), std::logic_error);
    recorder.BeginHorizontal(DebugRowStyle::Box);
    recorder.Label("left open");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    recorder.EndFrame();
    EXPECT_TRUE(log.ContainsSubstring(Engine::LogLevel::Error, "a horizontal group was not ended"));

    const auto& rows = recorder.Frame();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].horizontal);
    EXPECT_EQ(rows[0].items.size(), 1u);
    EXPECT_EQ(rows[0].items[0].text, "Frame 12");
    EXPECT_FALSE(rows[1].horizontal);
    EXPECT_EQ(rows[1].items[0].kind, Kind::Button);
    EXPECT_TRUE(rows[2].horizontal);
    EXPECT_EQ(rows[2].style, DebugRowStyle::Plain);
    EXPECT_EQ(rows[2].items.size(), 1u);
    EXPECT_EQ(rows[3].style, DebugRowStyle::Box);

    // The group was closed with the frame: the next frame starts outside one.
    recorder.Label("next");
    EXPECT_NO_THROW(recorder.BeginHorizontal());
    recorder.EndHorizontal();
    recorder.EndFrame();
    EXPECT_EQ(recorder.Frame().size(), 2u);
}

}  // namespace
