// A round that cannot be fought is refused at its warm-up: the error names the data at fault,
// nothing is spawned, and starting the refused round fails with the same cause instead of
// opening a fight that never ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "TeamsFixture.h"

namespace {

using RoundTesting::TeamsScene;

struct RefusedCase {
    const char* name;
    /// Lays out the scene's one level and section.
    std::function<void(TeamsScene&)> layOut;
    std::string error;
};

const RefusedCase kRefused[] = {
    {"no opponent", [](TeamsScene& s) { s.AddSection("Alone", 1, 2); },
     "section 'Alone': Section.maxTeamCount 1: a round needs two teams or more, the player's and an "
     "opponent"},
    {"no team", [](TeamsScene& s) { s.AddSection("Empty", 0, 2); },
     "section 'Empty': Section.maxTeamCount 0: a round needs two teams or more, the player's and an "
     "opponent"},
    {"no fighter", [](TeamsScene& s) { s.AddSection("Hollow", 2, 0); },
     "section 'Hollow': Section.maxTeamSize 0: no fighter per team"},
    {"a team without a look", [](TeamsScene& s) { s.AddSection("Crowd", 4, 1); },
     "section 'Crowd': Section.maxTeamCount 4 but CoreDef CoreDef.teams has 3 entries: no TeamDef for team "
     "3"},
    {"a level of no section",
     [](TeamsScene& s) {
         s.AddSection("Unused", 2, 1);
         s.progression.levels.front().sectionCount = 0;
     },
     "ProgressionDef: ProgressionDef.levels[0].sectionCount 0 gives an empty level at level index 0 (no "
     "initial, final or forced section either)"},
};

TEST(RoundSetup, ARoundThatCannotBeFoughtIsRefusedAndCannotStart) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        TeamsScene s{3};
        c.layOut(s);
        s.MakeController();
        try {
            s.core->Warmup(0);
            ADD_FAILURE() << "the warm-up went through";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.error);
        }
        EXPECT_EQ(s.core->SetupError(), c.error);
        EXPECT_TRUE(s.core->AllCharacters().empty());
        EXPECT_EQ(s.core->CurrentPlayer(), nullptr);

        int started = 0;
        s.core->onGameStarted.AddListener([&] { ++started; });
        try {
            s.core->Go();
            ADD_FAILURE() << "the refused round started";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.error);
        }
        EXPECT_EQ(started, 0);
        EXPECT_NE(s.core->GameStateMachine().CurrentState(), &s.core->GS_STARTED);
    }
}

TEST(RoundSetup, AWarmupThatWorksClearsTheErrorOfTheOneBefore) {
    TeamsScene s{3};
    Section* section = s.AddSection("Duel", 2, 1);
    section->maxTeamCount = 1;
    s.MakeController();
    EXPECT_THROW(s.core->Warmup(0), std::exception);
    ASSERT_FALSE(s.core->SetupError().empty());

    section->maxTeamCount = 2;
    s.core->Warmup(0);
    EXPECT_EQ(s.core->SetupError(), "");
    EXPECT_EQ(s.core->AllCharacters().size(), 2u);
    s.core->Go();
    EXPECT_EQ(s.core->GameStateMachine().CurrentState(), &s.core->GS_STARTED);
}

TEST(RoundSetup, EmptyCharacterTemplatesNameTheFieldWhenTheWarmupNeedsAPlayer) {
    TeamsScene s{3};
    s.AddSection("Duel", 2, 1);
    s.def.charactersCommon.charactersTemplates.clear();
    s.MakeController();  // the creation hook fails on the list and is logged
    const std::string cause =
        "CoreDef: CoreDef.charactersCommon.charactersTemplates is empty: no character can be made";
    try {
        s.core->Warmup(0);
        ADD_FAILURE() << "the warm-up went through";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), cause);  // not the bare "reference has not been set" of the missing player
    }
    EXPECT_EQ(s.core->SetupError(), cause);
}

}  // namespace
