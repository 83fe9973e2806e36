// Set-up failures, told by the cause: on copies of the shipped assets with one field broken per
// case, `skirmish check` names the file, the field and the problem, and `sim` and `play` stop
// with exit code 1 and a last line naming the same cause, never a round that cannot end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CheckTestSupport.h"
#include "support/RunProgram.h"

namespace {

using CheckTesting::Matches;
using CheckTesting::VisitNodes;

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Splits captured output and drops blank lines, so that back() is the last line with text even
// when the output ends in an empty one. Empty text gives an empty vector, so a caller must check
// for that before it takes back().
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

/// The fields of every component of a type in a template or scene tree.
void VisitComponents(Json& root, const std::string& type, const std::function<void(Json&)>& visit) {
    // The walk hands each node over by reference, so whatever visit changes lands in root itself;
    // the caller still has to write root back to its file, as Edit does.
    VisitNodes(root, [&](Json& node) {
        // On a mutable object operator[] would insert a null "components" member, so nodes without
        // one are left before it is used.
        if (!node.contains("components")) return;
        for (Json& c : node["components"])
            if (c.value("type", "") == type) visit(c["fields"]);
    });
}

/// A private copy of the shipped assets and a data folder beside it, removed afterwards.
class AssetsCopy : public CheckTesting::AssetsCopyBase {
public:
    // The base constructor has run by now, which matters because create_directory makes one level
    // only and needs its parent. Run passes this folder as --data-dir.
    AssetsCopy() : AssetsCopyBase("setup") { fs::create_directory(Folder() / "data"); }

    /// Applies edit to the tree of every section template the progression draws from.
    void EditEverySectionTree(const std::function<void(Json& root)>& edit) const {
        // A template listed twice in the progression is edited twice, so edit must give the same
        // result when repeated; the cases here set fixed values or flags.
        const Json progression = Read("defs/Progression.json");
        for (const Json& ref : progression.at("fields").at("sections"))
            Edit(ref.at("template").get<std::string>(), [&](Json& file) { edit(file["template"]); });
    }
    /// Applies edit to the Section fields of every section template the progression draws from.
    void EditEverySection(const std::function<void(Json& sectionFields)>& edit) const {
        // Narrows the tree edit to components of type "Section"; a tree that holds none comes
        // through unchanged, without an error.
        EditEverySectionTree([&](Json& root) { VisitComponents(root, "Section", edit); });
    }
    /// The default weapon template of the first character template.
    std::string FirstWeapon() const {
        // Each step uses at(), which throws on a missing member or an empty list, so a changed
        // asset layout fails here rather than yielding a wrong path.
        const std::string character = Read("defs/CoreDef.json")
                                          .at("fields")
                                          .at("charactersCommon")
                                          .at("charactersTemplates")
                                          .at(0)
                                          .at("template");
        // The tree is a local copy, mutable only because VisitComponents asks for that; nothing is
        // written back to the character's file.
        Json tree = Read(character);
        std::string weapon;
        // If several Character components name a weapon, the one visited last wins.
        VisitComponents(tree["template"], "Character", [&](Json& fields) {
            if (fields.contains("defaultWeapon")) weapon = fields["defaultWeapon"].at("template");
        });
        // An empty path would send the calling case on to edit or overwrite the wrong thing, so
        // the case stops here with the character template named.
        if (weapon.empty()) throw std::runtime_error(character + " has no defaultWeapon");
        return weapon;
    }

