/*
 * Loads the JSON files of an assets folder one by one, then follows references from the game scene
 * to core definitions, progressions, sections and characters, turning what breaks a rule into a
 * list of problems. Run drives the order, and the order matters: loading fills the scene trees,
 * templates and failed paths that the later steps read, and the progression checks gather the
 * section paths that CheckSections then works through. The database holds the loaded objects,
 * while the checker keeps plain pointers to them in its sets. Problems pass through Add, which
 * drops repeats.
 */
#include "AssetCheck.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>

#include "game/GameTypes.h"
#include "game/app/SavedDataController.h"
#include "game/characters/Character.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "game/round/ProgressionDef.h"
#include "game/round/Section.h"
#include "game/round/SpawnPosition.h"
#include "platform/data/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/saved/PersitantDataUtils.h"

namespace Skirmish {
namespace {

// These paths are relative to the assets root with forward slashes, the form JsonFilesUnder
// returns, so they can be looked up directly in sceneRoots_ and failed_.
constexpr const char* kScenePath = "scenes/Game.json";
constexpr const char* kCoreDefPath = "defs/CoreDef.json";
constexpr const char* kStressDir = "templates/stress";
// The launcher's fourth ancestor receives the projectiles: character, weapon container, weapon,
// launcher.
constexpr int kLauncherDepth = 3;

/// What an error says without the file, when it is about that file.
std::string AboutFile(const Engine::DataError& error, const std::string& file) {
    return error.File() == file ? error.Detail() : error.what();
}

// Climbs parent links to the topmost object; an object without a parent is its own root. AssetOf
// depends on this because it asks the database for a path by root object.
const Engine::SceneObject& RootOf(const Engine::SceneObject& object) {
    const Engine::SceneObject* o = &object;
    while (o->ParentObject()) o = o->ParentObject();
    return *o;
}

/// Levels from object up to ancestor, or -1 when ancestor is not above it.
int DepthBelow(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    // The walk starts at the object itself, so an object is at depth 0 below itself and its direct
    // parent gives 1. Callers test for a negative result to mean "outside".
    int depth = 0;
    for (const Engine::SceneObject* o = &object; o; o = o->ParentObject(), ++depth)
        if (o == &ancestor) return depth;
    return -1;
}

// Formats with %g so that messages show 0.5 or -3 without the trailing zeros std::to_string would
// add. The longest %g result for a float fits well within the 32 bytes.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Quoted(const Engine::SceneObject& object) { return "'" + object.GetName() + "'"; }

enum class FileKind { Asset, Template, Scene };

// Prefix test: rfind with start 0 can match at position 0 and nowhere else. Callers pass the
// folder with its trailing slash, since "scenes" alone would also match "scenesOld/a.json".
bool IsUnder(const std::string& path, const char* folder) { return path.rfind(folder, 0) == 0; }

/// Every path named by a template reference ({"template": "<path>"}) in a file.
void CollectTemplateRefs(const Engine::Json& value, std::set<std::string>& out) {
    if (value.is_object()) {
        auto it = value.find("template");
        // An object counts as a reference when "template" is its single member and holds a string.
        // With other members beside it, it is treated as ordinary data, but its members are still
        // searched below.
        if (value.size() == 1 && it != value.end() && it->is_string()) out.insert(it->get<std::string>());
        for (const auto& member : value) CollectTemplateRefs(member, out);
    } else if (value.is_array()) {
        for (const auto& element : value) CollectTemplateRefs(element, out);
    }
}

// The order decides: a file under scenes/ is a scene even if a template reference names it, and a
// referenced file is a template even when it lives outside templates/. What is left is loaded as
// an asset.
FileKind KindOf(const std::string& path, const std::set<std::string>& templateRefs) {
    if (IsUnder(path, "scenes/")) return FileKind::Scene;
    if (templateRefs.count(path) || IsUnder(path, "templates/")) return FileKind::Template;
    return FileKind::Asset;
}

// Paths come back relative to root, not to dir, so that results for a subfolder match the keys
// made from the whole tree. A dir that cannot be opened sets ec and gives an empty list.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& root, const std::filesystem::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
    }
    // Directory iteration has no specified order; sorting keeps the order of loading and of the
    // reported problems the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

/// Every template reference in the files, read before anything loads; a file that does not parse
/// is reported when it is loaded itself.
std::set<std::string> TemplateRefsIn(const Engine::AssetDatabase& db, const std::vector<std::string>& files) {
    std::set<std::string> refs;
    for (const std::string& path : files) {
        // The catch sits inside the loop so that one unreadable file costs its own references and
        // not those of the files after it.
        try {
            CollectTemplateRefs(Engine::Json::parse(db.ReadText(path)), refs);
        } catch (const std::exception&) {
        }
    }
    return refs;
}

// Ignores null and keeps first-seen order. The order counts, because Run hands the first
// definition to the section checks. The linear search suits a list this short.
void KeepOnce(std::vector<CoreDef*>& defs, CoreDef* def) {
    if (def && std::find(defs.begin(), defs.end(), def) == defs.end()) defs.push_back(def);
}

// Looks at the listed sections alone, skipping unset entries; the initial and final sections are
// not in this list and so do not satisfy a pool.
bool HasSectionOfDifficulty(const ProgressionDef& progression, int difficulty) {
    return std::any_of(
        progression.sections.begin(), progression.sections.end(),
        [difficulty](const Engine::Ref<Section>& s) { return s && s->difficulty == difficulty; });
}

/// The difficulty pools a level's drawn places (first to end) take from: odd places take the
/// alternative pool when the level has one.
struct PoolsUsed {
    bool main = false;
    bool alt = false;
};

// The index is the place in the whole level, counted from zero with the initial section included,
// so parity depends on first. With first 1 and end 4 the places are 1, 2 and 3: 1 and 3 use the
// alternative pool, 2 the main one. If the alternative pool is empty, all three use the main one.
PoolsUsed PoolsDrawnFrom(const LevelDef& level, int first, int end) {
    PoolsUsed used;
    for (int index = first; index < end; ++index) {
        if (index % 2 != 0 && !level.randomDiffPoolAlt.empty())
            used.alt = true;
        else
            used.main = true;
    }
    return used;
}

/// What a pool draws that no section has, one message each; field names the pool.
std::vector<std::string> DifficultyPoolGaps(const ProgressionDef& progression, const std::string& field,
                                            const std::vector<DifficultyPoolElem>& pool) {
    std::vector<std::string> gaps;
    bool anyDrawn = false;
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].weight < 1) continue;  // never drawn
        anyDrawn = true;
        if (!HasSectionOfDifficulty(progression, pool[i].element))
            gaps.push_back(field + "[" + std::to_string(i) + "]: no section has difficulty " +
                           std::to_string(pool[i].element) + " (the game falls back to any section)");
    }
    // Also reached with an empty pool, since the loop then never sets anyDrawn. A section of
    // difficulty 0 makes such a pool acceptable, and no gap is reported.
    if (!anyDrawn && !HasSectionOfDifficulty(progression, 0))
        gaps.push_back(field +
                       " has no element of weight 1 or more, so it draws difficulty 0, which no "
                       "section has (the game falls back to any section)");
    return gaps;
}

}  // namespace

