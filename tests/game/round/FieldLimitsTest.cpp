// The limits written beside the game's fields: a shipped file with one value set out of its range
// no longer loads, and the error names the file, the member and the range. Each value here once
// loaded and then made a warm-up allocate without bound, a loop run for ever, or a round that
// cannot be played (fighters born dead, time scales that freeze or race the clock).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/data/AssetDatabase.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

// Takes shipped data files, spoils one value in each and checks the exact error the loader gives.
// A breaker function edits the parsed JSON in place and returns the member path under which the
// loader should report the value. The edited text is then registered in an AssetDatabase under the
// shipped file's own path and loaded by the call that suits its kind. The breakers come from three
// factories, for definition assets, templates and scenes, and the last two share one recursive
// search for a component.
Json ReadShipped(const std::string& path) {
    std::ifstream in(std::filesystem::path(SKIRMISH_ASSETS_DIR) / path);
    if (!in) throw std::runtime_error("no shipped " + path);
    return Json::parse(in);
}

/// Sets field of the first component of type in a template or scene tree; returns the member
/// path the reader names it by.
std::string SetComponentField(Json& node, const std::string& where, const std::string& type,
                              const std::string& field, const Json& value) {
    // A node's own components are searched before its children, so with several components of the
    // type the one nearest the front of a depth-first walk is changed.
    if (node.contains("components")) {
        Json& components = node["components"];
        for (size_t i = 0; i < components.size(); ++i) {
            // The empty default lets an entry without a type count as no match instead of
            // throwing.
            if (components[i].value("type", "") != type) continue;
            // Indexing a non-const JSON object adds a missing key, so this also works for a field
            // that the shipped file leaves at its default.
            components[i]["fields"][field] = value;
            return where + ".components[" + std::to_string(i) + "] (" + type + ").fields." + field;
        }
    }
    if (node.contains("children")) {
        Json& children = node["children"];
        for (size_t i = 0; i < children.size(); ++i) {
            const std::string found = SetComponentField(
                children[i], where + ".children[" + std::to_string(i) + "]", type, field, value);
            // An empty result means this child's whole subtree has no such component, and the
            // search goes on with the next sibling.
            if (!found.empty()) return found;
        }
    }
    // The empty string stands for not found; the callers turn it into an exception once they have
    // nothing more to search.
    return "";
}

// One row of the table. The file path is used twice, to read the shipped text and to register the
// spoiled one, and it also opens the expected error.
struct BrokenValue {
    const char* name;
    const char* file;
    /// Breaks the file's JSON and returns the member path of the broken value.
    std::function<std::string(Json&)> breakIt;
    /// What follows "<file>: <member>: ".
    const char* message;
};

