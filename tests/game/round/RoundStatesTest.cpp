// The round seen state by state: who hears touch input, what the end of a round logs, and deaths
// after the round was decided, which decide nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CoreControllerProbe.h"
#include "TeamsFixture.h"
#include "platform/core/Log.h"

namespace {

using RoundTesting::TeamsScene;

/// Two teams of teamSize on a level of two sections, so that the section chain has somewhere to go.
struct TwoSectionRound {
    TeamsScene s{2};
    int won = 0, lost = 0;

    explicit TwoSectionRound(int teamSize = 1) {
        s.AddSection("A", 2, teamSize);
        s.AddSection("B", 2, teamSize);
        s.progression.levels.front().sectionCount = 2;
        s.MakeController();
        s.core->onGameWon.AddListener([this] { ++won; });
        s.core->onGameOver.AddListener([this] { ++lost; });
    }
    Character* C(size_t i) const { return s.At(i); }
    void Kill(size_t victim, size_t killer) const { TeamsScene::Kill(*C(victim), *C(killer)); }
    /// How many info entries have exactly this text.
    size_t Logged(const std::string& text) {
        const std::vector<std::string> texts = s.world.log().Texts(Engine::LogLevel::Info);
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

// Touch input, state by state ------------------------------------------------------------------

struct InputCase {
    const char* name;
    std::function<void(TwoSectionRound&)> reach;
    GameStateType* (*state)(CoreController&);  // nullptr: no state yet
    bool toPlayer;
};
void PrintTo(const InputCase& k, std::ostream* os) { *os << k.name; }

GameStateType* Warmup(CoreController& c) { return &c.GS_WARMUP; }
GameStateType* Started(CoreController& c) { return &c.GS_STARTED; }
GameStateType* SectionEnding(CoreController& c) { return &c.GS_SECTION_ENDING; }
GameStateType* SectionTransition(CoreController& c) { return &c.GS_SECTION_TRANSTION; }
GameStateType* Won(CoreController& c) { return &c.GS_WON; }
GameStateType* GameOver(CoreController& c) { return &c.GS_GAME_OVER; }

class InputListener : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputListener, IsThePlayerWhileTheFightRunsAndNobodyOtherwise) {
    const InputCase& k = GetParam();
    TwoSectionRound r;
    k.reach(r);
    CoreController& core = *r.s.core;
    ASSERT_EQ(core.GameStateMachine().CurrentState(), k.state ? k.state(core) : nullptr);