std::string AssetProblem::Line() const {
    return std::string(severity == Severity::Error ? "error: " : "warning: ") + asset + ": " + message;
}

// Each step leans on the ones before it, so keep the order. A missing folder ends the run at once
// with a single problem, because there is nothing to load.
std::vector<AssetProblem> AssetCheck::Run(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root))
        return {{AssetProblem::Severity::Error, root.string(), "no such assets folder"}};
    EnsureGameTypes();
    Engine::AssetDatabase db(root);
    AssetCheck check(db);
    check.LoadEveryFile();
    const std::vector<CoreDef*> defs = check.FindCoreDefs();
    for (const CoreDef* def : defs) check.CheckProgression(*def);
    // The set stays empty when no definition was found or none of them has a progression. A
    // default-constructed ProgressionDef then supplies its own folder list; folders that do not
    // exist add no paths and no warning here.
    if (check.checkedProgressions_.empty())  // the sections can still be checked without one
        for (const std::string& dir : ProgressionDef{}.sectionDirs)
            for (const std::string& path : JsonFilesUnder(root, root / dir))
                check.sectionPaths_.push_back(path);
    // Sections are compared with the teams of the first definition found; null tells CheckSection
    // to leave out the team comparison and still do the rest.
    check.CheckSections(defs.empty() ? nullptr : defs.front());
    for (const CoreDef* def : defs) check.CheckCharacters(*def);
    check.CheckLocales();
    return std::move(check.problems_);
}

