// The player's cohort: read from the host's storage, drawn and stored only when none is stored,
// kept for the run once known; the errors when the host did not set the provider up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CohortTestSupport.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Vantu::Toolkit::ABTests {
namespace {

using Engine::LogLevel;
using Engine::Testing::TestWorld;
using Random::SubtractiveRandom;
using Testing::MakeCohorts;
using Testing::StoredCohort;

// Takes a cohort provider through launches with different storage, seeds and setups, and checks
// its answers, its writes and its log. Launch makes a provider wired to the fixture's storage, and
// SeedDrawing finds a seed that makes its first draw fall in a wanted range. FirstDraw repeats
// that draw on a separate generator to tell what to expect. The storage belongs to the fixture and
// not to a provider, so it lasts from one launch to the next unless a test resets it.
constexpr const char* kNoReader =
    "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate";
constexpr const char* kNoWriter =
    "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate";

/// The first seed from 1 whose first number lies in [low, high).
int SeedDrawing(double low, double high) {
    // Ends only on a hit, so the range must be one that some seed reaches; with low equal to high
    // nothing would match. Each seed gets a new generator, which makes r the number a provider
    // with that seed draws first.
    for (int seed = 1;; ++seed) {
        const double r = SubtractiveRandom(seed).NextDouble();
        if (r >= low && r < high) return seed;
    }
}

class CohortProviderTest : public ::testing::Test {
protected:
    TestWorld world;
    std::unique_ptr<ABCohortsDef> def = MakeCohorts(0.2f, {"A", "B"});
    StoredCohort stored;

    /// A provider on a new object, as each launch of the game makes one.
    ToolkitABCohortProvider& Launch(int seed) {
        // The object's name matters: the error for a missing definition quotes 'Cohorts'.
        auto* provider = world.Make("Cohorts")->AddComponent<ToolkitABCohortProvider>();
        provider->cohortsDef = def.get();
        // The generator must be replaced before the first ask, or the draw would not be the one
        // the seed was picked for.
        provider->random = SubtractiveRandom(seed);
        stored.SetUp(*provider);
        return *provider;
    }
    /// What a generator seeded so draws first, without a log line.
    std::string FirstDraw(int seed) {
        // Keeps this helper's "Draw cohort result" line out of the world's log, which the tests
        // compare line by line.
        Engine::LogCapture quiet;
        SubtractiveRandom generator(seed);
        return ToolkitABCohortProvider::DrawRandomCohort(generator, *def);
    }
};

TEST_F(CohortProviderTest, AStoredCohortIsReturnedWithoutADrawOrAWrite) {
    stored.value = "B";
    // The draw would differ from the stored "B", so a provider that ignored the storage would give
    // itself away.
    ToolkitABCohortProvider& provider = Launch(SeedDrawing(0.0, 0.2));  // would draw Control
    EXPECT_EQ(provider.GetPlayerCohort(), "B");
    EXPECT_EQ(provider.GetPlayerCohort(), "B");
    EXPECT_EQ(stored.reads, 1) << "read once, then known";
    EXPECT_TRUE(stored.writes.empty());
    EXPECT_EQ(world.log().Texts(), std::vector<std::string>{"Saved cohort was : B"});
    // Compares the state of the generator with that of a new one of the same seed; one number
    // taken would set them apart.
    EXPECT_EQ(provider.random, SubtractiveRandom(SeedDrawing(0.0, 0.2))) << "no number taken";
}

TEST_F(CohortProviderTest, WithNothingStoredTheDrawnCohortIsStoredAndKept) {
    // The ranges start at 0.21 and 0.41 because 0.2f widened to double lies slightly above 0.2. A
    // number just past 0.2 could still belong to the cohort before.
    for (const auto& [low, high] : {std::pair{0.0, 0.2}, std::pair{0.21, 0.4}, std::pair{0.41, 0.6}}) {
        const int seed = SeedDrawing(low, high);
        const std::string expected = FirstDraw(seed);
        SCOPED_TRACE(expected);
        // Assigning to the same object empties the value and the counts but keeps its address,
        // which the reader and writer have captured.
        stored = {};  // a fresh install
        world.log().Clear();
        ToolkitABCohortProvider& provider = Launch(seed);
        EXPECT_EQ(provider.GetPlayerCohort(), expected);
        EXPECT_EQ(provider.GetPlayerCohort(), expected);
        EXPECT_EQ(stored.reads, 1);
        EXPECT_EQ(stored.writes, std::vector<std::string>{expected});
        // The order is part of the check: read, draw, then store. The first line ends in nothing
        // because the storage was empty.
        EXPECT_EQ(world.log().Texts(LogLevel::Info),
                  (std::vector<std::string>{"Saved cohort was : ", "Draw cohort result : " + expected,
                                            "New cohort " + expected + " set"}));
    }
    // The loop took its expected values from DrawRandomCohort itself. These lines pin them to
    // names, so a wrong draw can't agree with itself unnoticed.
    EXPECT_EQ(FirstDraw(SeedDrawing(0.0, 0.2)), "Control");
    EXPECT_EQ(FirstDraw(SeedDrawing(0.21, 0.4)), "A");
    EXPECT_EQ(FirstDraw(SeedDrawing(0.41, 0.6)), "B");
}

TEST_F(CohortProviderTest, NoCohortIsStoredAsEmptyKeptForTheRunAndDrawnAgainNextLaunch) {
    // 0.2 with [A, B] leaves 40 % in no cohort: a number above three fifths.
    ToolkitABCohortProvider& first = Launch(SeedDrawing(0.61, 1.0));
    // The empty string has two meanings: held in currentCohort it is a known answer, but read from
    // storage it means that a draw is due.
    EXPECT_EQ(first.GetPlayerCohort(), "");
    EXPECT_EQ(first.GetPlayerCohort(), "") << "known for the run: no second draw";
    EXPECT_EQ(stored.writes, std::vector<std::string>{""});
    EXPECT_EQ(world.log().Texts(LogLevel::Info),
              (std::vector<std::string>{"Saved cohort was : ", "Draw cohort result : ", "New cohort  set"}));

    // The next launch reads the empty string as nothing stored and draws again.
    world.log().Clear();
    ToolkitABCohortProvider& second = Launch(SeedDrawing(0.0, 0.2));
    EXPECT_EQ(second.GetPlayerCohort(), "Control");
    // The storage was not reset between the launches, so the counts run on: one read and one write
    // from each.
    EXPECT_EQ(stored.reads, 2);
    EXPECT_EQ(stored.writes, (std::vector<std::string>{"", "Control"}));
    EXPECT_EQ(world.log().Texts(LogLevel::Info),
              (std::vector<std::string>{"Saved cohort was : ", "Draw cohort result : Control",
                                        "New cohort Control set"}));
}

TEST_F(CohortProviderTest, WithoutAReaderTheAnswerIsEmptyAndNothingIsRemembered) {
    ToolkitABCohortProvider& provider = Launch(1);
    // Replaces both callbacks that Launch had set; an empty function stands for a missing reader.
    provider.Setup({}, stored.Writer());
    EXPECT_EQ(provider.GetPlayerCohort(), "");
    EXPECT_EQ(provider.GetPlayerCohort(), "");
    // One error per ask: the failure is not kept as an answer, so the second ask tries the reader
    // again.
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{kNoReader, kNoReader}));
    EXPECT_FALSE(provider.currentCohort.has_value());
    EXPECT_TRUE(stored.writes.empty());
    // Set up properly later, it reads the storage.
    stored.value = "A";
    stored.SetUp(provider);
    EXPECT_EQ(provider.GetPlayerCohort(), "A");
}

