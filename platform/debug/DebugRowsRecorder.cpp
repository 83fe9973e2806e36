/*
 * Records debug rows as data and plays button presses back into the next frame. Drawing calls fill
 * drawing_, EndFrame turns it into frame_, and Press looks a button up in frame_ and queues its
 * ordinal and label. While the following frame is drawn, Button counts its calls and answers true
 * where both match. A press must therefore be queued after the EndFrame that completed its frame
 * and before the button is drawn again.
 */
#include "platform/debug/DebugRowsRecorder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"

namespace Engine {

void DebugRowsRecorder::BeginHorizontal(DebugRowStyle style) {
    if (open_) throw std::logic_error("DebugRows: BeginHorizontal inside a horizontal group");
    open_ = true;
    drawing_.push_back(Row{true, style, {}});
}

void DebugRowsRecorder::EndHorizontal() {
    if (!open_) throw std::logic_error("DebugRows: EndHorizontal without BeginHorizontal");
    open_ = false;
}

void DebugRowsRecorder::Label(std::string_view text) {
    // Outside a group each item gets a row of its own; inside one, the last row is the open group.
    if (!open_) drawing_.push_back(Row{});
    drawing_.back().items.push_back(Item{Item::Kind::Label, std::string(text)});
}

bool DebugRowsRecorder::Button(std::string_view text) {
    if (!open_) drawing_.push_back(Row{});
    drawing_.back().items.push_back(Item{Item::Kind::Button, std::string(text)});
    // Counts every button, pressed or not, so that ordinals here agree with those Press works out
    // from frame_.
    const size_t ordinal = buttons_++;
    // The label must match as well as the ordinal: if button 1 was "Save" and is now "Quit", the
    // press is not reported.
    const auto press = std::find_if(pressed_.begin(), pressed_.end(),
                                    [&](const auto& p) { return p.first == ordinal && p.second == text; });
    if (press == pressed_.end()) return false;
    pressed_.erase(press);  // once, even when the row is drawn twice in a frame
    return true;
}

void DebugRowsRecorder::EndFrame() {
    if (open_) {
        open_ = false;
        Log::Error("DebugRows: a horizontal group was not ended before the end of the frame");
    }
    // Swapping lets the two lists trade storage instead of copying rows.
    frame_.swap(drawing_);
    drawing_.clear();
    // Presses left over refer to ordinals of the frame before the one just ended, so they must not
    // carry on.
    pressed_.clear();
    buttons_ = 0;
}

void DebugRowsRecorder::Press(std::string_view text) {
    size_t ordinal = 0;
    std::string shown;
    for (const Row& row : frame_)
        for (const Item& item : row.items) {
            // Labels take no ordinal: for a label, "A" and "B", pressing "B" queues ordinal 1.
            if (item.kind != Item::Kind::Button) continue;
            if (item.text == text) {
                pressed_.emplace_back(ordinal, item.text);
                return;
            }
            shown += (shown.empty() ? "" : ", ") + ("\"" + item.text + "\"");
            ++ordinal;
        }
    throw std::invalid_argument("DebugRows: no button \"" + std::string(text) +
                                "\" was drawn (buttons: " + (shown.empty() ? "none" : shown) + ")");
}

void DebugRowsRecorder::Press(size_t row, size_t item) {
    size_t ordinal = 0;
    for (size_t r = 0; r < frame_.size(); ++r)
        for (size_t i = 0; i < frame_[r].items.size(); ++i) {
            const Item& at = frame_[r].items[i];
            if (at.kind != Item::Kind::Button) continue;
            // Row and item count labels too, unlike the ordinal that is queued.
            if (r == row && i == item) {
                pressed_.emplace_back(ordinal, at.text);
                return;
            }
            ++ordinal;
        }
    throw std::invalid_argument("DebugRows: no button at row " + std::to_string(row) + ", item " +
                                std::to_string(item));
}

}  // namespace Engine
