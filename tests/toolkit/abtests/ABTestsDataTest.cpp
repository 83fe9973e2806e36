// The AB and rating settings as editor data: the definitions and the components read from JSON
// under their registered names, with the defaults of members left out.
#include <gtest/gtest.h>

#include <string>

#include "platform/android/DeviceKind.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/rating/RatingConf.h"
#include "toolkit/rating/RatingManager.h"

namespace Vantu::Toolkit {
namespace {

using ABTests::ABCohortsDef;
using ABTests::ABFeaturesController;
using ABTests::ABFeaturesDef;
using ABTests::ToolkitABCohortProvider;
using Engine::AssetDatabase;
using Engine::Testing::TestWorld;

// Writes the AB and rating settings as JSON text, loads them through the asset database and checks
// the objects that come out. The definition test and the scene test share three documents
// registered by AddDefinitions, while the chance test splices its own. Each test calls
// EnsureToolkitTypes before loading, because the JSON names its types by string. The scene test
// follows the data furthest: from JSON to wired components, then to a feature answer and a rating
// request.
void AddDefinitions(AssetDatabase& assets) {
    assets.AddFile("defs/Cohorts.json", R"({"type": "ABCohortsDef", "fields":
        {"cohortPercentageChance": 0.2, "cohorts": ["A", "B"]}})");
    // "OnlyB" leaves out defaultOn and onModifier, while "AllButA" gives both, each the opposite
    // of its default. Between them the two entries show the defaults and the explicit values.
    assets.AddFile("defs/Features.json", R"({"type": "ABFeaturesDef", "fields": {"features": [
        {"id": "OnlyB", "modifierCohort": [{"cohort": "B"}]},
        {"id": "AllButA", "defaultOn": true, "modifierCohort": [{"cohort": "A", "onModifier": false}]}]}})");
    assets.AddFile("defs/Rating.json", R"({"type": "RatingConf", "fields": {"platformsConf": [
        {"platform": 1, "ratingUrl": "https://android.example/rate"},
        {"platform": 2, "ratingUrl": "https://ios.example/rate"}]}})");
}

TEST(ABTestsData, DefinitionsReadTheirFieldsAndDefaults) {
    EnsureToolkitTypes();
    AssetDatabase assets("/nonexistent");
    AddDefinitions(assets);
    const auto& cohorts = assets.Load<ABCohortsDef>("defs/Cohorts.json");
    EXPECT_FLOAT_EQ(cohorts.cohortPercentageChance, 0.2f);
    EXPECT_EQ(cohorts.cohorts, (std::vector<std::string>{"A", "B"}));

    const auto& features = assets.Load<ABFeaturesDef>("defs/Features.json");
    // The size checks are ASSERTs because the lines after them index into the vectors.
    ASSERT_EQ(features.features.size(), 2u);
    EXPECT_EQ(features.features[0].id, "OnlyB");
    EXPECT_FALSE(features.features[0].defaultOn);
    ASSERT_EQ(features.features[0].modifierCohort.size(), 1u);
    EXPECT_EQ(features.features[0].modifierCohort[0].cohort, "B");
    EXPECT_TRUE(features.features[0].modifierCohort[0].onModifier) << "on unless said";
    EXPECT_TRUE(features.features[1].defaultOn);
    EXPECT_FALSE(features.features[1].modifierCohort[0].onModifier);

    const auto& rating = assets.Load<RatingConf>("defs/Rating.json");
    ASSERT_EQ(rating.platformsConf.size(), 2u);
    // The JSON holds plain numbers here: 1 must read as Android and 2 as Ios.
    EXPECT_EQ(rating.platformsConf[0].platform, Engine::DeviceKind::Android);
    EXPECT_EQ(rating.platformsConf[1].platform, Engine::DeviceKind::Ios);
    EXPECT_EQ(rating.platformsConf[1].ratingUrl, "https://ios.example/rate");
}

TEST(ABTestsData, AChanceOutsideZeroToOneIsRefused) {
    EnsureToolkitTypes();
    for (const char* chance : {"-0.1", "1.5"}) {
        SCOPED_TRACE(chance);
        // Both rounds use the same path, so each gets its own database and cannot meet the
        // definition of the round before.
        AssetDatabase assets("/nonexistent");
        // The chance goes in without quotes, so it reads as a JSON number and is refused for its
        // range, not for its type.
        assets.AddFile("defs/Cohorts.json", std::string(R"({"type": "ABCohortsDef", "fields":
            {"cohortPercentageChance": )") + chance +
                                                "}}");
        EXPECT_THROW(assets.Load<ABCohortsDef>("defs/Cohorts.json"), Engine::DataError);
    }
}

TEST(ABTestsData, ASceneWiresTheControllerToItsProviderAndTheManagerToItsConf) {
    EnsureToolkitTypes();
    TestWorld world;
    AssetDatabase assets("/nonexistent");
    AddDefinitions(assets);
    assets.AddFile("scenes/AB.json", R"({"scene": [{"name": "Services", "components": [
        {"type": "ToolkitABCohortProvider", "id": "cohorts", "fields": {"cohortsDef": "defs/Cohorts.json"}},
        {"type": "ABFeaturesController",
         "fields": {"cohortProvider": {"ref": "cohorts"}, "def": "defs/Features.json"}},
        {"type": "RatingManager", "fields": {"conf": "defs/Rating.json"}}]}]})");
    assets.LoadScene("scenes/AB.json", world.runtime());

    // Taken from the static Instance, so this also shows that loading the scene made the
    // controller known there.
    ABFeaturesController* controller = ABFeaturesController::Instance().Get();
    ASSERT_NE(controller, nullptr);
    auto* provider = dynamic_cast<ToolkitABCohortProvider*>(controller->cohortProvider.Get());
    ASSERT_NE(provider, nullptr);
    // Compares addresses, not contents: a second Load of the same path must give the very object
    // the scene's provider points to.
    EXPECT_EQ(provider->cohortsDef.Get(), &assets.Load<ABCohortsDef>("defs/Cohorts.json"));
    std::string stored = "B";
    // A stored "B" settles the cohort without a draw, so the feature answers below don't depend on
    // a random number.
    provider->Setup([&] { return stored; }, [&](const std::string& c) { stored = c; });
    // "OnlyB" is off by default and its entry for B turns it on. "AllButA" is on by default and
    // its only entry is for A, so it stays on.
    EXPECT_TRUE(controller->IsFeatureActive("OnlyB"));
    EXPECT_TRUE(controller->IsFeatureActive("AllButA"));

    // The device kind has to be set before OpenRating, which then has an entry for platform 2 in
    // the conf to use.
    const Engine::ScopedDeviceKind device(Engine::DeviceKind::Ios);
    ASSERT_TRUE(RatingManager::Instance());
    EXPECT_TRUE(RatingManager::Instance()->OpenRating());
}

}  // namespace
}  // namespace Vantu::Toolkit
