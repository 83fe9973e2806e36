// Inputs the asset reader fuzzer once crashed on: each must now load or fail with a DataError.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataTypes.h"
#include "platform/data/AssetDatabase.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

TEST(FuzzCases, EveryKeptInputEndsInAResultOrADataError) {
    RegisterDataTestTypes();
    // A missing folder makes the directory iterator throw, which fails the test.
    const std::filesystem::path dir =
        std::filesystem::path(SKIRMISH_TEST_DATA_DIR) / "platform/data/fuzz_cases";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Markdown notes may sit beside the inputs and are not replayed.
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        // Binary mode keeps the bytes exactly as they were saved.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        TestWorld world;
        // The root does not exist, so the texts added below are what references can resolve to.
        // Inputs may name sink.json or shell.json.
        AssetDatabase db("/nonexistent-skirmish-fuzz");
        db.AddFile("input.json", text.str());
        db.AddFile("sink.json", R"({"type": "TestKitchenSink", "fields": {"number": 2}})");
        db.AddFile("shell.json",
                   R"({"template": {"name": "Shell", "components": [{"type": "TestHolder"}]}})");
        SCOPED_TRACE(entry.path().filename().string());
        // Swallows DataError, the permitted failure. Another exception type passes through and
        // trips EXPECT_NO_THROW.
        auto loads = [&](auto&& load) {
            try {
                load();
            } catch (const DataError&) {
            }
        };
        EXPECT_NO_THROW(loads([&] { db.LoadAsset("input.json"); }));
        EXPECT_NO_THROW(loads([&] { db.LoadTemplate("input.json"); }));
        // A scene that loads is also stepped once, so its objects get to run. If loading throws,
        // the step is skipped.
        EXPECT_NO_THROW(loads([&] {
            db.LoadScene("input.json", world.runtime());
            world.Step(0.02);
        }));
        ++replayed;
    }
    std::cout << "replayed " << replayed << " kept fuzz inputs\n";
}

}  // namespace
}  // namespace Engine::Testing
