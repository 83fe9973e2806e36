// The asset checker, run as the real program on the shipped assets and on copies of them with one
// thing broken per case.
#include <gtest/gtest.h>

#include <stdlib.h>
#include "CheckTestSupport.h"
#include "support/RunProgram.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CheckTesting::Matches;
using CheckTesting::VisitNodes;

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What one checker run left behind: its exit code and its stdout split into lines. The tests
// expect the summary as the last line and compare the rest line by line.
struct ToolRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

ToolRun RunCheck(const std::string& arguments) {
    const Engine::Testing::ProgramRun program = Engine::Testing::RunProgram("check " + arguments);
    ToolRun run{program.exitCode, {}};
    std::istringstream in(program.out);
    // getline drops the newline and yields no empty element after a final one, so "a\nb\n" gives
    // two lines and lines.back() is the last line printed.
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Searching backwards from position 0 can only match at the very start, which makes this a prefix
// test.
bool IsSummary(const std::string& line) { return line.rfind("skirmish check: ", 0) == 0; }

// Looks at the node itself and not at its children. A component without a type reads as "" and so
// simply does not match.
bool HasComponent(const Json& node, const std::string& type) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"])
        if (c.value("type", "") == type) return true;
    return false;
}

/// A private copy of the shipped assets, removed afterwards.
class AssetsCopy : public CheckTesting::AssetsCopyBase {
public:
    AssetsCopy() : AssetsCopyBase("check") {}

    /// Output lines with the copy's folder written as <assets>, so copies compare equal.
    ToolRun Check() const {
        // Each copy has its own temporary folder, so a path in the output differs from run to run.
        // Without the rewrite below, a line naming the folder would look new in a broken copy
        // although the clean one printed it too.
        ToolRun run = RunCheck("--assets " + Root().string());
        for (std::string& line : run.lines) {
            // Repeats until no occurrence is left, since one line can name the folder more than
            // once. The loop ends because the root path contains a separator and "<assets>" has
            // none, so a replacement never brings the path back.
            for (size_t at; (at = line.find(Root().string())) != std::string::npos;)
                line.replace(at, Root().string().size(), "<assets>");
        }
        return run;
    }

    /// The first section template the progression lists.
    std::string FirstSection() const {
        // at() throws when a key or the first element is absent. The test catches that and reports
        // it as a failure of the one case, instead of going on with a wrong path.
        const Json progression = Read("defs/Progression.json");
        return progression.at("fields").at("sections").at(0).at("template").get<std::string>();
    }
    /// The template of the first character and of its default weapon.
    std::string FirstCharacter() const {
        const Json core = Read("defs/CoreDef.json");
        return core.at("fields").at("charactersCommon").at("charactersTemplates").at(0).at("template");
    }
    // Walks the whole tree because the Character component may sit on any object. If several set a
    // defaultWeapon, the last one in file order wins. Finding none throws, so a case cannot go on
    // to break a file with an empty name.
    std::string WeaponOf(const std::string& character) const {
        Json tree = Read(character);
        std::string weapon;
        VisitNodes(tree["template"], [&](Json& node) {
            for (const Json& c : node.value("components", Json::array()))
                if (c.value("type", "") == "Character" && c.contains("fields") &&
                    c["fields"].contains("defaultWeapon"))
                    weapon = c["fields"]["defaultWeapon"].at("template").get<std::string>();
        });
        if (weapon.empty()) throw std::runtime_error(character + " has no defaultWeapon to break");
        return weapon;
    }
};

/// One thing broken in a copy: what the checker must then say.
struct Expectation {
    /// Every line that the broken copy adds to the clean copy's output matches this ('*' is a
    /// wildcard).
    std::string everyNewLine;
    /// At least one new line matches this (defaults to everyNewLine).
    std::string someNewLine;
    // Decides the exit code the test expects: 1 for an error, the clean copy's own exit code for a
    // warning.
    bool isError = true;
};

// A named way to break a copy. breakIt edits the files and returns the expectation itself, because
// the expected text often holds paths that are only known after reading the shipped data.
struct BreakCase {
    const char* name;
    std::function<Expectation(AssetsCopy&)> breakIt;
};

