#pragma once
// Helpers the program tests of the asset checker share: line patterns and walking data trees.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace CheckTesting {

/// Whole-line match where '*' stands for any run of characters (std::regex trips g++ 12's
/// maybe-uninitialized warning in sanitizer builds).
inline bool Matches(const std::string& text, const std::string& pattern) {
    size_t t = 0, p = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p, ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

/// Calls visit on every node of a template or scene tree (read in file order).
inline void VisitNodes(nlohmann::ordered_json& node,
                       const std::function<void(nlohmann::ordered_json&)>& visit) {
    visit(node);
    if (node.contains("children"))
        for (nlohmann::ordered_json& child : node["children"]) VisitNodes(child, visit);
}

}  // namespace CheckTesting
