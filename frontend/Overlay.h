#pragma once
// Overlay: the temporary round panel drawn with Dear ImGui until the game's own screens are
// drawn: level number, each team's alive count in its colour, a button that starts the round and
// the round's result with a button that leaves it. Everything it shows comes from the program's
// glue through OverlayModel, so removing this file pair removes the panel and nothing else. The
// window runs the Dear ImGui frame it draws in (ImGuiLayer).

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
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
    /// The top bar's text for the level; empty: "Level " and the number.
    std::string levelText;
    std::vector<Team> teams;
    /// When set, a "Play" button calls it (the round is warmed up and waiting).
    std::function<void()> go;
    /// The round's result ("Victory", "Defeat"); empty while undecided.
    std::string result;
    /// When set with a result, a "Continue" button calls it.
    std::function<void()> leave;
    /// What the two buttons show, in the player's language. The log still names them "Play" and
    /// "Continue", whatever they show, so that tools find them in every language.
    std::string playLabel = "Play";
    std::string continueLabel = "Continue";
};

class Overlay {
public:
    /// Draws model over the frame inside view (window pixels), in the Dear ImGui frame under way;
    /// a pressed button's call is appended to pressed (run by the caller between frames, not
    /// while drawing). Where each button shows is logged once it has settled, as an information
    /// line such as: Round panel: button "Play" at 180,571 size 180x48 (window pixels).
    void Draw(const OverlayModel& model, const SDL_Rect& view, std::vector<std::function<void()>>& pressed);

private:
    struct Place {
        SDL_Rect last{};
        SDL_Rect told{};
    };
    void NoteButton(const std::string& label);

    std::map<std::string, Place> places_;
};

}  // namespace Frontend
