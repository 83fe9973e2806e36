// The asset checker on load faults: each is reported once, by the file at fault, with the member
// and cause the loader gave, whatever text the file names and causes hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/app/ThrowAwayFolder.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

struct LoadFaultCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    /// Every line about these files, in order ("<assets>" for the folder).
    std::vector<std::string> lines;
};

/// The checker's lines about one of files, with the folder written as <assets>.
std::vector<std::string> LinesAbout(const LoadFaultCase& c) {
    const ThrowAwayFolder folder("loadfaults");
    const fs::path& root = folder.Path();
    for (const auto& [path, text] : c.files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    const std::string out = Engine::Testing::RunProgram("check --assets '" + root.string() + "'").out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        for (size_t at; (at = line.find(root.string())) != std::string::npos;)
            line.replace(at, root.string().size(), "<assets>");
        for (const auto& file : c.files) {
            if (line.rfind("error: " + file.first + ": ", 0) == 0 ||
                line.rfind("warning: " + file.first + ": ", 0) == 0) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

TEST(CheckLoadFaults, EachFaultIsReportedOnceByTheFileAtFault) {
    const std::string core = R"({"type": "CoreDef", "fields": {"progression": )";
    const std::vector<LoadFaultCase> cases = {
        {"a reference to a broken file",
         {{"defs/Core.json", core + R"("defs/Levels.json"}})"},
          {"defs/Levels.json", R"({"type": "ProgressionDef", "fields": {"levels": "x"}})"}},
         {"error: defs/Levels.json: fields.levels: expected an array, found a string"}},
        {"a reference to a missing file",
         {{"defs/Core.json", core + R"("defs/Gone.json"}})"}},
         {"error: defs/Core.json: fields.progression: asset reference failed: defs/Gone.json: missing file "
          "(looked in <assets>)"}},
        // The fault is the referenced file's own, reported there alone, though its name holds ": ".
        {"a broken file whose name holds ': '",
         {{"defs/Core.json", core + R"("defs/Levels: old.json"}})"},
          {"defs/Levels: old.json", R"({"type": "ProgressionDef", "fields": {"levels": "x"}})"}},
         {"error: defs/Levels: old.json: fields.levels: expected an array, found a string"}},
        // The cause quotes text that reads like a failed reference to the file itself.
        {"a cause quoting a reference failure",
         {{"defs/Levels.json",
           R"({"type": "ProgressionDef", "fields": {"asset reference failed: defs/Levels.json: oops": 1}})"}},
         {"error: defs/Levels.json: fields: unknown member 'asset reference failed: defs/Levels.json: "
          "oops'"}},
    };
    for (const LoadFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesAbout(c), c.lines);
    }
}

}  // namespace
