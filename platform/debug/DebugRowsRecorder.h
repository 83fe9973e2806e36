#pragma once
// DebugRowsRecorder: debug rows kept as data, frame by frame, for tests and for a frontend that
// draws them after the frame's ticks. The rows drawn between two EndFrame calls make one frame;
// a button pressed on the frame ended last (by its label, or by its place) answers true once, in
// the frame that follows, as an immediate-mode button reports the click it was drawn under.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/debug/DebugRows.h"

namespace Engine {

class DebugRowsRecorder : public DebugRows {
public:
    struct Item {
        enum class Kind { Label, Button };
        Kind kind = Kind::Label;
        std::string text;
    };
    /// A horizontal group, or a single item drawn outside one (horizontal false).
    struct Row {
        bool horizontal = false;
        DebugRowStyle style = DebugRowStyle::Plain;
        std::vector<Item> items;
    };

    /// Throws std::logic_error inside a group: groups do not nest.
    void BeginHorizontal(DebugRowStyle style = DebugRowStyle::Plain) override;
    /// Throws std::logic_error outside a group.
    void EndHorizontal() override;
    void Label(std::string_view text) override;
    bool Button(std::string_view text) override;

    /// Ends the frame being drawn: its rows become Frame(), presses it did not report are
    /// dropped, and a new frame starts. A group left open is closed and logged as an error.
    void EndFrame();
    /// The rows of the frame ended last.
    const std::vector<Row>& Frame() const { return frame_; }

    /// Presses the first button labelled text in Frame(): the next frame's Button call at its
    /// place with that label answers true. Throws std::invalid_argument, listing the buttons
    /// there, when Frame() has no such button.
    void Press(std::string_view text);
    /// Presses the button at item of row in Frame(); throws std::invalid_argument when no button
    /// is there.
    void Press(size_t row, size_t item);

private:
    std::vector<Row> drawing_;
    std::vector<Row> frame_;
    bool open_ = false;
    // Presses the frame being drawn reports, as (the button's ordinal in its frame, its label).
    std::vector<std::pair<size_t, std::string>> pressed_;
    size_t buttons_ = 0;  // buttons drawn so far in the frame being drawn
};

}  // namespace Engine