// The list is built on the first call and then kept. The lambdas capture nothing, so they work
// only on the copy they are handed, and the order of the cases does not matter.
const std::vector<BreakCase>& BreakCases() {
    static const std::vector<BreakCase> cases = {
        {"a team short of spawn positions (inactive objects do not count)",
         [](AssetsCopy& copy) {
             const std::string section = copy.FirstSection();
             Json tree = copy.Read(section);
             // Switches off the objects that carry a spawn position of team 1 but leaves the
             // components in place, so the checker has to look at the active flag to count 0. A
             // missing teamIdx counts as team 0 and stays active.
             VisitNodes(tree["template"], [](Json& node) {
                 for (const Json& c : node.value("components", Json::array()))
                     if (c.value("type", "") == "SpawnPosition" && c["fields"].value("teamIdx", 0) == 1)
                         node["active"] = false;
             });
             copy.Write(section, tree);
             return Expectation{
                 "error: " + section + ": Section.maxTeamSize * but team 1 has 0 active spawn positions", "",
                 true};
         }},
        {"teams without a TeamDef",
         [](AssetsCopy& copy) {
             Json core = copy.Read("defs/CoreDef.json");
             Json& teams = core["fields"]["teams"];
             // Keeps only the first TeamDef. The explicit array() matters: it makes a list of one
             // element, whereas a plain braced value could be read as the element itself.
             teams = Json::array({teams.at(0)});
             copy.Write("defs/CoreDef.json", core);
             // Other section templates may be reported too, so every new line may name any file
             // under templates, while at least one must name the first section.
             return Expectation{
                 "error: templates/*.json: Section.maxTeamCount * but defs/CoreDef.json "
                 "CoreDef.teams has 1 entry: no TeamDef for team*",
                 "error: " + copy.FirstSection() + ": Section.maxTeamCount *", true};
         }},
        {"a section file that is missing",
         [](AssetsCopy& copy) {
             const std::string section = copy.FirstSection();
             fs::remove(copy.Root() / section);
             // The deleted file is the one listed at index 0, hence sections[0] in the message.
             // "<assets>" can be matched literally because Check() has already replaced the real
             // folder.
             return Expectation{
                 "error: defs/Progression.json: fields.sections[0]: template reference failed: " + section +
                     ": missing file (looked in <assets>)",
                 "", true};
         }},
        {"a difficulty that no section has (a warning: the game falls back)",
         [](AssetsCopy& copy) {
             Json progression = copy.Read("defs/Progression.json");
             progression["fields"]["levels"][0]["forcedSections"] = Json::array();
             progression["fields"]["levels"][0]["randomDiffPool"].push_back({{"element", 99}, {"weight", 1}});
             copy.Write("defs/Progression.json", progression);
             // The entry is appended, so its index depends on how long the shipped pool is and is
             // left to the wildcard. As a warning it must leave the exit code as it was.
             return Expectation{
                 "warning: defs/Progression.json: ProgressionDef.levels[0].randomDiffPool[*]: no "
                 "section has difficulty 99 (the game falls back to any section)",
                 "", false};
         }},
        {"a progression without levels",
         [](AssetsCopy& copy) {
             Json progression = copy.Read("defs/Progression.json");
             progression["fields"]["levels"] = Json::array();
             copy.Write("defs/Progression.json", progression);
             return Expectation{"error: defs/Progression.json: ProgressionDef.levels is empty*", "", true};
         }},
        {"a weapon whose launcher has no projectile template",
         [](AssetsCopy& copy) {
             const std::string weapon = copy.WeaponOf(copy.FirstCharacter());
             Json tree = copy.Read(weapon);
             VisitNodes(tree["template"], [](Json& node) {
                 // The check comes first because indexing a mutable node with a missing key would
                 // insert a null "components" into the tree that is written back.
                 if (!node.contains("components")) return;
                 // Iterates by reference so that the change lands in the tree. The
                 // value("components", ...) form used for reading elsewhere returns a copy, and an
                 // edit to it would be lost.
                 for (Json& c : node["components"])
                     if (c.value("type", "") == "ProjectileLauncher")
                         c["fields"]["projectileTemplate"] = nullptr;
             });
             copy.Write(weapon, tree);
             return Expectation{"error: " + weapon + ": ProjectileLauncher.projectileTemplate is not set", "",
                                true};
         }},
        {"a launcher one level deeper than the projectiles expect",
         [](AssetsCopy& copy) {
             const std::string character = copy.FirstCharacter();
             const std::string weapon = copy.WeaponOf(character);
             Json tree = copy.Read(weapon);
             bool wrapped = false;
             // The walk visits a node before its children, so after the wrap it goes on into the
             // new "Extra" object, whose child is the launcher's object again. Without the wrapped
             // flag that would be wrapped too, and so on without end.
             VisitNodes(tree["template"], [&](Json& node) {
                 if (wrapped || !node.contains("children")) return;
                 for (Json& child : node["children"]) {
                     if (!HasComponent(child, "ProjectileLauncher")) continue;
                     // array({child}) copies the old object before the assignment replaces it. The
                     // launcher thus gets one more parent, which takes it from 3 levels below the
                     // character to the 4 in the expected message.
                     child = Json{{"name", "Extra"}, {"children", Json::array({child})}};
                     wrapped = true;
                     return;
                 }
             });
             if (!wrapped) throw std::runtime_error(weapon + ": the launcher is not on a child object");
             copy.Write(weapon, tree);
             // The weapon file was edited, but the error is reported against the character, since
             // the depth only follows from hanging the weapon on it.
             return Expectation{"error: " + character + ": Character.defaultWeapon " + weapon +
                                    ": its launcher '*' would sit 4 levels below the character*",
                                "", true};
         }},
        {"a dangling reference inside a file",
         [](AssetsCopy& copy) {
             Json scene = copy.Read("scenes/Game.json");
             // Shared by the walks over all scene roots, so exactly one reference is broken
             // however many the scene has.
             bool broken = false;
             for (Json& root : scene["scene"])
                 VisitNodes(root, [&](Json& node) {
                     if (broken || !node.contains("components")) return;
                     for (Json& c : node["components"]) {
                         if (!c.contains("fields")) continue;
                         for (auto& [key, value] : c["fields"].items()) {
                             // Looks only at references that are a field's direct value, not at
                             // ones nested in lists or inner objects. The first one found is
                             // enough.
                             if (value.is_object() && value.contains("ref")) {
                                 value["ref"] = "noSuchId";
                                 broken = true;
                                 return;
                             }
                         }
                     }
                 });
             if (!broken) throw std::runtime_error("scenes/Game.json has no local reference to break");
             copy.Write("scenes/Game.json", scene);
             // Which reference gets broken depends on the scene, so its place is left open. A '*'
             // also spans brackets and dots: "scene[0].children[2].components[1]" fits
             // "scene[*].components[*]".
             return Expectation{
                 "error: scenes/Game.json: scene[*].components[*] (*).fields.*: dangling reference: no "
                 "object or component has id 'noSuchId'",
                 "", true};
         }},
    };
    return cases;
}

