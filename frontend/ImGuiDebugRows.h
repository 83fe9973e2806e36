#pragma once
// ImGuiDebugRows: the window's debug rows. Components draw them during the frame's ticks, into
// the recorder this class is; the window's draw step then draws the frame's rows with Dear ImGui
// in a "Debug" window at the bottom left of the view (only when some component drew a row that
// frame), and a button clicked there answers true in the frame that follows.

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/debug/DebugRowsRecorder.h"

namespace Frontend {

class ImGuiDebugRows final : public Engine::DebugRowsRecorder {
public:
    /// Ends the frame's rows (EndFrame) and forgets where the buttons were drawn.
    void NextFrame();
    /// Draws Frame() inside view (window pixels), in the Dear ImGui frame under way; a button
    /// clicked is pressed for the next frame.
    void Draw(const SDL_Rect& view);
    /// Where the first button labelled text was drawn in this frame (window pixels); none when it
    /// was not.
    std::optional<SDL_Rect> ButtonRect(std::string_view text) const;

private:
    std::vector<std::pair<std::string, SDL_Rect>> buttons_;
};

}  // namespace Frontend
