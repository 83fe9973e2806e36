#include "frontend/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace Frontend {

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the player's working folder
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 8.0f;
    style.FrameRounding = 6.0f;
    style.WindowBorderSize = 0.0f;
    // Debian's DejaVu Sans reads better than the built-in pixel font; keep that one without it.
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (SDL_RWops* probe = SDL_RWFromFile(font, "rb")) {
        SDL_RWclose(probe);
        // Latin with its accents and Cyrillic: the letters of the shipped locales.
        io.Fonts->AddFontFromFileTTF(font, 22.0f, nullptr, io.Fonts->GetGlyphRangesCyrillic());
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION)
        mouse_ = SDL_Point{event.motion.x, event.motion.y};
    else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        mouse_ = SDL_Point{event.button.x, event.button.y};
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE)
        mouse_.reset();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // What Dear ImGui wants was worked out in its last frame; after a frame without windows that
    // is stale.
    return drawn_ && mouse && ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::BeginFrame(float scale) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // This backend reads the mouse from SDL's own state, which only the system moves, and only
    // while the window has the mouse or the focus; the events handed in (a test's, a hidden
    // window's) place it otherwise, as later backends do.
    ImGuiIO& io = ImGui::GetIO();
    if (mouse_ && !ImGui::IsMousePosValid(&io.MousePos))
        io.MousePos = ImVec2(static_cast<float>(mouse_->x), static_cast<float>(mouse_->y));
    ImGui::NewFrame();
    io.FontGlobalScale = scale;
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    drawn_ = true;
}

}  // namespace Frontend
