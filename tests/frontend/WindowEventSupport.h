#pragma once
// Window events queued as the system would queue them, for the tests of what the window makes
// of them, and the offscreen window those tests open.

#include <gtest/gtest.h>

#include "frontend/GameWindow.h"

namespace FrontendTesting {

/// Queues one window event (SDL_WINDOWEVENT_FOCUS_LOST, ..._MINIMIZED, ...) for the next step.
inline void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

/// An offscreen window without sound or the round panel, on the given device.
inline Frontend::WindowOptions QuietOffscreen(Engine::DeviceKind device = Engine::DeviceKind::Android) {
    Frontend::WindowOptions options;
    options.offscreen = true;
    options.audio = false;
    options.overlay = false;
    options.device = device;
    return options;
}

}  // namespace FrontendTesting