void AssetCheck::Add(AssetProblem::Severity severity, const std::string& asset, const std::string& message) {
    // The finished line is the key for repeats, so the same message at another severity or for
    // another asset is kept as a separate problem.
    AssetProblem problem{severity, asset, message};
    // Shared templates (one weapon for several characters) would otherwise repeat their faults.
    if (seen_.insert(problem.Line()).second) problems_.push_back(std::move(problem));
}

// Falls back to the object's own name in parentheses when the database has no path for its root,
// so a message still says what it is about.
std::string AssetCheck::AssetOf(const Engine::SceneObject& object) const {
    const std::string path = db_.PathOf(&RootOf(object));
    return path.empty() ? "(object " + Quoted(object) + ")" : path;
}

// Tries each file separately and holds the errors back until the end, because deciding which file
// to blame needs the full set of failures. Failed paths go into failed_, which later steps consult
// through LoadedCleanly so as not to report a load fault again.
void AssetCheck::LoadEveryFile() {
    files_ = JsonFilesUnder(db_.Root(), db_.Root());
    // What a file is meant to be comes from how it is referenced and where it lives, not from
    // what it holds: a broken template is reported as a broken template.
    const std::set<std::string> templateRefs = TemplateRefsIn(db_, files_);
    std::map<std::string, Engine::DataError> errors;
    for (const std::string& path : files_) {
        try {
            LoadFile(path, templateRefs);
        } catch (const Engine::DataError& e) {
            errors.emplace(path, e);
            failed_.insert(path);
        } catch (const std::exception& e) {  // names no file of its own: reported as it is
            // Wrapped in a DataError so that both kinds of failure go through ReportLoadErrors in
            // the same map.
            errors.emplace(path, Engine::DataError(e.what()));
            failed_.insert(path);
        }
    }
    ReportLoadErrors(errors);
}

void AssetCheck::LoadFile(const std::string& path, const std::set<std::string>& templateRefs) {
    switch (KindOf(path, templateRefs)) {
        case FileKind::Scene:
            // The right side of the assignment is evaluated first (since C++17), so a read that
            // throws leaves no entry for the path. FindCoreDefs relies on that to tell a scene
            // that loaded from one that failed.
            sceneRoots_[path] = db_.ReadScene(path);
            break;
        case FileKind::Template:
            db_.LoadTemplate(path);
            // Comes after the load on purpose: a template that throws never reaches the list.
            templates_.push_back(path);
            break;
        case FileKind::Asset:
            db_.LoadAsset(path);
            break;
    }
}

void AssetCheck::ReportLoadErrors(const std::map<std::string, Engine::DataError>& errors) {
    // A reference that fails wraps the referenced file's error (Inner()); the root error names the
    // file the fault is in. Each fault is reported once: in the file that holds it, or, for a
    // reference to a missing file or to a file of the wrong kind, in the file that holds the
    // reference.
    std::set<std::string> ownFault;
    // First pass: notes the files whose root error is their own. The second pass needs the
    // complete set, because a file holding a reference may sort before the file it points to.
    for (const auto& [path, error] : errors)
        if (error.Root().File() == path) ownFault.insert(path);
    for (const auto& [path, error] : errors) {
        const Engine::DataError& root = error.Root();
        // No inner error, or a root error naming this very file, means the fault lies here, even
        // if the load reached it through other files.
        if (!error.Inner() || root.File() == path) {
            Error(path, AboutFile(root, path));
            continue;
        }
        // Finds the error directly around the root one, whose file holds the failing reference.
        // Say A refers to B and B to a missing C: A's chain gives B as referrer, so A stays
        // silent, while B's own chain gives B and reports it. If C exists but is broken, it is in
        // ownFault, so B stays silent too and C alone is reported.
        const Engine::DataError* referrer = &error;
        while (referrer->Inner() != &root) referrer = referrer->Inner();
        if (referrer->File() == path && !ownFault.count(root.File())) Error(path, AboutFile(*referrer, path));
    }
}

