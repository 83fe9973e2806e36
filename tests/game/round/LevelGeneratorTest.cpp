// Level assembly: fixed and drawn sections, difficulty pools, exact counts of numbers drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "RoundFixture.h"
#include "game/round/LevelGenerator.h"

namespace {

using Engine::LogLevel;
using Engine::Testing::TestWorld;
using RoundTesting::Names;
using RoundTesting::Progression;
using ::testing::ElementsAre;
using Random = LevelGenerator::Random;

/// True when random has taken exactly draws numbers since it was seeded with seed.
::testing::AssertionResult TookExactly(const Random& random, int seed, int draws) {
    // The count is checked by replay: a second generator with the same seed takes the stated
    // draws, and the two must then be in the same state.
    Random reference(seed);
    for (int i = 0; i < draws; ++i) reference.Next();
    if (reference == random) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the generator did not take exactly " << draws << " numbers";
}

// Gives each test an empty progression and a world whose log can be read. Tests add sections and
// levels first and then call GenerateLevel with their own seeded generator, so both the names and
// the numbers taken can be checked.
class LevelGeneratorTest : public ::testing::Test {
protected:
    TestWorld world;  // for the log
    Progression p;
};

TEST_F(LevelGeneratorTest, FixedEndsFramesDrawsAndOddPositionsUseTheAlternatePool) {
    // Passing false keeps the section out of the pool, so Intro and Boss can appear only as the
    // fixed ends.
    p.progression.initialSection = p.AddSection("Intro", 9, false);
    p.progression.finalSection = p.AddSection("Boss", 9, false);
    p.AddSection("Easy", 1);
    p.AddSection("Hard", 2);
    p.AddLevel(1, 5, {1}, {2});
    Random random(7);
    const auto level = LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr);
    // Positions 1 and 3 draw from the alternate pool (difficulty 2), position 2 from the main one;
    // the single Hard section is used up at 1 and refilled for 3.
    EXPECT_THAT(Names(level), ElementsAre("Intro", "Hard", "Easy", "Hard", "Boss"));
    // The sectionCount of 5 includes both fixed ends, which leaves three positions to draw.
    EXPECT_TRUE(TookExactly(random, 7, 3));  // one difficulty each, never more than one candidate
    EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("No more section with diff 2"));
}

TEST_F(LevelGeneratorTest, WithoutFixedSectionsOnlyPositionOneUsesTheAlternatePool) {
    p.AddSection("Easy", 1);
    p.AddSection("Hard", 2);
    // With no fixed ends the three positions are 0, 1 and 2. Position 1 draws difficulty 2, the
    // others difficulty 1, so Easy has to be refilled before position 2.
    p.AddLevel(1, 3, {1}, {2});
    Random random(11);
    const auto level = LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr);
    EXPECT_THAT(Names(level), ElementsAre("Easy", "Hard", "Easy"));
}

TEST_F(LevelGeneratorTest, ForcedSectionsAndForcedLevelsTakeNoNumber) {
    p.progression.initialSection = p.AddSection("Intro", 0, false);
    Section* a = p.AddSection("A", 1);
    Section* b = p.AddSection("B", 1);
    // The count of 4 and the difficulty pool have no effect once sections are forced: the result
    // is the initial section plus the two forced ones. The returned reference points into the
    // levels vector, so it must not be used after another AddLevel.
    LevelDef& level = p.AddLevel(1, 4, {1});
    // B comes before A, the reverse of the pool, to show that the forced order is kept.
    level.forcedSections = {Engine::Ref<Section>(b), Engine::Ref<Section>(a)};
    Random random(3);
    EXPECT_THAT(Names(LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr)),
                ElementsAre("Intro", "B", "A"));
    EXPECT_TRUE(TookExactly(random, 3, 0));

    // A debug forced level skips the level lookup too: an empty levels list is never read.
    p.progression.levels.clear();
    const LevelGenerator::SectionList forced = {Engine::Ref<Section>(a)};
    EXPECT_THAT(Names(LevelGenerator::GenerateLevel(p.def, 5, random, &forced, nullptr)),
                ElementsAre("Intro", "A"));
    EXPECT_TRUE(TookExactly(random, 3, 0));
    // The same call without the forced list does read the empty levels, and throws.
    EXPECT_THROW(LevelGenerator::GenerateLevel(p.def, 5, random, nullptr, nullptr), std::out_of_range);
}

TEST_F(LevelGeneratorTest, ASectionIsNotRepeatedUntilItsDifficultyIsUsedUp) {
    p.AddSection("A", 1);
    p.AddSection("B", 1);
    p.AddLevel(1, 3, {1});
    for (int seed = 0; seed < 20; ++seed) {
        // The world is shared by all the seeds, so without this the exact match on the log would
        // also see the messages of earlier rounds.
        world.log().Clear();
        Random random(seed);
        const auto names = Names(LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr));
        ASSERT_EQ(names.size(), 3u);
        // Only the first two must differ. The third is drawn after the refill, when both sections
        // fit again, and may repeat either one.
        EXPECT_NE(names[0], names[1]) << "seed " << seed;
        EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("No more section with diff 1"));
        // Per draw: one number for the difficulty, one for the pick while two fit, none when one fits.
        EXPECT_TRUE(TookExactly(random, seed, 2 + 1 + 2)) << "seed " << seed;
    }
}

