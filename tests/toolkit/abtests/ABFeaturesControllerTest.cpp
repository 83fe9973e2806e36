// Features by cohort: a feature's default, then every modifier whose cohort is the player's (the
// last one wins); the per-feature cache and the path that skips it.
#include "toolkit/abtests/ABFeaturesController.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CohortTestSupport.h"
#include "support/TestWorld.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Vantu::Toolkit::ABTests {
namespace {

using Engine::Testing::TestWorld;
using Testing::MakeCohorts;
using Testing::StoredCohort;

/// Answers a cohort the test sets, counting the asks.
class SetCohortProvider : public IABCohortProvider {
public:
    std::string cohort;
    // Counts GetPlayerCohort calls only, which lets a test tell a computed answer from a cached
    // one.
    int asks = 0;

    std::string GetPlayerCohort() override {
        ++asks;
        return cohort;
    }
    std::vector<std::string> GetAvailableCohorts() override { return {"Control", cohort}; }
};

// Keeps the modifiers in the order given, which matters because a later match overrides an earlier
// one.
ABFeature Feature(std::string id, bool defaultOn, std::vector<ABCohortDef> modifiers) {
    ABFeature feature;
    feature.id = std::move(id);
    feature.defaultOn = defaultOn;
    feature.modifierCohort = std::move(modifiers);
    return feature;
}

class ABFeaturesControllerTest : public ::testing::Test {
protected:
    // Builds the features the tests share. Mixed shows the rule best: for A it goes from off to on
    // at the first modifier, skips B, then goes off at the third, while B and Control each meet a
    // single modifier and end on. Twice appears two times with opposite defaults to show which
    // entry a lookup takes.
    void SetUp() override {
        def.features = {
            Feature("OnlyB", false, {{"B", true}}),
            Feature("BOnThenOff", false, {{"B", true}, {"B", false}}),
            Feature("AllButA", true, {{"A", false}}),
            Feature("Mixed", false, {{"A", true}, {"B", true}, {"A", false}, {"Control", true}}),
            Feature("Plain", true, {}),
            Feature("NoCohort", false, {{"", true}}),
            Feature("Twice", true, {}),
            Feature("Twice", false, {}),
        };
        // The object's name is part of the error text that MissingSettingsFailTheAsk compares, so
        // the two must change together.
        Engine::SceneObject* object = world.Make("AB");
        provider = object->AddComponent<SetCohortProvider>();
        controller = object->AddComponent<ABFeaturesController>();
        controller->cohortProvider = provider;
        controller->def = &def;
    }

    TestWorld world;
    ABFeaturesDef def;
    // Both components belong to the scene object; the fixture only keeps pointers to them.
    SetCohortProvider* provider = nullptr;
    ABFeaturesController* controller = nullptr;
};

TEST_F(ABFeaturesControllerTest, TheDefaultThenEveryMatchingModifierInOrder) {
    struct Case {
        const char* feature;
        const char* cohort;
        bool active;
    };
    const Case cases[] = {
        {"OnlyB", "B", true},       {"OnlyB", "A", false},      {"OnlyB", "Control", false},
        {"OnlyB", "", false},       {"OnlyB", "b", false},  // names compare exactly
        {"BOnThenOff", "B", false}, {"BOnThenOff", "A", false}, {"AllButA", "A", false},
        {"AllButA", "B", true},     {"AllButA", "", true},      {"Mixed", "A", false},
        {"Mixed", "B", true},       {"Mixed", "Control", true}, {"Mixed", "C", false},
        {"Plain", "A", true},       {"NoCohort", "", true},     {"NoCohort", "A", false},
        {"Twice", "A", true},  // the first feature of that name
        {"Unknown", "A", false},    {"onlyb", "B", false},
    };
    // Every ask here bypasses the cache. OnlyB is asked for several cohorts in turn, and a cached
    // first answer of true for B would be returned for A and Control as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + " for '" + c.cohort + "'");
        provider->cohort = c.cohort;
        EXPECT_EQ(controller->CheckFeatureActiveInternal(c.feature), c.active);
        EXPECT_EQ(controller->IsFeatureActive(c.feature, false), c.active);
    }
}

TEST_F(ABFeaturesControllerTest, TheCohortIsAskedAnewForEveryModifier) {
    provider->cohort = "A";
    controller->IsFeatureActive("Mixed", false);
    // Mixed has four modifiers, so four asks: the walk neither stops at a match nor remembers the
    // cohort between modifiers.
    EXPECT_EQ(provider->asks, 4);
    controller->IsFeatureActive("Plain", false);
    controller->IsFeatureActive("Unknown", false);
    EXPECT_EQ(provider->asks, 4) << "no modifiers, no asks";
}

