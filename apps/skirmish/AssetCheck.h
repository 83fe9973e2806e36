#pragma once
// AssetCheck: validates an assets folder without playing. Every JSON file is loaded on its own so
// that a broken file is reported once, by the file at fault, and the rest still gets checked;
// then the game's own contracts are checked on what loaded: section templates against the teams
// and team sizes they declare, the progression's levels and difficulty pools, and the weapon,
// launcher and projectile chain of every character template.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

class CoreDef;
class Character;
class ProgressionDef;

namespace Engine {
class AssetDatabase;
}  // namespace Engine

namespace Skirmish {

/// One problem, named by the asset (path under the assets folder) and the field at fault.
struct AssetProblem {
    enum class Severity { Warning, Error };

    /// A warning is a situation the game falls back from; an error breaks a round or a load.
    Severity severity = Severity::Error;
    /// Path under the assets folder ("templates/sections/Maze.json").
    std::string asset;
    /// The field at fault and what is wrong with it.
    std::string message;

    /// "error: <asset>: <message>" or "warning: <asset>: <message>".
    std::string Line() const;
};

/// The checker; one instance per run, over one asset database.
class AssetCheck {
public:
    /// Checks the folder at root; a fault in the data is a problem in the result, never a throw.
    static std::vector<AssetProblem> Run(const std::filesystem::path& root);

private:
    explicit AssetCheck(Engine::AssetDatabase& db) : db_(db) {}

    void LoadEveryFile();
    std::vector<CoreDef*> FindCoreDefs();
    void CheckProgression(const CoreDef& def);
    void CheckSections(const CoreDef* def);
    void CheckSection(const std::string& path, const CoreDef* def);
    void CheckCharacters(const CoreDef& def);
    void CheckCharacter(const Character& character);

    /// The path of the file an object or component of a template was read from.
    std::string AssetOf(const Engine::SceneObject& object) const;
    void Add(AssetProblem::Severity severity, const std::string& asset, const std::string& message);
    void Error(const std::string& asset, const std::string& message) {
        Add(AssetProblem::Severity::Error, asset, message);
    }
    void Warning(const std::string& asset, const std::string& message) {
        Add(AssetProblem::Severity::Warning, asset, message);
    }
    bool LoadedCleanly(const std::string& path) const { return failed_.count(path) == 0; }

    Engine::AssetDatabase& db_;
    std::vector<std::string> files_;
    std::set<std::string> failed_;
    /// Scene files are read fresh each time, so their trees are kept here.
    std::map<std::string, std::vector<std::unique_ptr<Engine::SceneObject>>> sceneRoots_;
    std::vector<std::string> sectionPaths_;
    std::set<const ProgressionDef*> checkedProgressions_;
    std::set<const Character*> checkedCharacters_;
    std::vector<AssetProblem> problems_;
    std::set<std::string> seen_;
};

}  // namespace Skirmish
