// The character side of the round: teams and spawning, the hit-point bonus, the player's choice of
// character, the end decision after each death, the camera hand-over and the single revive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TeamsFixture.h"
#include "platform/core/Log.h"
#include "toolkit/random/RandomExtensions.h"

namespace {

using Engine::Vector3;
using RoundTesting::TeamsScene;
using ::testing::ElementsAre;
using Vantu::Toolkit::Random::RandomExtensions;
using Vantu::Toolkit::Random::SubtractiveRandom;

// The list is ordered by team, then by slot, so index i belongs to team i / 3 and slot i % 3.
// Index 4, for example, is team 1, slot 1, and must stand on the spawn point at (3, 0, 200).
TEST(Teams, EveryTeamIsFilledSlotBySlotWithThePlayerFirst) {
    TeamsScene s;
    Section* layout = s.AddSection("TwoByThree", 2, 3);
    s.def.player.joystickMaxScreenRatio = 0.3f;
    s.MakeController();
    s.core->Warmup(0);

    const auto& all = s.core->AllCharacters();
    ASSERT_EQ(all.size(), 6u);
    for (size_t i = 0; i < all.size(); ++i) {
        const int team = static_cast<int>(i / 3), slot = static_cast<int>(i % 3);
        Character* c = all[i].Get();
        EXPECT_EQ(c->team->TeamIdx(), team) << i;
        EXPECT_EQ(c->GetTransform().Position(),
                  Vector3(static_cast<float>(slot) * 3.0f, 0,
                          static_cast<float>(team) * RoundTesting::kTeamSpacing))
            << i;
        EXPECT_EQ(c->GetTransform().GetParent(), &s.dynamic->GetTransform()) << i;
        AI* ai = c->GetSceneObject().GetComponent<AI>();
        EXPECT_EQ(ai != nullptr, i != 0) << "only the player's character is not computer-controlled: " << i;
        if (ai) {
            EXPECT_EQ(ai->character.Get(), c);
        }
    }
    // The Player component sits on the same object as character 0 and points back at it, which
    // ties the touch side to the list order checked above.
    Player* player = s.core->CurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&player->GetSceneObject(), &all[0]->GetSceneObject());
    EXPECT_EQ(player->character.Get(), all[0].Get());
    ASSERT_TRUE(player->joystickController);
    EXPECT_FLOAT_EQ(player->joystickController->maxScreenRatio, 0.3f);
    EXPECT_EQ(s.cam->followTarget.Get(), all[0].Get());
    EXPECT_EQ(s.core->CurrentSection()->maxTeamSize, layout->maxTeamSize);
}

// Two teams of three need six spawn points and the layout has five, so the last slot of team 1 has
// none. The warm-up must throw instead of starting with a smaller team.
TEST(Teams, ASectionShortOfSpawnPositionsFailsTheWarmup) {
    TeamsScene s;
    s.AddSection("Short", 2, 3, /*missingLast=*/1);
    s.MakeController();
    EXPECT_THROW(s.core->Warmup(0), std::out_of_range);
}

// expectedHp is the template's 100 plus the bonuses that apply: the first-level one on level 0 and
// the after-lose one when the previous round was lost. With both, 100 + 20 + 15 = 135. In the last
// row -30 + 10 = -20 must leave 100, so the bonuses are summed first and a negative sum takes
// nothing away; dropping just the negative part would give 110.
struct BonusCase {
    int64_t levelIdx;
    bool lostBefore;
    int bonus1stLevel, bonusAfterLose;
    int expectedHp;
};

class HitPointBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(HitPointBonus, AddsToBothCurrentAndInitialHitPoints) {
    const BonusCase& k = GetParam();
    TeamsScene s;
    s.AddSection("Duel", 2, 1);
    // The rows with levelIdx 1 need a second level to warm up, and a copy of the first keeps the
    // bonus as the only difference.
    LevelDef second = s.progression.levels.front();
    s.progression.levels.push_back(second);
    s.def.player.hpBonus1stLevel = k.bonus1stLevel;
    s.def.player.hpBonusAfterLose = k.bonusAfterLose;
    s.StartRound(0);
    if (k.lostBefore) {
        // In a duel the player's death wipes out team 0, so this one kill loses the round. The
        // warm-up that follows then has to read that result before building the new player.
        RoundTesting::TeamsScene::Kill(*s.PlayerCharacter(), *s.At(1));
        ASSERT_TRUE(s.core->LastGameWasLost());
    }
    s.core->Warmup(k.levelIdx);
    Damageable& hp = *s.PlayerCharacter()->damageable;
    EXPECT_EQ(hp.CurrentHp(), k.expectedHp);
    EXPECT_EQ(hp.InitHp(), k.expectedHp);
    EXPECT_EQ(s.At(1)->damageable->CurrentHp(), 100) << "computer-controlled characters get no bonus";
}

INSTANTIATE_TEST_SUITE_P(Table, HitPointBonus,
                         ::testing::Values(BonusCase{0, true, 20, 15, 135}, BonusCase{0, false, 20, 15, 120},
                                           BonusCase{1, true, 20, 15, 115}, BonusCase{1, false, 20, 15, 100},
                                           BonusCase{0, true, -30, 10, 100}));

// The template list is first, second, third and the player starts on the first. A step of -1
// therefore wraps to the third, and +1 from there wraps back to the first.
TEST(Teams, ChangingThePlayersCharacterWrapsBothWays) {
    TeamsScene s;
    s.AddSection("Duel", 2, 1);
    Character* second = s.AddTemplate("Second", 150);
    Character* third = s.AddTemplate("Third", 200);
    s.MakeController();
    s.core->Warmup(0);
    Character* first = s.characterTemplate;

    struct Step {
        int delta;
        Character* expectedTemplate;
        int expectedHp;
    };
    const Step steps[] = {
        {-1, third, 200}, {+1, first, 100}, {+1, second, 150}, {+1, third, 200}, {+1, first, 100}};
    for (const Step& step : steps) {
        Character* old = s.PlayerCharacter();
        s.core->ChangePlayerCharacter(step.delta);
        EXPECT_EQ(s.core->CurrentPlayerTemplate(), step.expectedTemplate) << step.delta;
        Character* now = s.PlayerCharacter();
        EXPECT_NE(now, old);
        EXPECT_EQ(now->damageable->CurrentHp(), step.expectedHp);
        EXPECT_EQ(now->team->TeamIdx(), 0);
        EXPECT_EQ(now->GetTransform().Position(), Vector3::Zero()) << "slot 0 of team 0";
        // After a change the player no longer sits at index 0, so look it up through
        // PlayerCharacter() rather than At(0).
        EXPECT_EQ(s.core->AllCharacters().back().Get(), now) << "the new character is appended";
        EXPECT_EQ(s.cam->followTarget.Get(), now);
        s.world.Step();
        // Counted once a frame has passed: a duel has two characters, so the replaced one must
        // have left the list, and five changes in a row must not pile up entries.
        EXPECT_EQ(s.core->AllCharacters().size(), 2u);
    }
}

