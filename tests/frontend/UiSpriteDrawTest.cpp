// Images with a sprite drawn offscreen: the PNG the right way up, tinted by the colour, cropped
// (not squeezed) by a fill; decoded once per sprite; and a file that cannot be read drawn in the
// image's plain colour with one warning naming it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "UiWindowFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::Color;
using FrontendTesting::SameColour;
using FrontendTesting::Show;
using FrontendTesting::UiWindow;
using ::testing::HasSubstr;

// ui/Quadrants.png, 4 x 4: red top left, green top right, blue bottom left, and white at half
// alpha bottom right.
const Color kTopLeft(1, 0, 0), kTopRight(0, 1, 0), kBottomLeft(0, 0, 1);

/// A 200 x 200 image with its bottom-left corner at (x, y) of the view.
Engine::Image& Picture(UiWindow& w, Engine::SceneObject& canvas, const char* name, float x, float y) {
    auto& image = w.Make<Engine::Image>(name, canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {x, y}});
    image.sprite = &w.database->Load<Engine::Sprite>("sprites/Quadrants.json");
    return image;
}

TEST(FrontendUiSprite, IsDrawnTheRightWayUpTintedAndCroppedByItsFill) {
    UiWindow w;
    w.database = std::make_unique<Engine::AssetDatabase>(FrontendTesting::UiDataFolder());
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    Picture(w, canvas, "Plain", 40, 600);
    Picture(w, canvas, "Tinted", 300, 600).color = Color(0.5f, 0.5f, 0.5f);
    Engine::Image& half = Picture(w, canvas, "Half", 40, 300);
    half.type = Engine::Image::Type::Filled;
    half.fillAmount = 0.5f;
    w.Step();

    // Half-transparent white over the scene's grey.
    const Color bottomRight(0.625f, 0.625f, 0.625f);
    struct Sample {
        const char* what;
        float x, y;
        Color expected;
    };
    const Color under = UiWindow::kBackground;
    const Sample samples[] = {
        {"plain, top left", 90, 750, kTopLeft},
        {"plain, top right", 190, 750, kTopRight},
        {"plain, bottom left", 90, 650, kBottomLeft},
        {"plain, bottom right", 190, 650, bottomRight},
        {"tinted, top left", 350, 750, Color(0.5f, 0, 0)},
        {"tinted, bottom left", 350, 650, Color(0, 0, 0.5f)},
        // The left half of the picture over the left half of the rectangle.
        {"half, far left", 50, 450, kTopLeft},
        {"half, left of the middle", 130, 450, kTopLeft},
        {"half, bottom, left of the middle", 130, 350, kBottomLeft},
        {"half, right of the middle", 150, 450, under},
    };
    for (const Sample& s : samples) {
        const Color seen = w.At(s.x, s.y);
        EXPECT_TRUE(SameColour(seen, s.expected, 2.5f / 255.0f))
            << s.what << ": " << Show(seen) << ", expected " << Show(s.expected);
    }
}

TEST(FrontendUiSprite, IsDecodedOncePerSprite) {
    UiWindow w;
    w.database = std::make_unique<Engine::AssetDatabase>(FrontendTesting::UiDataFolder());
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    Picture(w, canvas, "One", 40, 600);
    Picture(w, canvas, "Two", 300, 600);
    for (int i = 0; i < 4; ++i) w.Step();
    EXPECT_EQ(w.window->UiStats().spriteLoads, 1);
    EXPECT_TRUE(SameColour(w.At(340, 750), kTopLeft)) << "the second image shares the texture";
}

TEST(FrontendUiSprite, AFileThatCannotBeReadIsDrawnInPlainColoursAndLoggedOnce) {
    Engine::Testing::TempDataFolder scratch;
    std::string png;
    {
        std::ifstream in(FrontendTesting::UiDataFolder() / "ui/Quadrants.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(png.size(), 33u);
    // The header says 4 x 4, so the sprite reads; what follows is no picture.
    scratch.Write("ui/Broken.png", png.substr(0, 33) + std::string(40, '\0'));
    scratch.Write("ui/Gone.png", png);
    scratch.Write("sprites/Broken.json", R"({"type": "Sprite", "fields": {"texture": "ui/Broken.png"}})");
    scratch.Write("sprites/Gone.json", R"({"type": "Sprite", "fields": {"texture": "ui/Gone.png"}})");

    UiWindow w;
    w.database = std::make_unique<Engine::AssetDatabase>(scratch.Path());
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas");
    auto add = [&](const char* name, const char* sprite, float x) {
        auto& image = w.Make<Engine::Image>(name, canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {x, 600}});
        image.sprite = &w.database->Load<Engine::Sprite>(sprite);
        image.color = Color(0, 1, 0.5f);
        return &image;
    };
    add("Broken", "sprites/Broken.json", 40);
    add("Gone", "sprites/Gone.json", 300);
    std::filesystem::remove(scratch / "ui/Gone.png");  // read, then lost before it is drawn
    for (int i = 0; i < 3; ++i) w.Step();

    for (float x : {90.0f, 190.0f, 350.0f, 450.0f})
        for (float y : {650.0f, 750.0f})
            EXPECT_TRUE(SameColour(w.At(x, y), Color(0, 1, 0.5f)))
                << "(" << x << ", " << y << ") is " << Show(w.At(x, y));
    const auto warnings = w.world.log().Texts(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
    EXPECT_THAT(warnings[0], HasSubstr((scratch / "ui/Broken.png").string()));
    EXPECT_THAT(warnings[1], HasSubstr((scratch / "ui/Gone.png").string()));
}

}  // namespace
