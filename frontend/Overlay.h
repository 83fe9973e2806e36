#pragma once
// Overlay: the temporary round panel drawn with Dear ImGui until the game's own screens are
// drawn: level number, each team's alive count in its colour, a button that starts the round and
// the round's result with a button that leaves it. Everything it shows comes from the program's
// glue through OverlayModel, so removing this file pair removes the panel and nothing else.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace Frontend {

/// What the overlay shows this frame and what its buttons do.
struct OverlayModel {
    struct Team {
        Engine::Color color = Engine::Color::White();
        int alive = 0;
    };
    /// Level number as the player counts (1 for the first).
    int64_t level = 0;
    std::vector<Team> teams;
    /// When set, a "Play" button calls it (the round is warmed up and waiting).
    std::function<void()> go;
    /// The round's result ("Victory", "Defeat"); empty while undecided.
    std::string result;
    /// When set with a result, a "Continue" button calls it.
    std::function<void()> leave;
};

class Overlay {
public:
    /// Sets Dear ImGui up on window and renderer (one overlay at a time).
    Overlay(SDL_Window* window, SDL_Renderer* renderer);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// Hands an SDL event to the panel; true when the panel takes the mouse, so the game must not
    /// see it as a touch.
    bool ProcessEvent(const SDL_Event& event);
    /// Draws model over the frame inside viewport; a pressed button's call is appended to pressed
    /// (run by the caller between frames, not while drawing).
    void Draw(const OverlayModel& model, const SDL_Rect& viewport,
              std::vector<std::function<void()>>& pressed);

private:
    SDL_Renderer* renderer_;
};

}  // namespace Frontend
