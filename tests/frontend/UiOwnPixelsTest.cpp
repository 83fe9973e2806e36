// On the software renderer the UI drawer writes most pixels itself; drawn through the renderer
// instead, the same UI must give the very same frame: opaque and translucent rectangles, radial
// fills, texts of both kinds under canvas groups, rotated graphics (left to the renderer) between
// them, sprites, and a letterboxed view cutting what sticks out of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "UiWindowFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {

using Engine::Color;
using FrontendTesting::UiWindow;

struct Screen {
    const char* name;
    int width, height;
    float groupAlpha;  // of a canvas group over everything
    float rowAlpha;    // of the rows' colour
    bool batching = false;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

/// Rows of images of every kind, a text on each, a rotated pair, a sprite, a band wider than the
/// canvas and dials sticking out of it. Returns the filled images.
std::vector<Engine::Image*> BuildScreen(UiWindow& w, const Screen& s) {
    std::vector<Engine::Image*> filled;
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas", 0, true);
    auto& group = w.Make<Engine::CanvasGroup>("Group", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    group.alpha = s.groupAlpha;
    Engine::SceneObject& root = group.GetSceneObject();
    for (int row = 0; row < 12; ++row) {
        const float y = 60.0f + 140.0f * static_cast<float>(row);
        auto& image = w.Make<Engine::Image>("Row", root, {{0, 0}, {1, 0}, {0.5f, 0}, {-40.3f, 120}, {0, y}});
        image.color = Color(0.1f + 0.07f * static_cast<float>(row), 0.3f,
                            0.9f - 0.06f * static_cast<float>(row), s.rowAlpha);
        image.type = Engine::Image::Type::Filled;
        image.fillMethod = static_cast<Engine::Image::FillMethod>(row % 3);
        image.fillAmount = 0.2f + 0.07f * static_cast<float>(row);
        image.fillClockwise = row % 2 == 0;
        image.fillOrigin = row % 4;
        filled.push_back(&image);
        Engine::SceneObject& line = image.GetSceneObject();
        auto& label = row % 2
                          ? static_cast<Engine::TextGraphic&>(w.Make<Engine::RichText>(
                                "Label", line, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {}}))
                          : w.Make<Engine::Text>("Label", line, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {}});
        label.fontSize = 40 + 3 * row;
        label.color = Color(1, 1, 0.9f, row % 3 ? 1.0f : 0.6f);
        label.text = row % 2
                         ? "<color=#FF0000>" + std::to_string(row) + "</color> vs <color=#00FFFF80>2</color>"
                         : "Player " + std::to_string(row) + " scored";
    }
    // Rotated: drawn by the renderer, between graphics the drawer writes itself.
    auto& tilted =
        w.Make<Engine::Image>("Tilted", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 90}, {}});
    tilted.color = Color(0.9f, 0.2f, 0.1f, 0.7f);
    tilted.GetTransform().SetLocalEulerAngles({0, 0, 17});
    auto& tiltedText = w.Make<Engine::Text>("TiltedText", tilted.GetSceneObject(),
                                            {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    tiltedText.text = "Tilted";
    tiltedText.fontSize = 60;
    auto& over =
        w.Make<Engine::Image>("Over", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {}});
    over.color = Color(0.2f, 0.9f, 0.3f, 0.5f);
    // A sprite (its texture through the renderer), half transparent in a corner of its picture.
    auto& picture = w.Make<Engine::Image>("Picture", root, {{0, 1}, {0, 1}, {0, 1}, {200, 200}, {30, -30}});
    picture.sprite = &w.database->Load<Engine::Sprite>("sprites/Quadrants.json");
    // Wider than the canvas: in a letterboxed window it reaches the bars, where nothing is drawn.
    auto& band =
        w.Make<Engine::Image>("Band", root, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {600, 70}, {0, -300}});
    band.color = Color(1, 1, 1, 0.35f);
    // A radial fill sticking out of the canvas at the side and the bottom.
    auto& dial = w.Make<Engine::Image>("Dial", root, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {330, 330}, {-20, 40}});
    dial.color = Color(0.9f, 0.8f, 0.1f, 0.8f);
    dial.type = Engine::Image::Type::Filled;
    dial.fillMethod = Engine::Image::FillMethod::Radial360;
    dial.fillAmount = 0.85f;
    filled.push_back(&dial);
    // And one out of the top left corner, its vertices off whole pixels.
    auto& corner = w.Make<Engine::Image>("Corner", root,
                                         {{0, 1}, {0, 1}, {0.5f, 0.5f}, {251.3f, 247.9f}, {7.7f, -9.3f}});
    corner.color = Color(0.3f, 0.9f, 0.9f, 0.6f);
    corner.type = Engine::Image::Type::Filled;
    corner.fillMethod = Engine::Image::FillMethod::Radial360;
    corner.fillAmount = 0.7f;
    corner.fillOrigin = 3;
    filled.push_back(&corner);
    return filled;
}

/// The first pixel where two frames differ in colour, or empty.
std::string Difference(const Frontend::Image& a, const Frontend::Image& b) {
    if (a.width != b.width || a.height != b.height) return "frames of other sizes";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): renderer " +
                       FrontendTesting::Show(p) + ", own " + FrontendTesting::Show(q);
        }
    return "";
}

class FrontendUiOwnPixels : public ::testing::TestWithParam<Screen> {};

TEST_P(FrontendUiOwnPixels, GiveTheFrameTheRendererGives) {
    const Screen& s = GetParam();
    // Frames: steady (the meshes read), just after the fills changed (left to the renderer), and
    // the one after (read again).
    constexpr int kFrames = 3;
    Frontend::Image frames[2][kFrames];
    int meshesRead[2] = {};
    for (int own = 0; own < 2; ++own) {
        // Batched, the renderer holds commands back: the drawer's own pixels must wait for them.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, s.batching ? "1" : "0");
        UiWindow w(s.width, s.height);
        SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        w.database = std::make_unique<Engine::AssetDatabase>(FrontendTesting::UiDataFolder());
        w.window->SetUiOwnPixels(own == 1);
        const std::vector<Engine::Image*> filled = BuildScreen(w, s);
        w.Step();
        w.Step();
        frames[own][0] = w.frame;
        for (Engine::Image* image : filled) image->fillAmount *= 0.8f;
        w.Step();
        frames[own][1] = w.frame;
        w.Step();
        frames[own][2] = w.frame;
        meshesRead[own] = w.window->UiStats().meshesRead;
    }
    EXPECT_EQ(meshesRead[0], 0) << "drawn through the renderer, yet meshes were read";
    EXPECT_GT(meshesRead[1], 0) << "the drawer's own pixels were not used";
    for (int i = 0; i < kFrames; ++i) EXPECT_EQ(Difference(frames[0][i], frames[1][i]), "") << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontendUiOwnPixels,
                         ::testing::Values(Screen{"Opaque", 540, 960, 1.0f, 1.0f},
                                           Screen{"TranslucentRows", 540, 960, 1.0f, 0.9f},
                                           Screen{"GroupAlpha", 540, 960, 0.9f, 1.0f},
                                           Screen{"BothFaded", 360, 640, 0.45f, 0.7f},
                                           Screen{"Letterboxed", 960, 540, 0.8f, 0.9f},
                                           Screen{"Batched", 540, 960, 0.9f, 0.9f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