TEST(CheckTool, ShippedAssetsPass) {
    const ToolRun run = RunCheck("");
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(IsSummary(run.lines.back())) << Joined(run.lines);
    EXPECT_EQ(run.exitCode, 0) << Joined(run.lines);
    // Only errors are ruled out here; warnings on the shipped assets do not fail the test.
    for (const std::string& line : run.lines) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

// Works by difference: the lines of an untouched copy are the baseline, and only what a broken
// copy prints beyond them is judged. Warnings the shipped assets give anyway therefore need no
// mention in the cases.
TEST(CheckTool, ReportsEachBrokenCopyByAssetAndField) {
    // The temporary copy lives until the end of this statement, so its folder still exists while
    // the checker runs and is gone afterwards.
    const ToolRun clean = AssetsCopy().Check();
    ASSERT_FALSE(clean.lines.empty());
    const std::set<std::string> before(clean.lines.begin(), clean.lines.end());
    for (const BreakCase& c : BreakCases()) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that breakages do not add up.
        AssetsCopy copy;
        Expectation expected;
        try {
            expected = c.breakIt(copy);
        } catch (const std::exception& e) {  // the shipped data lacks what this case breaks
            ADD_FAILURE() << e.what();
            continue;
        }
        const ToolRun run = copy.Check();
        ASSERT_FALSE(run.lines.empty());
        EXPECT_TRUE(IsSummary(run.lines.back())) << Joined(run.lines);
        EXPECT_EQ(run.exitCode, expected.isError ? 1 : clean.exitCode) << Joined(run.lines);

        // An empty someNewLine means the general pattern serves for both checks.
        const std::string& some = expected.someNewLine.empty() ? expected.everyNewLine : expected.someNewLine;
        bool found = false;
        for (const std::string& line : run.lines) {
            // The summary is skipped because its text may change with the findings. Baseline lines
            // that vanish from the broken run are not checked.
            if (IsSummary(line) || before.count(line)) continue;
            EXPECT_TRUE(Matches(line, expected.everyNewLine)) << "unexpected line: " << line;
            found = found || Matches(line, some);
        }
        // Needed besides the check in the loop, which would pass if the checker printed nothing
        // new at all.
        EXPECT_TRUE(found) << "no new line matches " << some << "\n" << Joined(run.lines);
    }
}

// Tells two kinds of failure apart: 2 for a command line that makes no sense, 1 for a well-formed
// one whose folder does not exist, the same code as for errors found in assets.
TEST(CheckTool, UsageAndAMissingFolder) {
    for (const char* args : {"--nope", "--assets", "extra"}) EXPECT_EQ(RunCheck(args).exitCode, 2) << args;
    EXPECT_EQ(RunCheck("--help").exitCode, 0);
    const ToolRun missing = RunCheck("--assets /nonexistent-skirmish-assets");
    EXPECT_EQ(missing.exitCode, 1);
    ASSERT_FALSE(missing.lines.empty());
    EXPECT_EQ(missing.lines.front(), "error: /nonexistent-skirmish-assets: no such assets folder");
}

}  // namespace