    /// check's stdout lines and exit code.
    Engine::Testing::ProgramRun Check() const {
        return Engine::Testing::RunShell(std::string(SKIRMISH_PROGRAM) + " check --assets '" +
                                         Root().string() + "' 2>/dev/null");
    }
    /// A command's stderr (where its last line goes) and exit code.
    Engine::Testing::ProgramRun Run(const std::string& command) const {
        // The order of the redirections matters: 2>&1 first points stderr at the captured output,
        // then stdout alone goes to /dev/null. Swapped, both would be discarded and the last line
        // lost.
        return Engine::Testing::RunShell(std::string(SKIRMISH_PROGRAM) + " --data-dir '" +
                                         (Folder() / "data").string() + "' --assets '" + Root().string() +
                                         "' " + command + " 2>&1 >/dev/null");
    }
};

// The first word must stay the bare command name: the test cuts it off at the first space to build
// the "skirmish sim: " or "skirmish play: " prefix.
const char* const kSim = "sim --rounds 1 --seed 1";
// The frame limit lets play end by itself on an unbroken copy, where the exit code must be 0.
const char* const kPlay = "play --offscreen --no-audio --seed 1 --frames 5";

// The cases fill this aggregate by position, so a member added or moved here has to be matched in
// every entry of Cases().
struct SetupCase {
    const char* name;
    /// Breaks one field of the copy; returns the weapon path where the case needs it.
    std::function<void(AssetsCopy&, std::string& weapon)> breakIt;
    /// A line that check must print ('*' is a wildcard; {weapon} is replaced).
    std::string checkLine;
    /// The last line of sim and of play after "skirmish <command>: ".
    std::string lastLine;
};

// Replaces every placeholder; 8 is the length of "{weapon}". Given "a/b.json", "error: {weapon}:
// x" becomes "error: a/b.json: x". The search restarts from the beginning each time, so weapon
// itself must not contain the placeholder. Cases that leave weapon empty have no placeholder, and
// their text returns unchanged.
std::string WithWeapon(std::string text, const std::string& weapon) {
    for (size_t at; (at = text.find("{weapon}")) != std::string::npos;) text.replace(at, 8, weapon);
    return text;
}

// Built once, on the first call. The lambdas capture nothing and get their copy as an argument, so
// no case carries state into another.
const std::vector<SetupCase>& Cases() {
    static const std::vector<SetupCase> cases = {
        {"a first level of no section",
         [](AssetsCopy& c, std::string&) {
             // 0 lies just below the lower limit of 1, which pins the edge of the range. A bad
             // field value is expected while the scene loads, so the programs' line starts with
             // scenes/Game.json and then names the def.
             c.Edit("defs/Progression.json", [](Json& p) { p["fields"]["levels"][0]["sectionCount"] = 0; });
         },
         "error: defs/Progression.json: fields.levels[0].sectionCount: 0 is out of range (1 <= value <= "
         "1000)",
         "scenes/Game.json: *defs/Progression.json: fields.levels[0].sectionCount: 0 is out of range (1 <= "
         "value <= 1000)"},
        {"a negative section count",
         [](AssetsCopy& c, std::string&) {
             // The message must show -5 with its sign, as a value that wrapped around to a large
             // unsigned number would not.
             c.Edit("defs/Progression.json", [](Json& p) { p["fields"]["levels"][0]["sectionCount"] = -5; });
         },
         "error: defs/Progression.json: fields.levels[0].sectionCount: -5 is out of range (1 <= value <= "
         "1000)",
         "scenes/Game.json: *defs/Progression.json: fields.levels[0].sectionCount: -5 is out of range (1 <= "
         "value <= 1000)"},
        {"no levels",
         [](AssetsCopy& c, std::string&) {
             // An empty list is reported by the def's own name for it, ProgressionDef.levels, and
             // the programs' line leads with the def's file instead of the scene's.
             c.Edit("defs/Progression.json", [](Json& p) { p["fields"]["levels"] = Json::array(); });
         },
         "error: defs/Progression.json: ProgressionDef.levels is empty*",
         "defs/Progression.json: ProgressionDef.levels is empty*"},
        {"no sections to draw",
         [](AssetsCopy& c, std::string&) {
             // The check line quotes levels[0].sectionCount as 1, a value taken from the shipped
             // progression; changing it in the asset means changing this text too.
             c.Edit("defs/Progression.json", [](Json& p) { p["fields"]["sections"] = Json::array(); });
         },
         "error: defs/Progression.json: ProgressionDef.levels[0].sectionCount 1 draws sections but "
         "ProgressionDef.sections is empty",
         "defs/Progression.json: ProgressionDef.sections is empty*"},
        {"no character templates",
         [](AssetsCopy& c, std::string&) {
             c.Edit("defs/CoreDef.json",
                    [](Json& d) { d["fields"]["charactersCommon"]["charactersTemplates"] = Json::array(); });
         },
         "error: defs/CoreDef.json: CoreDef.charactersCommon.charactersTemplates is empty*",
         "defs/CoreDef.json: CoreDef.charactersCommon.charactersTemplates is empty*"},
        {"a saved data path that leaves the data folder",
         [](AssetsCopy& c, std::string&) {
             // The file's "scene" member is a list of root nodes, so each root is walked
             // separately. The quoted wildcard in the expected lines stands for the object that
             // holds the component.
             c.Edit("scenes/Game.json", [](Json& scene) {
                 for (Json& root : scene["scene"])
                     VisitComponents(root, "SavedDataController",
                                     [](Json& fields) { fields["dataPath"] = "../outside.json"; });
             });
         },
         "error: scenes/Game.json: '*': SavedDataController.dataPath '../outside.json' must name a file "
         "inside the persistent data folder",
         "scenes/Game.json: '*': SavedDataController.dataPath '../outside.json' must name a file inside the "
         "persistent data folder"},
        {"no team looks",
         [](AssetsCopy& c, std::string&) {
             // The lack shows from the sections' side, as a maxTeamCount set against 0 entries, so
             // the expected lines begin with a section template rather than with CoreDef.json.
             c.Edit("defs/CoreDef.json", [](Json& d) { d["fields"]["teams"] = Json::array(); });
         },
         "error: templates/sections/*.json: Section.maxTeamCount * but defs/CoreDef.json CoreDef.teams has 0 "
         "entries: no TeamDef for team*",
         "templates/sections/*.json: Section.maxTeamCount * but defs/CoreDef.json CoreDef.teams has 0 "
         "entries: "
         "no TeamDef for team*"},
        {"sections without fighters",
         [](AssetsCopy& c, std::string&) { c.EditEverySection([](Json& s) { s["maxTeamSize"] = 0; }); },
         "error: templates/sections/*.json: template.components[*] (Section).fields.maxTeamSize: 0 is out of "
         "range (1 <= value <= 64)",
         "scenes/Game.json: *templates/sections/*.json: template.components[*] (Section).fields.maxTeamSize: "
         "0 "
         "is out of range (1 <= value <= 64)"},
        {"sections without an opponent",
         [](AssetsCopy& c, std::string&) { c.EditEverySection([](Json& s) { s["maxTeamCount"] = 1; }); },
         "error: templates/sections/*.json: Section.maxTeamCount 1: a round needs two teams or more*",
         "templates/sections/*.json: Section.maxTeamCount 1: a round needs two teams or more*"},
        {"a team short of spawn positions",
         [](AssetsCopy& c, std::string&) {
             c.EditEverySectionTree([](Json& root) {
                 // The active flag belongs to the node, not to a component's fields, so this walks
                 // the nodes directly instead of using VisitComponents.
                 VisitNodes(root, [](Json& node) {
                     // value() returns a copy of the list, so a node without components gains no
                     // member and setting "active" cannot disturb the loop. A position without
                     // teamIdx counts as team 0, which keeps all its positions.
                     for (const Json& comp : node.value("components", Json::array()))
                         if (comp.value("type", "") == "SpawnPosition" &&
                             comp["fields"].value("teamIdx", 0) == 1)
                             node["active"] = false;
                 });
             });
         },
         "error: templates/sections/*.json: Section.maxTeamSize * but team 1 has 0 active spawn positions",
         "templates/sections/*.json: no spawn position 0 for team 1 (Section.maxTeamSize *; team 1 has 0 "
         "active "
         "spawn positions)"},
        {"a weapon template that holds no template (a template by its folder and its references)",
         [](AssetsCopy& c, std::string& weapon) {
             // The path is handed back through weapon so that the test can fill in {weapon}. The
             // text "{}" is valid JSON, so the failure concerns the missing "template" member and
             // not the parsing.
             weapon = c.FirstWeapon();
             c.WriteText(weapon, "{}");
         },
         "error: {weapon}: expected an object with one member, \"template\"",
         "scenes/Game.json: *template reference failed: {weapon}: expected an object with one member, "
         "\"template\""},
        {"a launcher field of the wrong kind (components named by type)",
         [](AssetsCopy& c, std::string& weapon) {
             weapon = c.FirstWeapon();
             // Only projectileTemplate changes, to a number where a template reference belongs;
             // the file keeps its shape, so the error has to point at the field inside it.
             c.Edit(weapon, [](Json& w) {
                 VisitComponents(w["template"], "ProjectileLauncher",
                                 [](Json& fields) { fields["projectileTemplate"] = 5; });
             });
         },
         "error: {weapon}: template.*components[*] (ProjectileLauncher).fields.projectileTemplate: *",
         "scenes/Game.json: *{weapon}: template.*components[*] "
         "(ProjectileLauncher).fields.projectileTemplate: "
         "*"},
    };
    return cases;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The baseline for the cases below: with nothing broken all three commands exit with 0, so a
// failure there comes from the one edit.
TEST(SetupFailure, TheCleanCopyChecksAndPlays) {
    AssetsCopy copy;
    const Engine::Testing::ProgramRun check = copy.Check();
    EXPECT_EQ(check.exitCode, 0) << check.out;
    for (const char* command : {kSim, kPlay}) EXPECT_EQ(copy.Run(command).exitCode, 0) << command;
}

TEST(SetupFailure, CheckNamesTheCauseAndTheProgramsEndOnIt) {
    for (const SetupCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps one case's broken field out of the next.
        AssetsCopy copy;
        std::string weapon;
        c.breakIt(copy, weapon);

        const Engine::Testing::ProgramRun check = copy.Check();
        EXPECT_EQ(check.exitCode, 1) << check.out;
        const std::vector<std::string> lines = Lines(check.out);
        const std::string expected = WithWeapon(c.checkLine, weapon);
        bool found = false;
        // One matching line anywhere is enough, since a single broken field may make check print
        // others as well.
        for (const std::string& line : lines) found = found || Matches(line, expected);
        EXPECT_TRUE(found) << "check prints no line matching " << expected << "\n" << check.out;

        for (const char* command : {kSim, kPlay}) {
            const Engine::Testing::ProgramRun run = copy.Run(command);
            const std::string name = std::string(command).substr(0, std::string(command).find(' '));
            EXPECT_EQ(run.exitCode, 1) << command << "\n" << run.out;
            const std::vector<std::string> err = Lines(run.out);
            // back() on an empty vector is undefined, so this has to be an ASSERT; it also ends
            // the whole test, leaving the remaining cases unrun.
            ASSERT_FALSE(err.empty()) << command;
            const std::string last = "skirmish " + name + ": " + WithWeapon(c.lastLine, weapon);
            // Only the last line is compared; log lines before it may say anything and are printed
            // on a failure.
            EXPECT_TRUE(Matches(err.back(), last))
                << command << ": the last line does not match " << last << "\n"
                << Joined(err);
        }
    }
}

}  // namespace
