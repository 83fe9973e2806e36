/*
 * Routes log lines through one process-wide state, a sink and a minimum level. The level shortcuts
 * go through Write, which filters, copies the text and the context's identity into an entry and
 * hands it to the sink. LogCapture swaps in a sink of its own and puts the previous one back when
 * destroyed, so nested captures must end in reverse order. Nothing here takes a lock.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Object.h"

namespace Engine {
namespace {

struct LogState {
    Log::Sink sink = &Log::StderrSink;
    LogLevel minimum = LogLevel::Info;
};

// Built on first use, so logging also works from static initialisers in other source files.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& state = State();
    // Tested before the entry is built, so dropped lines copy no strings. Relies on LogLevel's
    // declaration order: with minimum Warning (1), Info (0) is dropped and Error (2) passes.
    if (static_cast<int>(level) < static_cast<int>(state.minimum) || !state.sink) return;
    LogEntry entry;
    entry.level = level;
    entry.text = std::string(text);
    if (context) {
        entry.contextId = context->GetInstanceID();
        entry.contextName = context->GetName();
    }
    state.sink(entry);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

void Log::StderrSink(const LogEntry& entry) {
    // A context object with an empty name prints like no context. Passing data() to %s needs a
    // terminating zero, which holds because LogLevelName returns only literals.
    if (entry.contextName.empty())
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level).data(), entry.text.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(entry.level).data(), entry.text.c_str(),
                     entry.contextName.c_str());
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

bool Log::Enabled(LogLevel level) {
    const LogState& state = State();
    // The same test as in Write; change both together.
    return static_cast<int>(level) >= static_cast<int>(state.minimum) && state.sink;
}

LogCapture::LogCapture() {
    // The sink keeps this, so the capture must stay at one address while installed. Entries below
    // the minimum level do not arrive here.
    previous_ = Log::SetSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view text) const {
    // An empty text is found in every string, so it matches whenever the level has an entry.
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace Engine
