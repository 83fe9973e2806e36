#pragma once
// Helpers the program tests of the asset checker share: line patterns, walking data trees and a
// private copy of the shipped assets.

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/app/ThrowAwayFolder.h"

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

/// A copy of the shipped assets in a fresh temporary folder, removed afterwards.
class AssetsCopyBase {
public:
    /// tag names the temporary folder, so a leftover tells which test made it.
    explicit AssetsCopyBase(const std::string& tag) : folder_(tag), root_(folder_ / "assets") {
        std::filesystem::copy(SKIRMISH_ASSETS_DIR, root_, std::filesystem::copy_options::recursive);
    }
    AssetsCopyBase(const AssetsCopyBase&) = delete;
    AssetsCopyBase& operator=(const AssetsCopyBase&) = delete;

    /// The temporary folder that holds the copy (tests may keep a data folder beside it).
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    const std::filesystem::path& Root() const { return root_; }

    nlohmann::ordered_json Read(const std::string& path) const {
        std::ifstream in(root_ / path);
        if (!in) throw std::runtime_error("the copy has no " + path);
        return nlohmann::ordered_json::parse(in);
    }
    void Write(const std::string& path, const nlohmann::ordered_json& json) const {
        std::ofstream(root_ / path) << json.dump(2);
    }

    void WriteText(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path) << text;
    }
    void Edit(const std::string& path, const std::function<void(nlohmann::ordered_json&)>& edit) const {
        nlohmann::ordered_json json = Read(path);
        edit(json);
        Write(path, json);
    }
    /// The game scene without the game's screens (the GameUI root: the event system, the UI root
    /// with its screens, the debug panel), as a scene play shows its round panel over.
    void RemoveScreens() const {
        Edit("scenes/Game.json", [](nlohmann::ordered_json& game) {
            nlohmann::ordered_json kept = nlohmann::ordered_json::array();
            for (const auto& root : game["scene"])
                if (root.value("name", "") != "GameUI") kept.push_back(root);
            if (kept.size() == game["scene"].size()) throw std::runtime_error("the scene has no GameUI");
            game["scene"] = kept;
        });
    }

private:
    ThrowAwayFolder folder_;
    std::filesystem::path root_;
};

}  // namespace CheckTesting