// A scene that exists but failed to load adds no message here, as its load error is already
// reported. The fallback file is used whenever no definition was collected, which includes a
// readable scene that names none.
std::vector<CoreDef*> AssetCheck::FindCoreDefs() {
    std::vector<CoreDef*> defs;
    auto scene = sceneRoots_.find(kScenePath);
    if (!db_.Exists(kScenePath))
        Error(kScenePath, "missing file: the game scene every round is played in");
    else if (scene != sceneRoots_.end())
        CheckScene(scene->second, defs);
    // Without a readable scene the usual definitions still get checked.
    if (defs.empty() && db_.Exists(kCoreDefPath) && LoadedCleanly(kCoreDefPath)) {
        try {
            // Keeps the address of the object the database returned, so the list is valid only as
            // long as the database is.
            KeepOnce(defs, &db_.Load<CoreDef>(kCoreDefPath));
        } catch (const std::exception& e) {
            Error(kCoreDefPath, e.what());
        }
    }
    return defs;
}

void AssetCheck::CheckScene(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots,
                            std::vector<CoreDef*>& defs) {
    bool provider = false;
    for (const auto& root : roots) {
        root->VisitSubtree([&](Engine::SceneObject& o) {
            for (CoreDefProvider* p : o.GetComponents<CoreDefProvider>()) {
                // Set even when coreDef is missing, so that an incomplete provider gives the "not
                // set" error and not the "no CoreDefProvider" one as well.
                provider = true;
                if (!p->coreDef) Error(kScenePath, Quoted(o) + ": CoreDefProvider.coreDef is not set");
                KeepOnce(defs, p->coreDef.Get());
            }
            // A controller without a definition is passed over without a message; KeepOnce ignores
            // the null.
            for (CoreController* c : o.GetComponents<CoreController>()) KeepOnce(defs, c->def.Get());
            for (const SavedDataController* s : o.GetComponents<SavedDataController>())
                if (!Vantu::Toolkit::PersitantDataUtils::NamesFileInside(s->dataPath))
                    Error(kScenePath, Quoted(o) + ": SavedDataController.dataPath '" + s->dataPath +
                                          "' must name a file inside the persistent data folder");
        });
    }
    if (!provider)
        Error(kScenePath, "no CoreDefProvider: the round's components cannot find their definitions");
}

// Returning early without a progression leaves checkedProgressions_ untouched, which is what lets
// Run fall back to the default section folders.
void AssetCheck::CheckProgression(const CoreDef& def) {
    const ProgressionDef* progression = def.GetProgression();
    if (!progression) {
        Error(def.GetAssetPath(), "CoreDef.progression is not set: there are no levels");
        return;
    }
    // Several definitions may share one progression; its levels and folders are examined once.
    if (!checkedProgressions_.insert(progression).second) return;
    const size_t drawable = CollectProgressionSections(*progression);
    if (progression->levels.empty())
        Error(progression->GetAssetPath(), "ProgressionDef.levels is empty: no level index has an entry");
    for (size_t k = 0; k < progression->levels.size(); ++k) CheckLevel(*progression, k, drawable);
    CollectSectionDirs(*progression);
}

// Collects paths without removing duplicates: a section can be listed, forced and found in a
// folder. CheckSections sorts that out.
void AssetCheck::AddSection(const Engine::Ref<Section>& section) {
    if (section) sectionPaths_.push_back(AssetOf(section->GetSceneObject()));
}

size_t AssetCheck::CollectProgressionSections(const ProgressionDef& progression) {
    AddSection(progression.initialSection);
    AddSection(progression.finalSection);
    size_t drawable = 0;
    for (size_t i = 0; i < progression.sections.size(); ++i) {
        if (!progression.sections[i])
            Error(progression.GetAssetPath(),
                  "ProgressionDef.sections[" + std::to_string(i) + "] is not set");
        else
            ++drawable;
        AddSection(progression.sections[i]);
    }
    return drawable;
}

