#pragma once
// The shipped game scene in an offscreen window: frames stepped at 1/60 s, each one drawn by
// the software renderer and read back, so tests look at the very pixels a screenshot saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "frontend/GameWindow.h"
#include "frontend/SceneDrawer.h"
#include "game/app/AppController.h"
#include "game/scenario/GameSceneFixture.h"
#include "game/ui/UIRootController.h"
#include "platform/render/Camera.h"

namespace FrontendTesting {

/// True when pixel is colour under some shading (a factor 0.45..1.05 on every channel), within
/// tolerance per channel: how the drawer lights a material.
inline bool Shaded(Engine::Color pixel, Engine::Color colour, float tolerance = 0.05f) {
    const float dot = pixel.r * colour.r + pixel.g * colour.g + pixel.b * colour.b;
    const float norm = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
    if (norm <= 0) return false;
    const float k = std::clamp(dot / norm, 0.45f, 1.05f);
    return std::abs(pixel.r - colour.r * k) < tolerance && std::abs(pixel.g - colour.g * k) < tolerance &&
           std::abs(pixel.b - colour.b * k) < tolerance;
}

struct OffscreenGame {
    ScenarioTesting::GameScene scene;
    AppController* app = nullptr;
    std::unique_ptr<Frontend::GameWindow> window;
    Frontend::Image frame;

    /// The desktop unless asked: on a phone every landed hit shakes the view a little, off the
    /// points the pixel tests project.
    explicit OffscreenGame(int seed, Engine::DeviceKind device = Engine::DeviceKind::Desktop)
        : scene(seed), app(scene.session.App()) {
        Frontend::WindowOptions options;
        options.offscreen = true;
        options.overlay = false;
        options.audio = false;
        options.device = device;
        window = std::make_unique<Frontend::GameWindow>(scene.Runtime(), options);
        // The pixel tests look at the arena, which the screens (the main menu first) cover.
        for (Engine::SceneObject* root : scene.session.Roots())
            if (root->GetComponentInChildren<UIRootController>(true)) root->SetActive(false);
    }

    /// Runs frames; the last one is read back into frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            window->Step(ScenarioTesting::GameScene::kFrame, i + 1 == count ? &frame : nullptr);
    }

    /// Where world lands in the frame, or (-1, -1) behind the camera.
    SDL_FPoint PixelOf(Engine::Vector3 world) const {
        SDL_FPoint p{-1, -1};
        const Engine::Camera* camera = Engine::Camera::Main();
        if (!camera || !Frontend::SceneDrawer::Project(*camera, window->Viewport(), world, p))
            return {-1, -1};
        return p;
    }
    Engine::Color At(SDL_FPoint p) const {
        return frame.At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
};

}  // namespace FrontendTesting
