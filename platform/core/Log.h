#pragma once
// The engine's log: three levels, plain texts, an optional context object.
// Texts are written exactly as given (the game's fixed texts are observable); sinks decide
// how to show them. By default entries go to stderr with a level tag.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// One log entry as sinks receive it.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    /// Identity number of the context object, or 0 when none was given.
    int contextId = 0;
    /// Name of the context object, empty when none was given.
    std::string contextName;
};

/// Short tag for a level: "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    /// Replaces the default sink (stderr). Returns the previous one. An empty sink drops entries.
    static Sink SetSink(Sink sink);
    /// The stderr sink: "[level] text" on one line, with " (context)" when there is one.
    static void StderrSink(const LogEntry& entry);
    /// Entries below this level are dropped before they reach the sink.
    static void SetMinimumLevel(LogLevel level);
    /// Whether entries of level reach a sink, so that a caller can skip work for lines nobody reads.
    [[nodiscard]] static bool Enabled(LogLevel level);
};

/// Collects every entry while alive (for tests); restores the previous sink when destroyed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Texts of the entries of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    /// Texts of every entry, in order.
    std::vector<std::string> Texts() const;
    /// True when an entry of that level has exactly this text.
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    /// True when an entry of that level contains this text anywhere.
    [[nodiscard]] bool ContainsSubstring(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace Engine