// Works out which places of the level are drawn and checks what those draws need. The returns go
// from forced lists to empty levels to levels without draws, so each later test can count on the
// earlier ones having passed.
void AssetCheck::CheckLevel(const ProgressionDef& progression, size_t index, size_t drawable) {
    const LevelDef& level = progression.levels[index];
    const std::string& path = progression.GetAssetPath();
    const std::string where = "ProgressionDef.levels[" + std::to_string(index) + "].";
    if (!level.forcedSections.empty()) {  // a forced list replaces every draw
        for (size_t j = 0; j < level.forcedSections.size(); ++j) {
            if (!level.forcedSections[j])
                Error(path, where + "forcedSections[" + std::to_string(j) + "] is not set");
            AddSection(level.forcedSections[j]);
        }
        return;
    }
    // The initial and final sections take the first and last places; the places between are drawn.
    const int fixed = (progression.initialSection ? 1 : 0) + (progression.finalSection ? 1 : 0);
    // The drawn places run from first up to but not including end. With sectionCount 5 and both
    // fixed sections set, first is 1 and end is 4, leaving three draws. With sectionCount 2, both
    // are 1 and nothing is drawn.
    const int first = progression.initialSection ? 1 : 0;
    const int end = level.sectionCount - (progression.finalSection ? 1 : 0);
    // The clamp to 0 matters when sectionCount is smaller than the number of fixed sections: a
    // negative span would otherwise cancel out a fixed section and make the level look empty.
    if (fixed + std::max(0, end - first) == 0) {
        Error(path, where + "sectionCount " + std::to_string(level.sectionCount) +
                        " gives an empty level (no initial, final or forced section either)");
        return;
    }
    if (end <= first) return;
    if (drawable == 0) {
        Error(path, where + "sectionCount " + std::to_string(level.sectionCount) +
                        " draws sections but ProgressionDef.sections is empty");
        return;
    }
    // A pool that no drawn place uses is not examined, so a gap in it gives no warning.
    const PoolsUsed pools = PoolsDrawnFrom(level, first, end);
    if (pools.main)
        for (const std::string& gap :
             DifficultyPoolGaps(progression, where + "randomDiffPool", level.randomDiffPool))
            Warning(path, gap);
    if (pools.alt)
        for (const std::string& gap :
             DifficultyPoolGaps(progression, where + "randomDiffPoolAlt", level.randomDiffPoolAlt))
            Warning(path, gap);
}

void AssetCheck::CollectSectionDirs(const ProgressionDef& progression) {
    for (size_t i = 0; i < progression.sectionDirs.size(); ++i) {
        const std::string& dir = progression.sectionDirs[i];
        std::error_code ec;
        // The empty name is tested separately because joining it to the root gives the root folder
        // itself, which exists, and every JSON file would then be taken for a section.
        if (dir.empty() || !std::filesystem::is_directory(db_.Root() / dir, ec)) {
            Warning(progression.GetAssetPath(),
                    "ProgressionDef.sectionDirs[" + std::to_string(i) + "]: no folder '" + dir + "'");
            continue;
        }
        for (const std::string& file : JsonFilesUnder(db_.Root(), db_.Root() / dir))
            sectionPaths_.push_back(file);
    }
}

void AssetCheck::CheckSections(const CoreDef* def) {
    std::error_code ec;
    // The stress folder is optional: without it no path is added and nothing is reported.
    if (std::filesystem::is_directory(db_.Root() / kStressDir, ec))
        for (const std::string& file : JsonFilesUnder(db_.Root(), db_.Root() / kStressDir))
            sectionPaths_.push_back(file);
    std::set<std::string> done;
    for (const std::string& path : sectionPaths_) {
        if (!done.insert(path).second || !LoadedCleanly(path)) continue;  // load faults are reported already
        CheckSection(path, def);
    }
}

// A file can load cleanly as an asset and still not be a template, so the load is tried again here
// as a template. Bad team numbers are reported without returning, so one run shows the spawn and
// team faults as well.
void AssetCheck::CheckSection(const std::string& path, const CoreDef* def) {
    const Engine::SceneObject* root = nullptr;
    try {
        root = &db_.LoadTemplate(path);
    } catch (const std::exception& e) {
        Error(path, std::string("not a section template: ") + e.what());
        return;
    }
    const Section* section = root->GetComponent<Section>();
    if (!section) {
        Error(path, "no Section component on the root object " + Quoted(*root) + ": not a section template");
        return;
    }
    const int teams = section->maxTeamCount, size = section->maxTeamSize;
    // A round is decided by deaths, so it needs an opponent to fight and fighters on every team.
    if (teams < 2)
        Error(path, "Section.maxTeamCount " + std::to_string(teams) +
                        ": a round needs two teams or more, the player's and an opponent");
    if (size < 1) Error(path, "Section.maxTeamSize " + std::to_string(size) + ": no fighter per team");
    CheckSpawnPositions(path, *root, teams, size);
    if (def) CheckTeamDefs(path, *def, teams);
}

