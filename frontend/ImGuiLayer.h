#pragma once
// ImGuiLayer: Dear ImGui on the window's SDL renderer, for what the frontend draws over the scene
// with it (the round panel and the debug rows). One layer at a time, as Dear ImGui keeps one
// context; a frame of it runs only when something is drawn, so a window without either pays
// nothing.

#include <SDL.h>

#include <optional>

namespace Frontend {

class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Hands an SDL event to Dear ImGui; true when one of the windows drawn last frame takes the
    /// mouse, so the game must not see it as a touch.
    bool ProcessEvent(const SDL_Event& event);
    /// Starts a frame whose texts are scale times their size; its windows are submitted until
    /// EndFrame, which draws them over the picture.
    void BeginFrame(float scale);
    void EndFrame();
    /// A frame without any window: the mouse belongs to the game again.
    void Idle() { drawn_ = false; }

private:
    bool drawn_ = false;
    std::optional<SDL_Point> mouse_;  // where the events handed in last put the mouse
};

}  // namespace Frontend