TEST(Teams, ARetryWithSameTeamIfRetryRebuildsTheSameOpponentsAfterTheLevelDraws) {
    TeamsScene s;
    s.AddSection("A", 2, 3);
    s.AddSection("B", 2, 3);
    s.progression.levels.front().randomDiffPool = {{1, 1}};
    for (int i = 0; i < 4; ++i) s.AddTemplate("T" + std::to_string(i), 100 + i);
    s.progression.sameTeamIfRetry = true;
    s.progression.replaySameLevelsAfterGameOver = true;
    s.MakeController();

    auto templatesOfAIs = [&s] {
        std::vector<int> hps;
        // Starts at 1 because index 0 is the player's character, which is chosen and not drawn.
        for (size_t i = 1; i < s.core->AllCharacters().size(); ++i) hps.push_back(s.At(i)->initHp);
        return hps;
    };
    s.core->Warmup(0);
    const std::vector<int> first = templatesOfAIs();

    // The same draws by hand: the level's one section draw, then one pick per AI in creation order.
    SubtractiveRandom random(s.core->CurrentSeed());
    // A copy, so that whatever the draw does to the pool leaves the progression's own section list
    // as it was.
    CoreController::SectionList pool = s.progression.sections;
    // This draw has to come before the picks below even though its result is dropped: both take
    // numbers from the same seeded sequence, and skipping it would shift every opponent.
    LevelGenerator::DrawSection(s.progression.levels.front(), s.def, 0, 0, pool, random);
    std::vector<int> expected;
    // Two teams of three less the player leave five picks.
    for (int i = 0; i < 5; ++i)
        expected.push_back(
            RandomExtensions::ListElem(random, s.def.charactersCommon.charactersTemplates)->initHp);
    EXPECT_EQ(first, expected);

    // Warming up the same level again must replay the seed and so give the same opponents; a fresh
    // seed would most likely change the list.
    s.core->Warmup(0);
    EXPECT_EQ(templatesOfAIs(), first);
}

// Deaths and the end decision ---------------------------------------------------------------

struct Round : ::testing::Test {
    TeamsScene s{3};
    int won = 0, lost = 0;

    // The controller is made before StartRound so that the result listeners are in place before
    // the first frame. StartRound makes one only when none exists yet. Won and lost then count how
    // often each result is announced, which catches a round decided twice.
    void Start(int teamCount, int teamSize) {
        s.AddSection("Layout", teamCount, teamSize);
        s.MakeController();
        s.core->onGameWon.AddListener([this] { ++won; });
        s.core->onGameOver.AddListener([this] { ++lost; });
        s.StartRound();
    }
    Character* C(size_t i) { return s.At(i); }
    // Both arguments are positions in AllCharacters: with teams of size n, team t holds t * n up
    // to t * n + n - 1.
    void Kill(size_t victim, size_t killer) { TeamsScene::Kill(*C(victim), *C(killer)); }
};