void AssetCheck::CheckSpawnPositions(const std::string& path, const Engine::SceneObject& root, int teams,
                                     int size) {
    // What Setup collects on a fresh copy: positions on active objects, in hierarchy order.
    std::map<int, int> perTeam;
    // Remembers one object for each out-of-range team, since emplace keeps the first entry. Ten
    // positions with the same wrong index give one warning.
    std::map<int, const Engine::SceneObject*> unusedTeam;
    for (const SpawnPosition* p : root.GetComponentsInChildren<SpawnPosition>()) {
        ++perTeam[p->teamIdx];
        if (p->teamIdx < 0 || p->teamIdx >= teams) unusedTeam.emplace(p->teamIdx, &p->GetSceneObject());
    }
    for (int team = 0; team < teams; ++team) {
        // Indexing the map yields 0 for a team that has no position at all, so such a team is
        // reported like one with too few.
        const int count = perTeam[team];
        if (count < size)
            Error(path, "Section.maxTeamSize " + std::to_string(size) + " but team " + std::to_string(team) +
                            " has " + std::to_string(count) + " active spawn positions");
    }
    for (const auto& [team, object] : unusedTeam)
        Warning(path, Quoted(*object) + ": SpawnPosition.teamIdx " + std::to_string(team) +
                          " is outside the section's teams (Section.maxTeamCount " + std::to_string(teams) +
                          "): never used");
}

// Team indices start at zero, so the entry count is also the first index without a TeamDef. With 4
// teams and 2 entries the message ends "teams 2 to 3"; with 3 teams and 2 entries, "team 2".
// Surplus entries are fine.
void AssetCheck::CheckTeamDefs(const std::string& path, const CoreDef& def, int teams) {
    const int have = static_cast<int>(def.teams.size());
    if (teams <= have) return;
    Error(path, "Section.maxTeamCount " + std::to_string(teams) + " but " + def.GetAssetPath() +
                    " CoreDef.teams has " + std::to_string(have) + (have == 1 ? " entry" : " entries") +
                    ": no TeamDef for team" +
                    (teams - have > 1 ? "s " + std::to_string(have) + " to " + std::to_string(teams - 1)
                                      : " " + std::to_string(have)));
}

void AssetCheck::CheckCharacters(const CoreDef& def) {
    const std::string where = "CoreDef.charactersCommon.charactersTemplates";
    const auto& templates = def.charactersCommon.charactersTemplates;
    if (templates.empty()) Error(def.GetAssetPath(), where + " is empty: no character can be made");
    for (size_t i = 0; i < templates.size(); ++i) {
        if (!templates[i]) {
            Error(def.GetAssetPath(), where + "[" + std::to_string(i) + "] is not set");
            continue;
        }
        // The set spans all definitions, so a character template listed twice or shared between
        // them is checked once.
        if (checkedCharacters_.insert(templates[i].Get()).second) CheckCharacter(*templates[i]);
    }
}

// Follows character, weapon, launcher and projectile, stopping where a link is missing. Each fault
// is filed under the asset that holds the field, hence the separate weapon path. The mount is
// checked before the launcher so that its faults show even when the weapon has no launcher.
void AssetCheck::CheckCharacter(const Character& character) {
    const std::string path = AssetOf(character.GetSceneObject());
    const Weapon* weapon = character.defaultWeapon.Get();
    if (!weapon) {
        Error(path, "Character.defaultWeapon is not set: the character cannot fire");
        return;
    }
    const std::string weaponPath = AssetOf(weapon->GetSceneObject());
    const WeaponMount mount = CheckWeaponMount(character, path);
    const ProjectileLauncher* launcher = weapon->projectileLauncher.Get();
    if (!launcher) {
        Error(weaponPath, "Weapon.projectileLauncher is not set");
        return;
    }
    CheckLauncherPlacement(path, weaponPath, *weapon, *launcher, mount);
    CheckDirectionPoints(weaponPath, *weapon, *launcher);
    CheckProjectile(weaponPath, *launcher);
}

AssetCheck::WeaponMount AssetCheck::CheckWeaponMount(const Character& character, const std::string& path) {
    const Engine::SceneObject& body = character.GetSceneObject();
    const WeaponHandler* handler = character.weaponHandler.Get();
    // Starts at depth -1, which stays in place if the handler or the container is unset. The last
    // branch below stores the real depth as part of its condition, and it is negative again for a
    // container outside the character.
    WeaponMount mount{handler ? handler->weaponCont.Get() : nullptr, -1};
    if (!handler) {
        Error(path, "Character.weaponHandler is not set: the default weapon is never made");
    } else if (!mount.container) {
        Error(path, Quoted(handler->GetSceneObject()) + ": WeaponHandler.weaponCont is not set");
    } else if ((mount.depth = DepthBelow(*mount.container, body)) < 0) {
        Error(path, Quoted(handler->GetSceneObject()) + ": WeaponHandler.weaponCont " +
                        Quoted(*mount.container) + " is outside the character " + Quoted(body));
    }
    return mount;
}

