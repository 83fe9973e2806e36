#pragma once
// An offscreen window over a scene of nothing but a main camera clearing to one colour, so every
// pixel that is not that colour was drawn by the frontend itself (bars, the debug window).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frontend/GameWindow.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace FrontendTesting {

/// A mouse event at a window pixel, as SDL sends it: motion, or the left button down or up.
inline void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

/// A left click at a window pixel, as the mouse sends it: the button down, then up.
inline void PushClick(int x, int y) {
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
}

struct PlainWindow {
    Engine::Testing::TestWorld world;
    Engine::Color background;
    std::unique_ptr<Frontend::GameWindow> window;
    /// The frame read back by the last Step.
    Frontend::Image frame;

    explicit PlainWindow(Engine::Color clear, int width = 540, int height = 960) : background(clear) {
        auto* camera = world.Make("Camera")->AddComponent<Engine::Camera>();
        camera->isMain = true;
        camera->backgroundColor = clear;
        Frontend::WindowOptions options;
        options.offscreen = true;
        options.audio = false;
        options.overlay = false;
        options.width = width;
        options.height = height;
        window = std::make_unique<Frontend::GameWindow>(world.runtime(), options);
    }
    Engine::InputSystem& Input() { return world.runtime().GetService<Engine::InputSystem>(); }
    void Step() { window->Step(1.0 / 60.0, &frame); }
    /// True when the pixel of the frame is the camera's colour.
    bool IsBackground(int x, int y) const {
        const Engine::Color c = frame.At(x, y);
        return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) <
               0.02f;
    }
};

}  // namespace FrontendTesting
