// The log switch of the haptics front, set by the scene that carries the component: the
// vibrations still play, only their log lines go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "VibrationFixture.h"
#include "platform/data/AssetDatabase.h"
#include "toolkit/ToolkitTypes.h"

namespace Vantu::Toolkit {
namespace {

using Engine::LogLevel;
using Type = VibrationManager::VibrationType;

class VibrationLogSwitch : public Testing::VibrationFixture {};

// Every row starts from ResetAll, loads a scene of one object and reads the switch straight after
// the load, before any frame is stepped. The reset leaves LogEnabled true, so the last two rows
// show it left alone: once because the data gives no value, once because the object is inactive
// and its false is not applied.
TEST_F(VibrationLogSwitch, TheScenesDataSetsItWhenTheComponentWakes) {
    EnsureToolkitTypes();
    struct Case {
        const char* name;
        const char* fields;
        bool active;
        bool logEnabled;
    };
    const Case cases[] = {
        {"off in the data", R"({"LogEnabled": false})", true, false},
        {"on in the data", R"({"LogEnabled": true})", true, true},
        {"not in the data", "{}", true, true},
        {"off, on an inactive object", R"({"LogEnabled": false})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Engine::AssetDatabase assets("/nonexistent");
        assets.AddFile("scenes/S.json", std::string(R"({"scene": [{"name": "Vibrations", "active": )") +
                                            (c.active ? "true" : "false") +
                                            R"(, "components": [{"type": "VibrationManager", "fields": )" +
                                            c.fields + "}]}]}");
        assets.LoadScene("scenes/S.json", world.runtime());
        EXPECT_EQ(VibrationManager::LogEnabled, c.logEnabled);
        world.Step(0.5);
        // Drops whatever the load and the step logged, so that the count below covers the two
        // requests alone.
        world.log().Clear();
        VibrationManager::Vibrate(Type::SMALL);
        VibrationManager::Vibrate(Type::SMALL);  // dropped by the delay rule
        EXPECT_EQ(phone().RecentVibrations().size(), 1u) << "the vibration plays either way";
        // With the switch on, the request that plays and the one that is dropped write one Info
        // line each; off, neither does.
        EXPECT_EQ(world.log().Count(LogLevel::Info), c.logEnabled ? 2u : 0u);
    }
}

}  // namespace
}  // namespace Vantu::Toolkit