void AssetCheck::CheckLauncherPlacement(const std::string& path, const std::string& weaponPath,
                                        const Weapon& weapon, const ProjectileLauncher& launcher,
                                        const WeaponMount& mount) {
    // A copy of the weapon carries only the weapon object's subtree.
    const Engine::SceneObject& weaponObject = weapon.GetSceneObject();
    // The levels add up as container depth, plus one for the weapon placed in the container, plus
    // the launcher's depth in the weapon. A container at 1 and a launcher one below the weapon
    // give 1 + 1 + 1 = 3, which passes; a launcher on the weapon object itself gives 2 and is
    // reported. The sum is skipped when the container has no valid depth, as CheckWeaponMount has
    // already reported that.
    const int launcherDepth = DepthBelow(launcher.GetSceneObject(), weaponObject);
    if (launcherDepth < 0) {
        Error(weaponPath, "Weapon.projectileLauncher on " + Quoted(launcher.GetSceneObject()) +
                              " is outside the weapon object " + Quoted(weaponObject));
    } else if (mount.depth >= 0 && mount.depth + 1 + launcherDepth != kLauncherDepth) {
        Error(path, "Character.defaultWeapon " + weaponPath + ": its launcher " +
                        Quoted(launcher.GetSceneObject()) + " would sit " +
                        std::to_string(mount.depth + 1 + launcherDepth) +
                        " levels below the character (WeaponHandler.weaponCont " + Quoted(*mount.container) +
                        " at " + std::to_string(mount.depth) + ", launcher " + std::to_string(launcherDepth) +
                        " below the weapon), but projectiles go to its fourth ancestor and expect " +
                        std::to_string(kLauncherDepth) + ": character, weapon container, weapon, launcher");
    }
}

void AssetCheck::CheckDirectionPoints(const std::string& weaponPath, const Weapon& weapon,
                                      const ProjectileLauncher& launcher) {
    const Engine::SceneObject& weaponObject = weapon.GetSceneObject();
    // Counts just the points that are set and inside the weapon. A list with nothing but unusable
    // entries therefore gets a message for each entry and the closing error too; an empty list
    // gets the closing error alone.
    int points = 0;
    for (size_t i = 0; i < launcher.directions.size(); ++i) {
        const Engine::Transform* point = launcher.directions[i].Get();
        const std::string field = "ProjectileLauncher.directions[" + std::to_string(i) + "]";
        if (!point) {
            Warning(weaponPath, field + " is not set (skipped when firing)");
        } else if (DepthBelow(point->GetSceneObject(), weaponObject) < 0) {
            Error(weaponPath, field + " " + Quoted(point->GetSceneObject()) +
                                  " is outside the weapon object " + Quoted(weaponObject));
        } else {
            ++points;
        }
    }
    if (points == 0)
        Error(weaponPath, "ProjectileLauncher.directions has no direction point: a volley fires nothing");
}

void AssetCheck::CheckProjectile(const std::string& weaponPath, const ProjectileLauncher& launcher) {
    const Projectile* projectile = launcher.projectileTemplate.Get();
    if (!projectile) {
        Error(weaponPath, "ProjectileLauncher.projectileTemplate is not set");
        return;
    }
    const std::string projectilePath = AssetOf(projectile->GetSceneObject());
    // Written as a negated comparison so that NaN is reported along with zero and negative values;
    // "<= 0" would let NaN through. The speed test below follows the same form, and both run, so
    // one projectile can give two errors.
    if (!(projectile->maxDistance > 0.0f))
        Error(projectilePath, "Projectile.maxDistance " + Number(projectile->maxDistance) +
                                  ": no target is ever in range, the weapon never fires");
    if (!(projectile->speed > 0.0f))
        Error(projectilePath,
              "Projectile.speed " + Number(projectile->speed) + ": the projectile never moves");
}

}  // namespace Skirmish
