#pragma once
// The plain offscreen window with UI built in code or read from tests/frontend/data/: canvases,
// rectangles and graphics, and pixels read at points of the UI's screen space (view pixels from
// the bottom left, as world space under a screen-space canvas is). A test that fails leaves its
// last frame as a PNG in the system's temporary folder (skirmish-ui-screenshots/, named after the
// test) and says where.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "PlainWindowFixture.h"
#include "frontend/Image.h"
#include "platform/data/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace FrontendTesting {

inline std::filesystem::path UiDataFolder() {
    return std::filesystem::path(SKIRMISH_TEST_DATA_DIR) / "frontend/data";
}

/// Where failed tests leave their frames.
inline std::filesystem::path FailedScreenshotFolder() {
    return std::filesystem::temp_directory_path() / "skirmish-ui-screenshots";
}

/// Placement of a UI rectangle, as an editor would set it.
struct RectLayout {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 sizeDelta{100.0f, 100.0f};
    Engine::Vector2 anchoredPosition;
};

/// A rectangle of the UI's screen space: view pixels from the bottom left.
struct ViewRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ViewRect Scaled(float s) const { return {x0 * s, y0 * s, x1 * s, y1 * s}; }
};

/// True when a and b differ by at most tolerance on each of red, green and blue.
inline bool SameColour(Engine::Color a, Engine::Color b, float tolerance = 1.5f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string Show(Engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return text;
}

/// The asset database UI data is read with; a base of UiWindow, so that it outlives the scene.
struct UiData {
    std::unique_ptr<Engine::AssetDatabase> database;
};

struct UiWindow : UiData, PlainWindow {
    static constexpr Engine::Color kBackground{0.25f, 0.25f, 0.25f, 1.0f};
    static constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

    explicit UiWindow(int width = 540, int height = 960, Engine::Color clear = kBackground)
        : PlainWindow(clear, width, height) {}

    ~UiWindow() {
        if (!::testing::Test::HasFailure() || frame.width == 0) return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        std::error_code error;
        std::filesystem::create_directories(FailedScreenshotFolder(), error);
        const std::filesystem::path file = FailedScreenshotFolder() / (name + ".png");
        try {
            Frontend::WritePng(file, frame);
            std::printf("the failed frame is in %s\n", file.c_str());
        } catch (const std::exception& e) {
            std::printf("the failed frame could not be kept: %s\n", e.what());
        }
    }

    /// A canvas at the root; without a scaler one canvas unit is one view pixel.
    Engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0, bool scaler = false) {
        Engine::SceneObject* o = world.Make(name);
        o->AddComponent<Engine::Canvas>()->sortingOrder = sortingOrder;
        if (scaler) o->AddComponent<Engine::CanvasScaler>();
        return *o;
    }
    /// A UI object under parent placed by its layout, with a component T.
    template <class T>
    T& Make(const std::string& name, Engine::SceneObject& parent, const RectLayout& layout) {
        Engine::SceneObject* o = world.Make(name, &parent);
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin(layout.anchorMin);
        rect->SetAnchorMax(layout.anchorMax);
        rect->SetPivot(layout.pivot);
        rect->SetSizeDelta(layout.sizeDelta);
        rect->SetAnchoredPosition(layout.anchoredPosition);
        return *o->AddComponent<T>();
    }
    /// Reads a scene of tests/frontend/data/ into the run.
    std::vector<Engine::SceneObject*> Load(const std::string& scene) {
        if (!database) database = std::make_unique<Engine::AssetDatabase>(UiDataFolder());
        return database->LoadScene(scene, world.runtime());
    }

    SDL_Rect View() const { return window->Viewport(); }
    /// The frame's pixel at a point of the UI's screen space.
    bool Inside(float x, float y) const {
        const SDL_Rect v = View();
        return x >= 0 && y >= 0 && x < static_cast<float>(v.w) && y < static_cast<float>(v.h);
    }
    int PixelX(float x) const { return View().x + static_cast<int>(std::floor(x)); }
    int PixelY(float y) const { return View().y + View().h - 1 - static_cast<int>(std::floor(y)); }
    Engine::Color At(float x, float y) const { return frame.At(PixelX(x), PixelY(y)); }

    /// Expects rect filled with colour (just inside its corners and at its centre) and not just
    /// outside its edges (where that is still in the view).
    void ExpectFilled(const ViewRect& r, Engine::Color colour, const std::string& what) const {
        constexpr float kIn = 2.0f, kOut = 2.0f;
        const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
        const float in[5][2] = {{r.x0 + kIn, r.y0 + kIn},
                                {r.x1 - kIn, r.y0 + kIn},
                                {r.x0 + kIn, r.y1 - kIn},
                                {r.x1 - kIn, r.y1 - kIn},
                                {cx, cy}};
        for (const auto& p : in) {
            const Engine::Color c = At(p[0], p[1]);
            EXPECT_TRUE(SameColour(c, colour))
                << what << ": (" << p[0] << ", " << p[1] << ") is " << Show(c) << ", not " << Show(colour);
        }
        const float out[4][2] = {{r.x0 - kOut, cy}, {r.x1 + kOut, cy}, {cx, r.y0 - kOut}, {cx, r.y1 + kOut}};
        for (const auto& p : out) {
            if (!Inside(p[0], p[1])) continue;
            EXPECT_FALSE(SameColour(At(p[0], p[1]), colour))
                << what << ": (" << p[0] << ", " << p[1] << ") outside is " << Show(colour) << " too";
        }
    }
};

}  // namespace FrontendTesting