/// A definition asset's member at a JSON pointer below "fields".
std::function<std::string(Json&)> AssetField(const std::string& pointer, Json value) {
    // The pointer and value are captured by copy because the returned function is kept in the
    // table and runs after the factory's arguments are gone.
    return [pointer, value](Json& file) {
        file["fields"][Json::json_pointer(pointer)] = value;
        // "/levels/0/sectionCount" reads as "fields.levels[0].sectionCount".
        std::string member = "fields";
        // Starts past the leading slash. For "/levels/0/sectionCount" the first slash found is at
        // 7 and gives ".levels", the next at 9 gives "[0]", and from 10 on no slash is left, so
        // the rest becomes ".sectionCount".
        size_t start = 1;
        while (start <= pointer.size()) {
            const size_t slash = pointer.find('/', start);
            const std::string part =
                pointer.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // A part made of digits alone is taken as an array index and goes in brackets; other
            // parts become member names after a dot.
            const bool index = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
            member += index ? "[" + part + "]" : "." + part;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return member;
    };
}

std::function<std::string(Json&)> TemplateField(const std::string& type, const std::string& field,
                                                Json value) {
    return [type, field, value](Json& file) {
        const std::string member = SetComponentField(file["template"], "template", type, field, value);
        // A type the template no longer has stops the test here, since otherwise an unchanged file
        // would be loaded.
        if (member.empty()) throw std::runtime_error("the template has no " + type);
        return member;
    };
}

std::function<std::string(Json&)> SceneField(const std::string& type, const std::string& field, Json value) {
    return [type, field, value](Json& file) {
        Json& roots = file["scene"];
        // A scene holds an array of root objects where a template holds one, so the roots are
        // tried in order and the path starts with the root's index, as in "scene[0]".
        for (size_t i = 0; i < roots.size(); ++i) {
            const std::string member =
                SetComponentField(roots[i], "scene[" + std::to_string(i) + "]", type, field, value);
            if (!member.empty()) return member;
        }
        throw std::runtime_error("the scene has no " + type);
    };
}

const std::vector<BrokenValue>& Cases() {
    // The messages quote the value as the loader prints it, so 1e30 is expected as "1e+30". A
    // strict bound shows in the text too: the joystick ratio uses "0 < value", which shuts out 0
    // itself. The fraction 2.7 is refused for its type, with a message that gives no range.
    static const std::vector<BrokenValue> cases = {
        {"a level of two billion sections", "defs/Progression.json",
         AssetField("/levels/0/sectionCount", 2000000000), "2000000000 is out of range (1 <= value <= 1000)"},
        {"a fraction of a section", "defs/Progression.json", AssetField("/levels/0/sectionCount", 2.7),
         "expected an integer, found 2.7"},
        {"a level entry covering a negative count", "defs/Progression.json",
         AssetField("/levels/0/levelCount", -1), "-1 is out of range (0 <= value <= 1000000)"},
        {"a negative difficulty weight", "defs/Progression.json",
         AssetField("/levels/1/randomDiffPool/1/weight", -1), "-1 is out of range (0 <= value <= 10000)"},
        {"an arena of 2^31 - 1 teams", "templates/sections/Meadow.json",
         TemplateField("Section", "maxTeamCount", 2147483647),
         "2147483647 is out of range (1 <= value <= 16)"},
        {"an arena of empty teams", "templates/sections/Meadow.json",
         TemplateField("Section", "maxTeamSize", 0), "0 is out of range (1 <= value <= 64)"},
        {"a fighter born dead", "templates/characters/Rifleman.json", TemplateField("Character", "initHp", 0),
         "0 is out of range (1 <= value <= 100000)"},
        {"a body with negative hit points", "templates/characters/Rifleman.json",
         TemplateField("Damageable", "initHp", -5), "-5 is out of range (1 <= value <= 100000)"},
        {"a fighter faster than light", "templates/characters/Rifleman.json",
         TemplateField("Character", "speed", 1e30), "1e+30 is out of range (0 <= value <= 50)"},
        {"a projectile faster than light", "templates/projectiles/RifleBullet.json",
         TemplateField("Projectile", "speed", 1e30), "1e+30 is out of range (0 <= value <= 1000)"},
        {"a weapon firing before it fired", "templates/weapons/Rifle.json",
         TemplateField("Weapon", "autoShootDelay", -1), "-1 is out of range (0 <= value <= 60)"},
        {"a dead player's time racing the clock", "defs/CoreDef.json", AssetField("/deadTimeScale", 1e30),
         "1e+30 is out of range (0.1 <= value <= 10)"},
        {"a dead player's time standing still", "defs/CoreDef.json", AssetField("/deadTimeScale", 0),
         "0 is out of range (0.1 <= value <= 10)"},
        {"a revive offer open for ever", "defs/CoreDef.json", AssetField("/maxReviveDuration", 1e30),
         "1e+30 is out of range (0 <= value <= 60)"},
        {"a respawn blink for ever", "defs/CoreDef.json",
         AssetField("/charactersCommon/respawnProtectionDuration", 1e30),
         "1e+30 is out of range (0 <= value <= 60)"},
        {"a heal step past the int range", "defs/CoreDef.json",
         AssetField("/charactersCommon/healOnStopValue", 2147483647),
         "2147483647 is out of range (0 <= value <= 100000)"},
        {"a joystick without a radius", "defs/CoreDef.json", AssetField("/player/joystickMaxScreenRatio", 0),
         "0 is out of range (0 < value <= 1)"},
        {"a hit-point ratio above one", "defs/CoreDef.json", AssetField("/ais/tryHealHPPercent", 1.5),
         "1.5 is out of range (0 <= value <= 1)"},
        {"a currency product past the int range", "defs/CoreDef.json",
         AssetField("/currencies/currencyMultiplier", 1000000),
         "1000000 is out of range (0 <= value <= 100)"},
        {"a kill count no team reaches", "defs/CoreDef.json", AssetField("/winScore", 2147483647),
         "2147483647 is out of range (0 <= value <= 1000)"},
        {"a victory paying two billion coins", "scenes/Game.json",
         SceneField("RoundRewards", "victoryCurrency", 2000000000),
         "2000000000 is out of range (0 <= value <= 10000)"},
    };
    return cases;
}

TEST(FieldLimits, AShippedFileWithOneValueOutOfRangeNamesFileMemberAndRange) {
    EnsureGameTypes();
    for (const BrokenValue& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world and, below, a new database, so nothing loaded for one case
        // can serve the next.
        Engine::Testing::TestWorld world;
        Json file = ReadShipped(c.file);
        // Has to run before the dump, because it edits the file in place. It also stands outside
        // the try block, so an exception for a missing component ends the test instead of passing
        // as a load error.
        const std::string member = c.breakIt(file);
        Engine::AssetDatabase db(SKIRMISH_ASSETS_DIR);
        // The added text takes the place of the file on disk at this path, while the rest of the
        // assets directory stays as shipped.
        db.AddFile(c.file, file.dump(2));
        try {
            // The top-level key tells the kind of file: "template" for templates, "scene" for
            // scenes, and anything else is loaded as a definition asset.
            if (file.contains("template"))
                db.LoadTemplate(c.file);
            else if (file.contains("scene"))
                (void)db.ReadScene(c.file);
            else
                db.LoadAsset(c.file);
            // Reached only when the load throws nothing. The failure is recorded without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::DataError& e) {
            // The whole text is compared, for example "defs/Progression.json:
            // fields.levels[0].sectionCount: 2000000000 is out of range (1 <= value <= 1000)".
            EXPECT_EQ(std::string(e.what()), std::string(c.file) + ": " + member + ": " + c.message);
        }
    }
}

}  // namespace