TEST_F(Round, EnterGameGivesEachCharacterItsOpponentsInListOrderAndFreshTeamRecords) {
    // Has to exist before Start, because the message is logged while the round starts.
    Engine::LogCapture log;
    Start(3, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Enter Game"));
    std::vector<Character*> opponentsOf2;
    // With three teams of two, characters 2 and 3 form team 1, so the opponents of 2 are everyone
    // except those two, itself included in the exclusion.
    for (const auto& o : C(2)->aimAuto->oppponents) opponentsOf2.push_back(o.Get());
    EXPECT_THAT(opponentsOf2, ElementsAre(C(0), C(1), C(4), C(5)));
    ASSERT_EQ(s.core->TeamsData().size(), 3u);
    for (const auto& team : s.core->TeamsData()) {
        EXPECT_EQ(team.aliveCount, 2);
        EXPECT_EQ(team.score, 0);
    }
    for (const auto& c : s.core->AllCharacters()) EXPECT_TRUE(c->Started());
}

TEST_F(Round, KillsAreCreditedToTheKillersTeamAndTheLastOpponentStandingWins) {
    Start(2, 2);  // 0 player, 1 team-mate, 2 and 3 opponents
    // The kill is made by the team-mate, not the player, yet it must count for team 0.
    Kill(2, 1);
    EXPECT_EQ(s.core->TeamsData()[0].score, 1);
    EXPECT_EQ(s.State(), &s.core->GS_STARTED);
    Kill(3, 0);
    EXPECT_EQ(s.core->TeamsData()[0].score, 2);
    EXPECT_EQ(s.State(), &s.core->GS_WON);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(C(0)->Won());
    EXPECT_TRUE(C(1)->Won());
    EXPECT_FALSE(s.core->LastGameWasLost());
}

TEST_F(Round, APlayerWhoseTeamMateOutlastsTheOpponentsWins) {
    Start(2, 2);
    Kill(0, 2);
    EXPECT_TRUE(s.core->LastGameWasLost()) << "the player's death marks the round as lost so far";
    Kill(2, 1);
    Kill(3, 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(C(0)->Won()) << "the player's character celebrates, dead or not";
    // The flag set at the player's death is provisional: the win clears it, and the next warm-up
    // would otherwise grant the after-lose bonus.
    EXPECT_FALSE(s.core->LastGameWasLost());
}

TEST_F(Round, AWipedOutPlayerTeamLosesAndLaterDeathsDecideNothing) {
    Start(2, 1);
    Kill(0, 1);
    EXPECT_EQ(s.State(), &s.core->GS_GAME_OVER);
    EXPECT_TRUE(C(1)->Won()) << "the surviving opponents celebrate";
    // A projectile still flying kills the last opponent after the decision.
    Kill(1, 0);
    EXPECT_EQ(s.State(), &s.core->GS_GAME_OVER);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(s.core->TeamsData()[0].score, 1) << "the late kill is still credited";
    EXPECT_TRUE(s.core->LastGameWasLost());
}

TEST_F(Round, TwoDeathsInOneFrameEachDecideAtTheirOwnMoment) {
    Start(2, 2);
    // Both of the player's team die in the same frame; the first call still sees the second alive.
    std::vector<int> aliveSeenByDeath;
    // Each of the two gets a listener, so every death adds one entry about character 1. The second
    // entry is written during that character's own death and must be 0, which shows that hit
    // points are stored before onDestroy is raised.
    for (size_t i : {0u, 1u})
        C(i)->damageable->onDestroy.Add([this, &aliveSeenByDeath](Character*) {
            aliveSeenByDeath.push_back(C(1)->damageable->CurrentHp() > 0 ? 1 : 0);
        });
    Kill(0, 2);
    EXPECT_EQ(s.State(), &s.core->GS_STARTED) << "a team-mate was still alive at the first death";
    Kill(1, 3);
    EXPECT_EQ(s.State(), &s.core->GS_GAME_OVER);
    EXPECT_THAT(aliveSeenByDeath, ElementsAre(1, 0));
    EXPECT_EQ(lost, 1);
}

TEST_F(Round, WipingOutEveryoneAtOnceIsADefeatForThePlayersTeam) {
    // The player's team is counted first: with no one alive anywhere, the walk stops on it.
    Start(2, 1);
    // Setting the hit points directly leaves the kill below as the only death event, raised when
    // neither team has anyone alive.
    C(1)->damageable->SetCurrentHp(0);  // dead without a death event, as if in the same instant
    Kill(0, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(won, 0);
}

// Teams have one member here, so a team's number is also its character's index. In the last row
// winScore is 0 and team 2 makes the kill, but the player still wins: team 0's score of 0 already
// meets the target.
struct RespawnCase {
    int winScore;
    int killerTeam;  // the team that reaches winScore first
    bool expectWin;
};

class RespawnMode : public ::testing::TestWithParam<RespawnCase> {};

TEST_P(RespawnMode, TheFirstTeamToReachWinScoreDecides) {
    const RespawnCase& k = GetParam();
    TeamsScene s;
    s.def.charactersCommon.respawn = true;
    s.def.charactersCommon.respawnDelay = 0.1f;
    s.def.winScore = k.winScore;
    s.AddSection("Layout", 3, 1);
    s.MakeController();
    int won = 0, lost = 0;
    s.core->onGameWon.AddListener([&won] { ++won; });
    s.core->onGameOver.AddListener([&lost] { ++lost; });
    s.StartRound();
    const size_t killer = static_cast<size_t>(k.killerTeam);
    // The next team round the circle: killer 0 hits 1, killer 1 hits 2, and killer 2 hits 0, the
    // player. The player's death must not end a round in this mode.
    const size_t victim = (killer + 1) % 3;
    // At least one kill is dealt even for a winScore of 0, since the end decision is taken on a
    // death.
    for (int kill = 1; kill <= std::max(k.winScore, 1); ++kill) {
        ASSERT_EQ(won + lost, 0) << "decided too early at kill " << kill;
        TeamsScene::Kill(*s.At(victim), *s.At(killer));
        // Longer than the 0.1 s respawn delay, so the next hit finds a living victim and scores
        // again.
        s.Run(0.5);  // the victim comes back
    }
    EXPECT_EQ(won, k.expectWin ? 1 : 0);
    EXPECT_EQ(lost, k.expectWin ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RespawnMode,
                         ::testing::Values(RespawnCase{3, 0, true}, RespawnCase{3, 1, false},
                                           RespawnCase{3, 2, false}, RespawnCase{0, 2, true}));

// The player's death: camera hand-over, faster play and the revive ----------------------------

TEST_F(Round, AfterThePlayersDeathTheCameraFollowsTheLastLivingTeamMateAndPlaySpeedsUp) {
    s.def.deadDelayChangeTarget = 2.0f;
    s.def.deadTimeScale = 2.0f;
    Start(2, 3);  // 0 player, 1 and 2 team-mates
    Kill(0, 3);
    // The two runs straddle the 2 s delay: at 1.9 s nothing may have changed, at 2.1 s both the
    // camera and the time scale must have.
    s.Run(1.9);
    EXPECT_EQ(s.cam->followTarget.Get(), C(0)) << "the camera waits on the fallen player";
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    s.Run(0.2);
    EXPECT_EQ(s.cam->followTarget.Get(), C(2)) << "the last living team-mate in list order";
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.0f);

    Kill(2, 3);
    // No frame runs between the kill and this check, so the hand-over to the next team-mate
    // happens within the death itself, without a second delay.
    EXPECT_EQ(s.cam->followTarget.Get(), C(1)) << "the followed team-mate's death hands over again";
    Kill(1, 3);
    EXPECT_EQ(lost, 1);
    // The defeat must restore normal speed, or the faster play would carry over into whatever
    // follows the round.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(Round, AReviveBeforeTheDelayKeepsTheCameraAndIsGrantedOncePerRun) {
    Start(2, 2);
    std::vector<std::string> order;
    // The state is recorded inside the callback because listeners rely on it: by the time onRevive
    // is raised, the character is alive, the camera is on it and the revive is marked as used.
    s.core->onRevive.AddListener([this, &order] {
        order.push_back(s.cam->followTarget.Get() == C(0) ? "camera on player" : "camera elsewhere");
        order.push_back(s.core->ReviveDone() ? "revive done" : "revive not done");
        order.push_back(C(0)->damageable->CurrentHp() > 0 ? "alive" : "dead");
    });
    Kill(0, 2);
    s.Run(0.2);
    ASSERT_TRUE(s.core->CanRevive());
    s.core->Revive();
    EXPECT_THAT(order, ElementsAre("camera on player", "revive done", "alive"));
    s.Run(3.0);
    EXPECT_EQ(s.cam->followTarget.Get(), C(0)) << "the routine saw the player alive again";
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(s.core->CanRevive());

    // The next round of the same run: still no revive.
    s.StartRound();
    // The player is alive in this new round, so ReviveDone below is what shows that the used
    // revive survives a warm-up.
    EXPECT_FALSE(s.core->CanRevive());
    EXPECT_TRUE(s.core->ReviveDone());
}

TEST_F(Round, NoReviveIsOfferedOnceTheWholeTeamIsDown) {
    Start(2, 2);
    Kill(0, 2);
    s.world.Step();
    // The player being down is not enough to refuse a revive; the refusal below comes with the
    // death of the last team-mate, which also decides the round.
    EXPECT_TRUE(s.core->CanRevive()) << "a team-mate still lives";
    Kill(1, 2);
    s.world.Step();
    EXPECT_TRUE(s.core->PlayerTeamIsDead());
    EXPECT_FALSE(s.core->CanRevive());
}

}  // namespace
