#include "frontend/Overlay.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

namespace Frontend {
namespace {

ImVec4 ToIm(Engine::Color c) { return ImVec4(c.r, c.g, c.b, 1.0f); }

}  // namespace

Overlay::Overlay(SDL_Window* window, SDL_Renderer* renderer) : renderer_(renderer) {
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
        io.Fonts->AddFontFromFileTTF(font, 22.0f);
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

Overlay::~Overlay() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Overlay::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    return mouse && ImGui::GetIO().WantCaptureMouse;
}

void Overlay::Draw(const OverlayModel& model, const SDL_Rect& viewport,
                   std::vector<std::function<void()>>& pressed) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const float scale = std::max(1.0f, static_cast<float>(viewport.h) / 960.0f);
    ImGui::GetIO().FontGlobalScale = scale;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    const float cx = static_cast<float>(viewport.x) + static_cast<float>(viewport.w) / 2;

    // Top bar: level and alive counts, always shown.
    ImGui::SetNextWindowPos(ImVec2(cx, static_cast<float>(viewport.y) + 10 * scale), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("round", nullptr, flags);
    ImGui::Text("Level %lld", static_cast<long long>(model.level));
    for (const OverlayModel::Team& team : model.teams) {
        ImGui::SameLine(0.0f, 18.0f * scale);
        ImGui::TextColored(ToIm(team.color), "%d", team.alive);
    }
    ImGui::End();

    // Centre panel: start the round, or its result.
    const bool showResult = !model.result.empty();
    if (model.go || showResult) {
        ImGui::SetNextWindowPos(
            ImVec2(cx, static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * 0.62f),
            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::SetNextWindowBgAlpha(0.7f);
        ImGui::Begin("panel", nullptr, flags);
        const ImVec2 button(180.0f * scale, 48.0f * scale);
        if (showResult) {
            ImGui::SetWindowFontScale(1.5f);
            ImGui::TextUnformatted(model.result.c_str());
            ImGui::SetWindowFontScale(1.0f);
            if (model.leave && ImGui::Button("Continue", button)) pressed.push_back(model.leave);
        } else if (ImGui::Button("Play", button)) {
            pressed.push_back(model.go);
        }
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Frontend