TEST_F(CohortProviderTest, WithoutAWriterADrawnCohortIsLostAndTheEmptyOneStays) {
    ToolkitABCohortProvider& provider = Launch(SeedDrawing(0.21, 0.4));  // would draw A
    provider.Setup(stored.Reader(), {});
    // The generator draws A, but without a writer neither the storage nor currentCohort takes it.
    // The empty string read just before remains the answer. It counts as known, so unlike a
    // missing reader this reports its error once and not on each ask.
    EXPECT_EQ(provider.GetPlayerCohort(), "");
    EXPECT_EQ(world.Errors(), std::vector<std::string>{kNoWriter});
    EXPECT_EQ(world.log().Texts(LogLevel::Info),
              (std::vector<std::string>{"Saved cohort was : ", "Draw cohort result : A"}));
    // Cleared so that the checks below see only what follows: nothing from the second ask, then
    // one error from SetCurrentCohort.
    world.log().Clear();
    EXPECT_EQ(provider.GetPlayerCohort(), "") << "the empty cohort is known now";
    EXPECT_TRUE(world.log().Entries().empty());

    // Setting a cohort without a writer changes nothing either.
    provider.SetCurrentCohort("B");
    EXPECT_EQ(world.Errors(), std::vector<std::string>{kNoWriter});
    EXPECT_EQ(provider.GetPlayerCohort(), "");
}

TEST_F(CohortProviderTest, SettingACohortStoresItAndSetupForgetsTheKnownOne) {
    stored.value = "A";
    ToolkitABCohortProvider& provider = Launch(1);
    EXPECT_EQ(provider.GetPlayerCohort(), "A");
    provider.SetCurrentCohort("B");
    EXPECT_EQ(provider.GetPlayerCohort(), "B");
    // Only "B" was written: the "A" that came from the storage is not written back.
    EXPECT_EQ(stored.writes, std::vector<std::string>{"B"});
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "New cohort B set"));

    StoredCohort other;
    other.value = "Control";
    other.SetUp(provider);
    // If Setup kept "B" as known, the new storage would never be read.
    EXPECT_FALSE(provider.currentCohort.has_value());
    EXPECT_EQ(provider.GetPlayerCohort(), "Control");
    EXPECT_EQ(other.reads, 1);
}

TEST_F(CohortProviderTest, TheInstanceListsItsDefinitionsCohorts) {
    ToolkitABCohortProvider& provider = Launch(1);
    EXPECT_THAT(provider.GetAvailableCohorts(), ::testing::ElementsAre("Control", "A", "B"));
    // The list is built from the definition on each call, so a change to it shows at once.
    // "Control" is not in the definition and still comes first.
    def->cohorts = {"X"};
    EXPECT_THAT(provider.GetAvailableCohorts(), ::testing::ElementsAre("Control", "X"));
}

TEST_F(CohortProviderTest, AMissingDefinitionFailsEveryAskThatNeedsIt) {
    stored.value = "B";
    ToolkitABCohortProvider& withStored = Launch(1);
    withStored.cohortsDef = nullptr;
    EXPECT_EQ(withStored.GetPlayerCohort(), "B") << "a stored cohort needs no definition";

    stored = {};
    ToolkitABCohortProvider& provider = Launch(1);
    provider.cohortsDef = nullptr;
    // Asks twice because the first failure must not leave the empty cohort behind as a known
    // answer; the second ask has to throw as well.
    for (int ask = 0; ask < 2; ++ask) {
        try {
            provider.GetPlayerCohort();
            ADD_FAILURE() << "no error on ask " << ask;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "ToolkitABCohortProvider on 'Cohorts': cohortsDef is not set");
        }
    }
    EXPECT_THROW(provider.GetAvailableCohorts(), std::runtime_error);
    EXPECT_TRUE(stored.writes.empty());
}

}  // namespace
}  // namespace Vantu::Toolkit::ABTests
