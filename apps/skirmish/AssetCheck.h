#pragma once
// AssetCheck: validates an assets folder without playing. Every JSON file is loaded on its own so
// that a broken file is reported once, by the file at fault, and the rest still gets checked;
// then the game's own contracts are checked on what loaded: section templates against the teams
// and team sizes they declare, the progression's levels and difficulty pools, the weapon,
// launcher and projectile chain of every character template, and the locales of the scene's
// localization against the keys the scene and the templates use.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/DataError.h"
#include "platform/scene/SceneObject.h"

class CoreDef;
class Character;
class ProgressionDef;
class ProjectileLauncher;
class Section;
class Weapon;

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

    /// Where a character's weapon container sits: depth below the character, -1 when it is not
    /// set or not inside the character.
    struct WeaponMount {
        const Engine::SceneObject* container = nullptr;
        int depth = -1;
    };

    void LoadEveryFile();
    /// Loads one file as what it is meant to be; throws what the load throws.
    void LoadFile(const std::string& path, const std::set<std::string>& templateRefs);
    void ReportLoadErrors(const std::map<std::string, Engine::DataError>& errors);

    std::vector<CoreDef*> FindCoreDefs();
    /// Checks the game scene's roots and keeps the definitions they name in defs.
    void CheckScene(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots,
                    std::vector<CoreDef*>& defs);

    void CheckProgression(const CoreDef& def);
    void AddSection(const Engine::Ref<Section>& section);
    /// Collects the initial, final and listed sections; returns how many listed ones are set.
    size_t CollectProgressionSections(const ProgressionDef& progression);
    void CheckLevel(const ProgressionDef& progression, size_t index, size_t drawable);
    void CollectSectionDirs(const ProgressionDef& progression);

    void CheckSections(const CoreDef* def);
    void CheckSection(const std::string& path, const CoreDef* def);
    void CheckSpawnPositions(const std::string& path, const Engine::SceneObject& root, int teams, int size);
    void CheckTeamDefs(const std::string& path, const CoreDef& def, int teams);

    void CheckCharacters(const CoreDef& def);
    void CheckCharacter(const Character& character);
    WeaponMount CheckWeaponMount(const Character& character, const std::string& path);
    void CheckLauncherPlacement(const std::string& path, const std::string& weaponPath, const Weapon& weapon,
                                const ProjectileLauncher& launcher, const WeaponMount& mount);
    void CheckDirectionPoints(const std::string& weaponPath, const Weapon& weapon,
                              const ProjectileLauncher& launcher);
    void CheckProjectile(const std::string& weaponPath, const ProjectileLauncher& launcher);

    /// Every locale of the scene's localization has a text for every key the scene and the
    /// templates use, and for every key of the default (first) locale (AssetCheckLocales.cpp).
    void CheckLocales();
    /// Keys used by localized texts and counters under root, with the file that uses each first.
    void CollectLocaleKeys(const Engine::SceneObject& root, const std::string& file,
                           std::map<std::string, std::string>& keys) const;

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
    /// The templates that loaded, in file order.
    std::vector<std::string> templates_;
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
