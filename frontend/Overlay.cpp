/*
 * Submits the round panel's windows to the Dear ImGui frame under way and reports where its
 * buttons settle. Draw reads the model afresh each frame and queues a pressed button's callback in
 * the caller's list instead of running it. After submitting a button it calls NoteButton, which
 * reads that item's rectangle and keeps the last seen and last logged places across frames. Draw
 * must therefore run between the layer's BeginFrame and EndFrame, with the font scale already set.
 */
#include "frontend/Overlay.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace Frontend {
namespace {

// Alpha is forced to 1, so a translucent team colour still gives a solid number.
ImVec4 ToIm(Engine::Color c) { return ImVec4(c.r, c.g, c.b, 1.0f); }

}  // namespace

// Must directly follow the button it describes: the rectangle queried is that of the last
// submitted item.
void Overlay::NoteButton(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const SDL_Rect rect{static_cast<int>(std::lround(min.x)), static_cast<int>(std::lround(min.y)),
                        static_cast<int>(std::lround(max.x - min.x)),
                        static_cast<int>(std::lround(max.y - min.y))};
    // A panel that just appeared takes a frame to find its size: a place is told once it held.
    Place& place = places_[label];
    // The first frame only fills last, the second with the same rectangle logs it, and later ones
    // stay silent because told matches. A button that moves is logged again once its new place
    // repeats.
    if (SDL_RectEquals(&place.last, &rect) && !SDL_RectEquals(&place.told, &rect)) {
        Engine::Log::Info("Round panel: button \"" + label + "\" at " + std::to_string(rect.x) + "," +
                          std::to_string(rect.y) + " size " + std::to_string(rect.w) + "x" +
                          std::to_string(rect.h) + " (window pixels)");
        place.told = rect;
    }
    place.last = rect;
}

void Overlay::Draw(const OverlayModel& model, const SDL_Rect& viewport,
                   std::vector<std::function<void()>>& pressed) {
    // The layout uses the same scale as the text: at 1.5 the 180x48 button below becomes 270x72.
    const float scale = ImGui::GetIO().FontGlobalScale;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    const float cx = static_cast<float>(viewport.x) + static_cast<float>(viewport.w) / 2;

    // Top bar: level and alive counts, always shown.
    ImGui::SetNextWindowPos(ImVec2(cx, static_cast<float>(viewport.y) + 10 * scale), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("round", nullptr, flags);
    if (model.levelText.empty())
        ImGui::Text("Level %lld", static_cast<long long>(model.level));
    else
        ImGui::TextUnformatted(model.levelText.c_str());
    for (const OverlayModel::Team& team : model.teams) {
        ImGui::SameLine(0.0f, 18.0f * scale);
        ImGui::TextColored(ToIm(team.color), "%d", team.alive);
    }
    ImGui::End();

    // Centre panel: start the round, or its result.
    const bool showResult = !model.result.empty();
    // A result takes precedence: with both result and go set, Play is not offered. Without a
    // result, entering here implies go is set, so the Play branch can queue it unchecked.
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
            // Back to normal before the button, or its label would be enlarged like the result.
            ImGui::SetWindowFontScale(1.0f);
            if (model.leave) {
                // "###" keeps the button's identity whatever its label reads.
                if (ImGui::Button((model.continueLabel + "###Continue").c_str(), button))
                    pressed.push_back(model.leave);
                NoteButton("Continue");
            }
        } else {
            if (ImGui::Button((model.playLabel + "###Play").c_str(), button)) pressed.push_back(model.go);
            NoteButton("Play");
        }
        // Dear ImGui needs End for each Begin, whatever Begin returned.
        ImGui::End();
    }
}

}  // namespace Frontend
