#pragma once
// InputScript: timed input for tests and demo recordings, one event a line:
//   1.00 down 270 600     the finger (left mouse button) goes down at window pixel (270, 600)
//   1.10 move 380 600     it moves there
//   2.50 up               it lifts
//   0.50 key escape       a key is pressed and released (escape, r, q, u, return, space)
// Times are seconds of real time from the start; positions are window pixels from the top left,
// as the mouse reports them. Blank lines and lines starting with # are skipped.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

namespace Frontend {

/// One scripted event.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key };
    double time = 0.0;
    Kind kind = Kind::Down;
    /// Window pixels from the top left (Down and Move).
    Engine::Vector2 position;
    Engine::KeyCode key = Engine::KeyCode::None;
};

class InputScript {
public:
    /// Parses text; a malformed line throws std::invalid_argument naming its number and text.
    static InputScript Parse(const std::string& text);
    /// Parses a file; also throws std::runtime_error when it cannot be read.
    static InputScript Load(const std::filesystem::path& file);

    /// Events in time order (lines with equal times keep their order).
    const std::vector<ScriptEvent>& Events() const { return events_; }

    /// The events due at or before time that were not taken yet, in order.
    std::vector<ScriptEvent> TakeDue(double time);

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace Frontend
