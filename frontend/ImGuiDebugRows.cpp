/*
 * Lays out the rows recorded during a frame as Dear ImGui labels and buttons, and remembers each
 * button's rectangle so it can be looked up by label. Draw reads the rows from the recorder base
 * and hands clicks back to it through Press. The rectangles last until the next Draw or NextFrame,
 * so ButtonRect has to be asked between the two.
 */
#include "frontend/ImGuiDebugRows.h"

#include <imgui.h>

#include <cmath>

namespace Frontend {
namespace {

// Rounds position and size separately, so the right edge can be a pixel off the rounded maximum: x
// from 10.4 to 20.6 gives x 10 and width 10.
SDL_Rect LastItemRect() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return SDL_Rect{static_cast<int>(std::lround(min.x)), static_cast<int>(std::lround(min.y)),
                    static_cast<int>(std::lround(max.x - min.x)),
                    static_cast<int>(std::lround(max.y - min.y))};
}

}  // namespace

void ImGuiDebugRows::NextFrame() {
    EndFrame();
    buttons_.clear();
}

void ImGuiDebugRows::Draw(const SDL_Rect& view) {
    // Cleared before the early return, so a frame without rows leaves no old button places behind.
    buttons_.clear();
    const auto& rows = Frame();
    if (rows.empty()) return;
    const float scale = ImGui::GetIO().FontGlobalScale;
    // The pivot (0, 1) pins the window's bottom left corner, so more rows grow it upwards. With a
    // view at y 0, 960 high, and scale 1, the bottom edge stays at 950.
    ImGui::SetNextWindowPos(
        ImVec2(static_cast<float>(view.x) + 10 * scale, static_cast<float>(view.y + view.h) - 10 * scale),
        ImGuiCond_Always, ImVec2(0.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("Debug", nullptr, flags);
    ImGui::SetWindowFontScale(0.75f);
    const ImGuiStyle& style = ImGui::GetStyle();
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const bool box = row.horizontal && row.style == Engine::DebugRowStyle::Box;
        ImDrawList* draw = ImGui::GetWindowDrawList();
        if (box) {
            // The frame goes behind the row, whose size is known only once it is laid out.
            draw->ChannelsSplit(2);
            draw->ChannelsSetCurrent(1);
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + style.FramePadding.x);
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() + style.FramePadding.y);
        }
        // Row and item indices form the ID, so buttons with equal labels stay distinct.
        ImGui::PushID(static_cast<int>(r));
        ImGui::BeginGroup();
        for (size_t i = 0; i < row.items.size(); ++i) {
            const Item& item = row.items[i];
            if (i > 0 && row.horizontal) ImGui::SameLine();
            ImGui::PushID(static_cast<int>(i));
            if (item.kind == Item::Kind::Label) {
                ImGui::AlignTextToFramePadding();
                ImGui::TextUnformatted(item.text.c_str());
            } else {
                if (ImGui::Button(item.text.c_str())) Press(r, i);
                buttons_.emplace_back(item.text, LastItemRect());
            }
            ImGui::PopID();
        }
        // The group makes the whole row one item, whose rectangle the box below is measured from.
        ImGui::EndGroup();
        ImGui::PopID();
        if (box) {
            const ImVec2 pad = style.FramePadding;
            const ImVec2 min(ImGui::GetItemRectMin().x - pad.x, ImGui::GetItemRectMin().y - pad.y);
            const ImVec2 max(ImGui::GetItemRectMax().x + pad.x, ImGui::GetItemRectMax().y + pad.y);
            draw->ChannelsSetCurrent(0);
            draw->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_FrameBg), style.FrameRounding);
            draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), style.FrameRounding);
            draw->ChannelsMerge();
            // Draw list shapes take no layout space, so this reserves the box's bottom padding
            // before the next row.
            ImGui::Dummy(ImVec2(0.0f, pad.y));
        }
    }
    ImGui::End();
}

std::optional<SDL_Rect> ImGuiDebugRows::ButtonRect(std::string_view text) const {
    for (const auto& [label, rect] : buttons_)
        if (label == text) return rect;
    return std::nullopt;
}

}  // namespace Frontend
