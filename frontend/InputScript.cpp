/*
 * Turns a text script into a time-ordered list of input events and hands them out as the clock
 * advances. Load reads the file and passes its text to Parse, which checks each line, collects the
 * events and sorts them. TakeDue then walks the sorted list with a cursor, so an event is
 * delivered once, and the cursor depends on that order. A malformed line rejects the whole script.
 */
#include "frontend/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Frontend {
namespace {

// Ignores case by lowering its own copy of the name. Letters and digits are reached by offset, so
// 'r' becomes KeyCode::A + 17; this needs the enumerators from A and from Alpha0 to be
// consecutive. On false, key is left untouched.
bool KeyByName(std::string name, Engine::KeyCode& key) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    using Engine::KeyCode;
    if (name == "escape" || name == "back")
        key = KeyCode::Escape;
    else if (name == "return" || name == "enter")
        key = KeyCode::Return;
    else if (name == "space")
        key = KeyCode::Space;
    else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    else
        return false;
    return true;
}

/// text as it may go to a terminal: printable ASCII as it is, a backslash doubled, any other byte
/// (an escape, a control character, a byte of a binary file) as \xNN.
std::string Quoted(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Backslash, x, two digits and the terminating zero: five bytes. The unsigned c keeps
            // a high byte at two digits, so 0xe9 gives \xe9.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        // Counting \r as blank lets an empty line with a CRLF ending be skipped; on other lines
        // the stream extraction passes over it as whitespace.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        auto bad = [&](const std::string& why) {
            return std::invalid_argument("script line " + std::to_string(number) + " '" + Quoted(line) +
                                         "': " + why);
        };
        std::istringstream in(line);
        ScriptEvent e;
        std::string kind;
        if (!(in >> e.time) || e.time < 0.0) throw bad("needs a time in seconds first");
        if (!(in >> kind)) throw bad("needs an event: down, move, up or key");
        if (kind == "down" || kind == "move") {
            e.kind = kind == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            if (!(in >> e.position.x >> e.position.y)) throw bad(kind + " needs x and y in window pixels");
        } else if (kind == "up") {
            e.kind = ScriptEvent::Kind::Up;
        } else if (kind == "key") {
            e.kind = ScriptEvent::Kind::Key;
            std::string name;
            if (!(in >> name) || !KeyByName(name, e.key))
                throw bad("key needs a key name such as escape or r");
        } else {
            throw bad("unknown event '" + Quoted(kind) + "'");
        }
        // A leftover word is an error rather than ignored: "2.5 up 3" fails on '3'.
        std::string rest;
        if (in >> rest) throw bad("unexpected '" + Quoted(rest) + "' at the end");
        script.events_.push_back(e);
    }
    // Equal times keep their line order: the sort is made stable by the line index, without the
    // temporary buffer std::stable_sort takes.
    std::vector<size_t> order(script.events_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted, not events: times 2, 1, 1 give the order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const double ta = script.events_[a].time, tb = script.events_[b].time;
        return ta != tb ? ta < tb : a < b;
    });
    std::vector<ScriptEvent> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(script.events_[i]);
    script.events_ = std::move(sorted);
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream f(file);
    if (!f) throw std::runtime_error(file.string() + ": cannot read the script");
    std::stringstream text;
    // An empty file sets the failure flag of text, but str() still returns an empty string, which
    // parses to a script without events.
    text << f.rdbuf();
    try {
        return Parse(text.str());
    } catch (const std::invalid_argument& e) {
        // Keeps the exception type, so callers can still tell a malformed script from an
        // unreadable one, and puts the path in front.
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
}

// With events at 0.5, 1.0 and 1.1, a call with 1.0 returns the first two and a following one with
// 1.05 returns none. A long step returns all it passed at once; an earlier time never rewinds the
// cursor.
std::vector<ScriptEvent> InputScript::TakeDue(double time) {
    std::vector<ScriptEvent> due;
    while (next_ < events_.size() && events_[next_].time <= time) due.push_back(events_[next_++]);
    return due;
}

}  // namespace Frontend
