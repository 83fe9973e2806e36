// skirmish check on copies of the shipped assets with one value out of its declared range: the
// checker reports it in the file that holds it, with the reader's text (member and range), and
// fails; it never goes on to act on the value (one line per team of 2^31 teams, for instance).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CheckTestSupport.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// A private copy of the shipped assets, removed afterwards.
class AssetsCopy : public CheckTesting::AssetsCopyBase {
public:
    AssetsCopy() : AssetsCopyBase("limits") {}

    /// Exit code and stdout lines of skirmish check on the copy.
    std::pair<int, std::vector<std::string>> Check() const {
        const auto run = Engine::Testing::RunProgram("check --assets " + Root().string());
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return {run.exitCode, lines};
    }
};

/// Sets a field of the root object's first component of type in a template.
void SetRootField(Json& file, const std::string& type, const std::string& field, const Json& value) {
    for (Json& c : file["template"]["components"])
        if (c.value("type", "") == type) {
            c["fields"][field] = value;
            return;
        }
    throw std::runtime_error("the template's root has no " + type);
}

/// The component index of type on a template's root, as the reader names it.
std::string RootComponent(const Json& file, const std::string& type) {
    const Json& components = file["template"]["components"];
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].value("type", "") == type)
            return "template.components[" + std::to_string(i) + "] (" + type + ")";
    throw std::runtime_error("the template's root has no " + type);
}

struct Case {
    const char* name;
    /// Breaks the copy and returns the line the checker must print.
    std::function<std::string(const AssetsCopy&)> breakIt;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a level of two billion sections",
         [](const AssetsCopy& copy) {
             Json p = copy.Read("defs/Progression.json");
             p["fields"]["levels"][0]["sectionCount"] = 2000000000;
             copy.Write("defs/Progression.json", p);
             return std::string(
                 "error: defs/Progression.json: fields.levels[0].sectionCount: 2000000000 is out of "
                 "range (1 <= value <= 1000)");
         }},
        {"an arena of more teams than there are limits for",
         [](const AssetsCopy& copy) {
             const std::string path = "templates/sections/Meadow.json";
             Json s = copy.Read(path);
             SetRootField(s, "Section", "maxTeamCount", 17);
             copy.Write(path, s);
             return "error: " + path + ": " + RootComponent(s, "Section") +
                    ".fields.maxTeamCount: 17 is out of range (1 <= value <= 16)";
         }},
        {"a team size given as a fraction",
         [](const AssetsCopy& copy) {
             const std::string path = "templates/sections/Pillars.json";
             Json s = copy.Read(path);
             SetRootField(s, "Section", "maxTeamSize", 2.7);
             copy.Write(path, s);
             return "error: " + path + ": " + RootComponent(s, "Section") +
                    ".fields.maxTeamSize: expected an integer, found 2.7";
         }},
        {"a fighter born dead",
         [](const AssetsCopy& copy) {
             const std::string path = "templates/characters/Rifleman.json";
             Json c = copy.Read(path);
             SetRootField(c, "Character", "initHp", 0);
             copy.Write(path, c);
             return "error: " + path + ": " + RootComponent(c, "Character") +
                    ".fields.initHp: 0 is out of range (1 <= value <= 100000)";
         }},
        {"a fighter faster than light",
         [](const AssetsCopy& copy) {
             const std::string path = "templates/characters/Gunner.json";
             Json c = copy.Read(path);
             SetRootField(c, "Character", "speed", 1e30);
             copy.Write(path, c);
             return "error: " + path + ": " + RootComponent(c, "Character") +
                    ".fields.speed: 1e+30 is out of range (0 <= value <= 50)";
         }},
        {"a dead player's time racing the clock",
         [](const AssetsCopy& copy) {
             Json d = copy.Read("defs/CoreDef.json");
             d["fields"]["deadTimeScale"] = 1e30;
             copy.Write("defs/CoreDef.json", d);
             return std::string(
                 "error: defs/CoreDef.json: fields.deadTimeScale: 1e+30 is out of range (0.1 <= value <= "
                 "10)");
         }},
    };
    return cases;
}

TEST(CheckLimits, AValueOutOfRangeIsReportedInItsFileWithMemberAndRange) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        AssetsCopy copy;
        const std::string expected = c.breakIt(copy);
        const auto [exitCode, lines] = copy.Check();
        EXPECT_EQ(exitCode, 1);
        std::string all;
        int matches = 0;
        for (const std::string& line : lines) {
            all += line + "\n";
            matches += line == expected;
        }
        EXPECT_EQ(matches, 1) << "expected once: " << expected << "\n" << all;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("skirmish check: ", 0), 0u) << all;
    }
}

}  // namespace
