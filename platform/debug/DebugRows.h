#pragma once
// DebugRows: a small immediate-mode interface for debug screens. Every frame a component that
// wants a debug row draws it again (labels and buttons, side by side in a horizontal group), and
// a button answers whether it was pressed. Components reach the program's instance through
// Current(); until one is set it draws nothing and reports no press, so headless runs and the
// simulator pay nothing for the rows.

#include <string_view>

namespace Engine {

/// How a horizontal group is framed.
enum class DebugRowStyle { Plain, Box };

class DebugRows {
public:
    virtual ~DebugRows() = default;

    /// Starts a group: what is drawn until EndHorizontal sits side by side on one row.
    virtual void BeginHorizontal(DebugRowStyle style = DebugRowStyle::Plain) = 0;
    virtual void EndHorizontal() = 0;
    /// A line of text; outside a group it is a row of its own.
    virtual void Label(std::string_view text) = 0;
    /// A button labelled text; true in the one frame that reports its press.
    virtual bool Button(std::string_view text) = 0;

    /// The program's instance: the one set last, else one that draws nothing.
    static DebugRows& Current();
    /// Makes rows (not owned; it must outlive its use) the current instance; nullptr goes back to
    /// the one that draws nothing.
    static void SetCurrent(DebugRows* rows);
};

/// Makes rows the current instance for its lifetime, then puts back the one before.
class ScopedDebugRows {
public:
    explicit ScopedDebugRows(DebugRows& rows);
    ~ScopedDebugRows();
    ScopedDebugRows(const ScopedDebugRows&) = delete;
    ScopedDebugRows& operator=(const ScopedDebugRows&) = delete;

private:
    DebugRows* previous_;
};

}  // namespace Engine
