// libFuzzer target: any bytes given to the asset reader as a definition asset, a template or a
// scene must end in a loaded result or a DataError, never in a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DataTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/scene/Runtime.h"
#include "platform/startup/PlatformStartup.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered =
        (StartPlatform(), Testing::RegisterDataTestTypes(), Log::SetSink({}), true);
    (void)registered;
    Runtime runtime;
    AssetDatabase db("/nonexistent-skirmish-fuzz");
    db.AddFile("input.json", std::string(reinterpret_cast<const char*>(data), size));
    // Files the input may name, so references between files get exercised too.
    db.AddFile("sink.json", R"({"type": "TestKitchenSink", "fields": {"number": 2}})");
    db.AddFile("shell.json", R"({"template": {"name": "Shell", "components": [{"type": "TestHolder"}]}})");
    try {
        db.LoadAsset("input.json");
    } catch (const DataError&) {
    }
    try {
        db.LoadTemplate("input.json");
    } catch (const DataError&) {
    }
    try {
        db.LoadScene("input.json", runtime);
        runtime.Frame(0.02);
    } catch (const DataError&) {
    }
    return 0;
}
