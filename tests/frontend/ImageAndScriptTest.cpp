/*
 * Round-trips a small patterned image through a PNG in the temporary folder, and expects bad files
 * and an empty image to throw. The script tests parse short texts, checking that events come out
 * sorted by time and are handed out once, and that a rejected line is reported by its number. The
 * PNG tests use different file names, so they do not disturb each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/Image.h"
#include "frontend/InputScript.h"

namespace {

TEST(FrontendPng, WhatIsWrittenReadsBackPixelForPixel) {
    Frontend::Image image;
    image.width = 7;
    image.height = 5;
    for (int i = 0; i < 7 * 5; ++i)
        for (int k = 0; k < 4; ++k) image.rgba.push_back(static_cast<uint8_t>((i * 37 + k * 91) % 256));
    const auto file = std::filesystem::temp_directory_path() / "frontend-png-test.png";
    Frontend::WritePng(file, image);
    const Frontend::Image back = Frontend::ReadPng(file);
    std::filesystem::remove(file);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, image.rgba);
    // Columns run from 0 to 6, so 7 must throw rather than reach the first pixel of the next row.
    EXPECT_THROW(back.At(7, 0), std::out_of_range);
}

TEST(FrontendPng, RefusesWhatIsNotAnImage) {
    const auto file = std::filesystem::temp_directory_path() / "frontend-png-bad.png";
    std::ofstream(file) << "not a png";
    EXPECT_THROW(Frontend::ReadPng(file), std::runtime_error);
    std::filesystem::remove(file);
    EXPECT_THROW(Frontend::WritePng(file, Frontend::Image{}), std::runtime_error);
}

TEST(FrontendInputScript, ParsesEventsInTimeOrder) {
    auto script = Frontend::InputScript::Parse(
        "# a drag\n"
        "1.00 down 270 600\n"
        "\n"
        "2.50 up\n"
        "1.10 move 380 600.5\n"
        "0.50 key escape\n");
    const auto& e = script.Events();
    // Six lines give four events: the comment and the blank line add none.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, Frontend::ScriptEvent::Kind::Key);
    EXPECT_EQ(e[0].key, Engine::KeyCode::Escape);
    EXPECT_EQ(e[1].kind, Frontend::ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(e[1].position.x, 270);
    EXPECT_EQ(e[2].kind, Frontend::ScriptEvent::Kind::Move);
    EXPECT_FLOAT_EQ(e[2].position.y, 600.5f);
    EXPECT_EQ(e[3].kind, Frontend::ScriptEvent::Kind::Up);
    // Takes the key at 0.50 and the down at 1.00. Asking again for the same time yields nothing,
    // and 10 then yields the move and the up.
    EXPECT_EQ(script.TakeDue(1.05).size(), 2u);
    EXPECT_TRUE(script.TakeDue(1.05).empty());
    EXPECT_EQ(script.TakeDue(10).size(), 2u);
}

TEST(FrontendInputScript, NamesTheBadLine) {
    const char* bad[] = {"down 1 2", "1.0 jump", "1.0 down 5", "1.0 key nokey", "1.0 up 3", "-1 up"};
    for (const char* line : bad) {
        try {
            Frontend::InputScript::Parse(std::string("0.1 up\n") + line + "\n");
            ADD_FAILURE() << "accepted '" << line << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