TEST_F(LevelGeneratorTest, AMissingDifficultyWarnsAndPicksFromEverySection) {
    p.AddSection("A", 1);
    p.AddSection("B", 2);
    p.AddLevel(1, 1, {5});
    std::map<std::string, int> seen;
    for (int seed = 0; seed < 40; ++seed) {
        Random random(seed);
        // Index 3 lies past the only entry, which still serves it; the warning quotes the
        // requested index 3, not the entry's position 0.
        seen[Names(LevelGenerator::GenerateLevel(p.def, 3, random, nullptr, nullptr))[0]]++;
    }
    // Both sections must turn up over the 40 seeds, so the fallback is a real draw over the whole
    // pool.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Warning,
        "No section with difficulty 5 found, referenced in level 3. Will use random other difficulty"));
}

TEST_F(LevelGeneratorTest, AvoidedSectionsAreRefilledWhenTheirDifficultyRunsOut) {
    Section* a = p.AddSection("A", 1);
    p.AddSection("B", 2);
    p.AddLevel(1, 1, {1});
    // A is the only section of difficulty 1, so avoiding it leaves no candidate. The refill then
    // brings A back; the generator does not turn to B, whose difficulty was not asked for.
    const LevelGenerator::SectionList avoid = {Engine::Ref<Section>(a)};
    Random random(5);
    EXPECT_THAT(Names(LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, &avoid)), ElementsAre("A"));
    EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("No more section with diff 1"));
}

TEST_F(LevelGeneratorTest, AnEmptyDifficultyPoolDrawsZeroAndStillTakesOneNumber) {
    p.AddSection("Zero", 0);
    p.AddSection("One", 1);
    p.AddLevel(1, 1);
    Random random(8);
    EXPECT_THAT(Names(LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr)),
                ElementsAre("Zero"));
    // Zero is the only section of difficulty 0 and needs no pick, so the one number taken belongs
    // to the difficulty draw.
    EXPECT_TRUE(TookExactly(random, 8, 1));
}

TEST_F(LevelGeneratorTest, NoSectionsAtAllIsAConfigurationError) {
    p.AddLevel(1, 2, {1});
    Random random(1);
    // The level entry exists and covers index 0, so the exception comes from the lack of sections
    // and not from the level lookup.
    EXPECT_THROW(LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr), std::out_of_range);
}

// The draws follow the generator's documented outputs step by step: difficulty
// r = floor(NextDouble * (total + 1)) then the first entry whose running weight reaches r;
// pick = Next() mod candidates (none for a single candidate).
TEST_F(LevelGeneratorTest, SameSeedSameLevelAsAStepByStepComputation) {
    // The difficulties run 0, 1, 2, 0, 1, 2, which gives two sections of each. Six draws can
    // therefore use up a difficulty and force a refill.
    for (int i = 0; i < 6; ++i) p.AddSection("S" + std::to_string(i), i % 3);
    LevelDef& level = p.AddLevel(1, 6);
    level.randomDiffPool = {{0, 2}, {1, 1}, {2, 3}};
    for (int seed : {0, 1, 42, -7, 2147483647}) {
        Random random(seed);
        const auto generated = Names(LevelGenerator::GenerateLevel(p.def, 0, random, nullptr, nullptr));

        Random ref(seed);
        std::vector<std::string> pool;
        for (const auto& s : p.progression.sections) pool.push_back(s->GetObjectName());
        // Reads the difficulty back from the digit in the name: "S4" gives 4 % 3 = 1.
        auto difficultyOf = [&](const std::string& name) { return (name[1] - '0') % 3; };
        std::vector<std::string> expected;
        for (int index = 0; index < 6; ++index) {
            // The weights add up to 6, so the factor is 7 and r runs from 0 to 6. The running sums
            // are 2, 3 and 6: r of 0 to 2 gives difficulty 0, 3 gives 1, and 4 to 6 gives 2.
            const int r = static_cast<int>(ref.NextDouble() * 7.0);
            int diff = 0, sum = 0;
            for (auto [d, w] : std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {2, 3}}) {
                sum += w;
                if (sum >= r) {
                    diff = d;
                    break;
                }
            }
            std::vector<std::string> candidates;
            for (const auto& name : pool)
                if (difficultyOf(name) == diff) candidates.push_back(name);
            if (candidates.empty()) {
                for (const auto& s : p.progression.sections)
                    if (difficultyOf(s->GetObjectName()) == diff) candidates.push_back(s->GetObjectName());
                // Refilled sections go to the end of the pool. Their order matters, because later
                // picks index the candidates in pool order.
                pool.insert(pool.end(), candidates.begin(), candidates.end());
            }
            // A single candidate must not call Next, or the reference would run one number ahead
            // of the generator under test.
            const std::string pick = candidates.size() == 1
                                         ? candidates[0]
                                         : candidates[static_cast<size_t>(ref.Next()) % candidates.size()];
            pool.erase(std::find(pool.begin(), pool.end(), pick));
            expected.push_back(pick);
        }
        EXPECT_EQ(generated, expected) << "seed " << seed;
        // Equal names could hide an extra or missing draw; equal generator states rule that out.
        EXPECT_TRUE(ref == random) << "seed " << seed;
    }
}

}  // namespace
