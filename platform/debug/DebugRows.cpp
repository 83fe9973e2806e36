#include "platform/debug/DebugRows.h"

namespace Engine {
namespace {

class NoDebugRows final : public DebugRows {
public:
    void BeginHorizontal(DebugRowStyle) override {}
    void EndHorizontal() override {}
    void Label(std::string_view) override {}
    bool Button(std::string_view) override { return false; }
};

NoDebugRows& Nothing() {
    static NoDebugRows nothing;
    return nothing;
}

DebugRows*& Installed() {
    static DebugRows* rows = nullptr;
    return rows;
}

}  // namespace

DebugRows& DebugRows::Current() {
    DebugRows* rows = Installed();
    return rows ? *rows : Nothing();
}

void DebugRows::SetCurrent(DebugRows* rows) { Installed() = rows; }

// Saves Installed() rather than Current(), so that "none set" is restored as null.
ScopedDebugRows::ScopedDebugRows(DebugRows& rows) : previous_(Installed()) { DebugRows::SetCurrent(&rows); }

ScopedDebugRows::~ScopedDebugRows() { DebugRows::SetCurrent(previous_); }

}  // namespace Engine
