// Game definitions: level lookup, team lookup and how components reach the definitions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "game/round/CoreBehaviour.h"
#include "game/round/CoreDefProvider.h"

namespace {

using Engine::Testing::TestWorld;
using RoundTesting::Progression;

// Pins down two kinds of lookup: an index into the lists of a CoreDef, and a component's search up
// the scene tree for the CoreDef it should use. The level cases build a progression from a list of
// counts and name the entry that must cover the index. The component tests put an empty
// CoreBehaviour below or beside a CoreDefProvider and then change the provider, which shows which
// answers are kept and which are asked for again.
struct LevelCase {
    std::vector<int> counts;
    int64_t index;
    size_t expectedEntry;
};

class GetLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GetLevel, PicksTheEntryCoveringTheIndex) {
    Progression p;
    for (int count : GetParam().counts) p.AddLevel(count, 1);
    const LevelDef& found = p.def.GetLevel(GetParam().index);
    // Each entry has the same sectionCount, so only the address tells which one was found;
    // GetLevel must therefore return a reference into the list, not a copy.
    EXPECT_EQ(&found, &p.progression.levels[GetParam().expectedEntry]);
}

// With counts {3, 2} entry 0 covers indices 0 to 2 and entry 1 covers 3 and 4. An index past the
// end, such as 1000, stays on the last entry and -1 falls to the first. An entry with count 0
// covers nothing: in {1, 0, 4} index 1 passes over entry 1 and lands on entry 2.
INSTANTIATE_TEST_SUITE_P(Table, GetLevel,
                         ::testing::Values(LevelCase{{3, 2}, 0, 0}, LevelCase{{3, 2}, 2, 0},
                                           LevelCase{{3, 2}, 3, 1}, LevelCase{{3, 2}, 4, 1},
                                           LevelCase{{3, 2}, 1000, 1}, LevelCase{{0, 2}, 0, 1},
                                           LevelCase{{3, 2}, -1, 0}, LevelCase{{1, 0, 4}, 1, 2},
                                           LevelCase{{5}, 99, 0}));

TEST(Definitions, EmptyLevelsAndUnknownTeamsAreOutOfRange) {
    Progression p;
    // An index past the end falls back to the last entry, but an empty list has none to fall back
    // to.
    EXPECT_THROW(p.def.GetLevel(0), std::out_of_range);
    // Two teams make 0 and 1 the valid indices. Unlike levels, a team index outside the list is
    // not clamped at either end.
    p.def.teams.resize(2);
    EXPECT_NO_THROW(p.def.GetTeamDef(1));
    EXPECT_THROW(p.def.GetTeamDef(2), std::out_of_range);
    EXPECT_THROW(p.def.GetTeamDef(-1), std::out_of_range);
}

TEST(Definitions, DefaultsAreTheDesignedOnes) {
    CoreDef def;
    EXPECT_FLOAT_EQ(def.deadDelayChangeTarget, 2.0f);
    EXPECT_FLOAT_EQ(def.deadTimeScale, 2.0f);
    EXPECT_FLOAT_EQ(def.sectionEndingDuration, 0.5f);
    EXPECT_FLOAT_EQ(def.sectionTransitionDuration, 1.0f);
    EXPECT_FLOAT_EQ(def.maxReviveDuration, 5.0f);
    EXPECT_FLOAT_EQ(def.ais.repathDelay, 1.0f);
    EXPECT_FLOAT_EQ(def.ais.attackDist, 5.0f);
    EXPECT_FLOAT_EQ(def.ais.escapeDist, 20.0f);
    EXPECT_FLOAT_EQ(def.ais.tryHealHPPercent, 0.5f);
    EXPECT_FLOAT_EQ(def.ais.stopHealHPPercent, 0.75f);
    ProgressionDef progression;
    EXPECT_TRUE(progression.replaySameLevelsAfterGameOver);
    EXPECT_FALSE(progression.removePreviousSectionsForNextGame);
}

// Adds nothing of its own, so the tests exercise the lookup inherited from CoreBehaviour.
struct Reader : CoreBehaviour {};

TEST(CoreBehaviour, TakesTheNearestProvidersDefinitionsAndCachesThem) {
    TestWorld world;
    CoreDef outerDef, innerDef;
    auto* outer = world.Make("outer")->AddComponent<CoreDefProvider>();
    outer->coreDef = &outerDef;
    Engine::SceneObject* middle = world.Make("middle", &outer->GetSceneObject());
    middle->AddComponent<CoreDefProvider>()->coreDef = &innerDef;
    auto* reader = world.Make("reader", middle)->AddComponent<Reader>();
    // This reader sits on the same object as a provider, so the search has to begin at the
    // component's own object and not at its parent.
    auto* own = outer->GetSceneObject().AddComponent<Reader>();
    EXPECT_EQ(reader->GetCoreDef(), &innerDef);
    EXPECT_EQ(own->GetCoreDef(), &outerDef);
    middle->GetComponent<CoreDefProvider>()->coreDef = &outerDef;
    EXPECT_EQ(reader->GetCoreDef(), &innerDef);  // cached
}

TEST(CoreBehaviour, ProviderWithoutDefinitionsReturnsNothingAndIsAskedAgain) {
    TestWorld world;
    auto* provider = world.Make("provider")->AddComponent<CoreDefProvider>();
    auto* reader = world.Make("reader", &provider->GetSceneObject())->AddComponent<Reader>();
    EXPECT_EQ(reader->GetCoreDef(), nullptr);
    CoreDef def;
    // A null answer is not cached, so definitions set after the first lookup are still found by
    // the same reader.
    provider->coreDef = &def;
    EXPECT_EQ(reader->GetCoreDef(), &def);
}

TEST(CoreBehaviour, OutsideAnyProviderFailsWithTheFixedMessage) {
    TestWorld world;
    auto* reader = world.Make("Lonely")->AddComponent<Reader>();
    try {
        reader->GetCoreDef();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Object Lonely is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef "
            "reference");
    }
}

}  // namespace