    IInputsListener* expected = nullptr;
    if (k.toPlayer) {
        ASSERT_NE(core.CurrentPlayer(), nullptr);
        expected = core.CurrentPlayer();
    }
    EXPECT_EQ(core.GetCurrentInputsListener(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, InputListener,
    ::testing::Values(InputCase{"before_the_first_warmup", [](TwoSectionRound&) {}, nullptr, false},
                      InputCase{"warmup", [](TwoSectionRound& r) { r.s.core->Warmup(0); }, Warmup, false},
                      InputCase{"started", [](TwoSectionRound& r) { r.s.StartRound(); }, Started, true},
                      InputCase{"started_with_another_character",
                                [](TwoSectionRound& r) {
                                    r.s.AddTemplate("Other", 150);
                                    r.s.core->Warmup(0);
                                    r.s.core->ChangePlayerCharacter(+1);
                                    r.s.world.Step();
                                    r.s.core->Go();
                                },
                                Started, true},
                      InputCase{"section_ending",
                                [](TwoSectionRound& r) {
                                    r.s.StartRound();
                                    CoreControllerProbe::EndSection(*r.s.core);
                                },
                                SectionEnding, false},
                      InputCase{
                          "section_transition",
                          [](TwoSectionRound& r) {
                              r.s.StartRound();
                              CoreControllerProbe::EndSection(*r.s.core);
                              r.s.Run(0.6);  // past the 0.5 s of the ending, within the 1 s of the transition
                          },
                          SectionTransition, false},
                      InputCase{"started_again_after_the_transition",
                                [](TwoSectionRound& r) {
                                    r.s.StartRound();
                                    CoreControllerProbe::EndSection(*r.s.core);
                                    r.s.Run(1.7);
                                },
                                Started, true},
                      InputCase{"won",
                                [](TwoSectionRound& r) {
                                    r.s.StartRound();
                                    r.Kill(1, 0);
                                },
                                Won, false},
                      InputCase{"game_over",
                                [](TwoSectionRound& r) {
                                    r.s.StartRound();
                                    r.Kill(0, 1);
                                },
                                GameOver, false},
                      InputCase{"warmup_after_a_round",
                                [](TwoSectionRound& r) {
                                    r.s.StartRound();
                                    r.Kill(0, 1);
                                    r.s.core->Warmup(0);
                                },
                                Warmup, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the end of a round logs -------------------------------------------------------------------

struct EndLogCase {
    const char* name;
    int teamSize;
    std::vector<std::pair<size_t, size_t>> kills;  // victim, killer
    bool expectWin;
};
void PrintTo(const EndLogCase& k, std::ostream* os) { *os << k.name; }

class EndOfRoundLog : public ::testing::TestWithParam<EndLogCase> {};

TEST_P(EndOfRoundLog, SaysGameOverOnlyWhenTheRoundIsLost) {
    const EndLogCase& k = GetParam();
    TwoSectionRound r(k.teamSize);
    r.s.StartRound();
    for (const auto& [victim, killer] : k.kills) r.Kill(victim, killer);
    ASSERT_EQ(r.won + r.lost, 1) << "the round is decided";
    EXPECT_EQ(r.won, k.expectWin ? 1 : 0);
    EXPECT_EQ(r.Logged("GAME OVER"), k.expectWin ? 0u : 1u);
    EXPECT_EQ(r.Logged("VICTORY"), k.expectWin ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndOfRoundLog,
    ::testing::Values(EndLogCase{"player_wiped_out", 1, {{0, 1}}, false},
                      EndLogCase{"team_wiped_out", 2, {{1, 2}, {0, 3}}, false},
                      EndLogCase{"opponents_wiped_out", 1, {{1, 0}}, true},
                      // The player's own death is no defeat while a team-mate
                      // outlasts the opponents.
                      EndLogCase{"player_dead_team_mate_wins", 2, {{0, 2}, {2, 1}, {3, 1}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Deaths after a victory -------------------------------------------------------------------------

struct LateDeathCase {
    const char* name;
    bool respawn;
    int teamSize;
    std::vector<std::pair<size_t, size_t>> winningKills;  // victim, killer
    size_t lateKiller;                                    // kills the player after the victory
};
void PrintTo(const LateDeathCase& k, std::ostream* os) { *os << k.name; }

class DeathAfterVictory : public ::testing::TestWithParam<LateDeathCase> {};

TEST_P(DeathAfterVictory, ThePlayersDeathLeavesTheRoundWon) {
    const LateDeathCase& k = GetParam();
    TwoSectionRound r(k.teamSize);
    r.s.def.charactersCommon.respawn = k.respawn;
    r.s.def.charactersCommon.respawnDelay = 0.1f;
    r.s.def.winScore = 1;
    r.s.StartRound();
    for (const auto& [victim, killer] : k.winningKills) r.Kill(victim, killer);
    ASSERT_EQ(r.s.State(), &r.s.core->GS_WON);
    ASSERT_EQ(r.won, 1);

    // A projectile still in flight from an opponent kills the player's character.
    r.Kill(0, k.lateKiller);
    ASSERT_LE(r.C(0)->damageable->CurrentHp(), 0) << "the late hit must land for the test to mean anything";
    r.s.Run(3.0);  // past the delay of the player's death routine

    EXPECT_EQ(r.s.State(), &r.s.core->GS_WON);
    EXPECT_EQ(r.won, 1) << "no second victory";
    EXPECT_EQ(r.lost, 0) << "no game over";
    EXPECT_EQ(r.Logged("VICTORY"), 1u);
    EXPECT_EQ(r.Logged("GAME OVER"), 0u);
    EXPECT_FALSE(r.s.core->LastGameWasLost()) << "the round stays won for the next warm-up's bonus";
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(r.s.core->TeamsData()[1].score, 1) << "the late kill is still credited";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeathAfterVictory,
    ::testing::Values(
        // Alone on the team: deciding again would find the player's team wiped out.
        LateDeathCase{"alone", false, 1, {{1, 0}}, 1},
        // With a living team-mate: deciding again would win a second time.
        LateDeathCase{"with_a_team_mate", false, 2, {{2, 0}, {3, 1}}, 2},
        // Respawn mode, one kill to win: the late kill also brings the opponents to the win score.
        LateDeathCase{"respawn", true, 1, {{1, 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