TEST_F(ABFeaturesControllerTest, TheFirstAnswerIsCachedUntilTheCacheIsCleared) {
    provider->cohort = "B";
    // An empty optional means no entry, which is distinct from a cached false.
    EXPECT_EQ(controller->GetCachedValue("OnlyB"), std::nullopt);
    EXPECT_TRUE(controller->IsFeatureActive("OnlyB"));
    EXPECT_EQ(controller->GetCachedValue("OnlyB"), std::optional<bool>(true));

    // A cohort change after the answer is not seen through the cache...
    provider->cohort = "A";
    // Taken after the first answer, so the comparison below covers just the repeated ask.
    const int asks = provider->asks;
    EXPECT_TRUE(controller->IsFeatureActive("OnlyB"));
    EXPECT_EQ(provider->asks, asks) << "answered from the cache";
    // ...only without it, or once it is cleared.
    EXPECT_FALSE(controller->IsFeatureActive("OnlyB", false));
    controller->ClearCache();
    EXPECT_EQ(controller->GetCachedValue("OnlyB"), std::nullopt);
    // Computed again with cohort A, for which the B modifier does not match, and this new false is
    // then stored.
    EXPECT_FALSE(controller->IsFeatureActive("OnlyB"));
    EXPECT_EQ(controller->GetCachedValue("OnlyB"), std::optional<bool>(false));

    // An unknown feature's false answer is cached too.
    EXPECT_FALSE(controller->IsFeatureActive("Unknown"));
    EXPECT_EQ(controller->GetCachedValue("Unknown"), std::optional<bool>(false));
}

TEST_F(ABFeaturesControllerTest, WithoutTheCacheItIsNeitherReadNorWritten) {
    provider->cohort = "B";
    EXPECT_TRUE(controller->IsFeatureActive("OnlyB", false));
    EXPECT_FALSE(controller->IsFeatureActive("Unknown", false));
    // The cache map itself, still empty after one known and one unknown feature were asked without
    // it.
    EXPECT_TRUE(controller->features.empty());

    // A value put in the cache by hand is what the cached path answers, and only that path.
    controller->CacheValue("OnlyB", false);
    controller->CacheValue("Unknown", true);
    EXPECT_TRUE(controller->IsFeatureActive("OnlyB", false));
    EXPECT_FALSE(controller->IsFeatureActive("Unknown", false));
    EXPECT_FALSE(controller->IsFeatureActive("OnlyB"));
    EXPECT_TRUE(controller->IsFeatureActive("Unknown"));
    // Still just the two entries put in by hand: the asks in between added none.
    EXPECT_EQ(controller->features.size(), 2u);
}

TEST_F(ABFeaturesControllerTest, TheFirstAskOfTheToolkitProviderDrawsTheCohortOnce) {
    std::set<std::string> seen;
    for (const int seed : {1, 2, 3, 4, 5, 6}) {
        auto* cohorts = world.Make("Cohorts")->AddComponent<ToolkitABCohortProvider>();
        // Held for the whole loop body, because the provider gets only a raw pointer to it.
        const auto halves = MakeCohorts(0.5f, {"B"});
        cohorts->cohortsDef = halves.get();
        cohorts->random = Random::SubtractiveRandom(seed);
        // A second generator with the same seed foretells the draw. Drawing from the provider's
        // own generator would advance it, and its later draw could then differ from the expected
        // one.
        Random::SubtractiveRandom same(seed);
        const std::string drawn = ToolkitABCohortProvider::DrawRandomCohort(same, *halves);
        SCOPED_TRACE(drawn);
        seen.insert(drawn);
        StoredCohort stored;
        // Attached before the first ask, so that the read and the write made by that ask are both
        // recorded. Being local to the loop body, the record starts empty for each seed.
        stored.SetUp(*cohorts);
        controller->cohortProvider = cohorts;
        EXPECT_EQ(controller->IsFeatureActive("OnlyB", false), drawn == "B");
        // True for either outcome: B matches the second modifier and Control the fourth.
        EXPECT_EQ(controller->IsFeatureActive("Mixed", false), true);
        EXPECT_EQ(controller->IsFeatureActive("NoCohort", false), false);
        // The three features cause 1 + 4 + 1 = 6 asks of the provider, yet there is one write and
        // one read: later asks reuse the cohort drawn by the first.
        EXPECT_EQ(stored.writes, std::vector<std::string>{drawn});
        EXPECT_EQ(stored.reads, 1);
    }
    // Guards the test itself: if all six seeds drew the same cohort, one side of the OnlyB check
    // would go untried.
    EXPECT_EQ(seen, (std::set<std::string>{"B", "Control"})) << "both outcomes tried";
}

TEST_F(ABFeaturesControllerTest, MissingSettingsFailTheAsk) {
    controller->cohortProvider = nullptr;
    EXPECT_TRUE(controller->IsFeatureActive("Plain")) << "no modifier: the provider is not needed";
    try {
        // Asked through the cache on purpose: the error leaves before an answer is stored, which
        // the check after the handler relies on.
        controller->IsFeatureActive("OnlyB");
        ADD_FAILURE() << "no error without a provider";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ABFeaturesController on 'AB': cohortProvider is not set");
    }
    EXPECT_EQ(controller->GetCachedValue("OnlyB"), std::nullopt) << "a failed ask caches nothing";
    controller->def = nullptr;
    // Twice has no modifiers, so the missing provider plays no part here and the error comes from
    // the missing def. The cache is bypassed, so no stored answer can stand in for it.
    EXPECT_THROW(controller->IsFeatureActive("Twice", false), std::runtime_error);
}

}  // namespace
}  // namespace Vantu::Toolkit::ABTests
