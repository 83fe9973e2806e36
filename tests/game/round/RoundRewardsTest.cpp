// What a round pays: score for the player's team's kills, currency for the player's own, and the
// victory bonus, with nothing for kills after the decision.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TeamsFixture.h"
#include "game/round/RoundRewards.h"

namespace {

using RoundTesting::TeamsScene;
using ::testing::ElementsAre;

// Plays small rounds of two against two and checks what RoundRewards pays for each kill and for
// the win. SetUp builds the section and controller, attaches the rewards, subscribes a recorder to
// the currency event and only then starts the round. The tests kill fighters by index and compare
// the score with the recorded payments. The amounts differ from one another, so a total shows
// which rewards went into it.
struct Rewards : ::testing::Test {
    TeamsScene s;
    RoundRewards* rewards = nullptr;
    std::vector<std::pair<int, Engine::Transform*>> currencies;

    void SetUp() override {
        s.AddSection("TwoByTwo", 2, 2);  // 0 player, 1 team-mate, 2 and 3 opponents
        s.MakeController();
        Engine::SceneObject* holder = s.world.Make("Rewards", s.arena);
        // The holder stays inactive until the core and the amounts are set, so the component first
        // becomes active fully configured.
        holder->SetActive(false);
        rewards = holder->AddComponent<RoundRewards>();
        rewards->core = s.core;
        rewards->teamKillScore = 50;
        rewards->playerKillScore = 100;
        rewards->playerKillCurrency = 5;
        rewards->victoryScore = 500;
        rewards->victoryCurrency = 20;
        holder->SetActive(true);
        s.core->CurrenciesController().onWinCurrencies.Add(
            [this](int count, Engine::Transform* at) { currencies.emplace_back(count, at); });
        s.StartRound();
    }
    int64_t Score() { return s.core->scoreController->Score(); }
    void Kill(size_t victim, size_t killer) { TeamsScene::Kill(*s.At(victim), *s.At(killer)); }
};

TEST_F(Rewards, ThePlayersKillsPayScoreAndCurrencyWhereTheVictimFell) {
    Kill(2, 0);
    EXPECT_EQ(Score(), 100);
    // The second value is the victim's transform compared by address, which ties the payment to
    // the fallen fighter and not to the killer.
    ASSERT_THAT(currencies, ElementsAre(std::make_pair(5, &s.At(2)->GetTransform())));
}

TEST_F(Rewards, ATeamMatesKillPaysScoreOnlyAndTheOpponentsPayNothing) {
    Kill(2, 1);
    EXPECT_EQ(Score(), 50);
    Kill(1, 3);
    Kill(0, 3);  // the player's team is wiped out: defeat, no bonus
    EXPECT_EQ(Score(), 50);
    EXPECT_TRUE(currencies.empty());
}

TEST_F(Rewards, AVictoryAddsTheBonusBeforeLaterKillsAreIgnored) {
    // Starts at a value no payment gives, so a listener that never ran cannot pass for a score.
    int64_t scoreWhenWon = -1;
    s.core->onGameWon.AddListener([this, &scoreWhenWon] { scoreWhenWon = Score(); });
    Kill(2, 0);
    Kill(3, 0);
    EXPECT_EQ(Score(), 100 + 100 + 500);
    EXPECT_EQ(scoreWhenWon, 700) << "listeners subscribed after the rewards see the bonus";
    // Two kills at 5 each and the victory's 20 make 30.
    EXPECT_EQ(s.core->CurrenciesController().CurrenciesWon(), 5 + 5 + 20);
    Kill(1, 2);  // a late projectile from a fallen opponent
    EXPECT_EQ(Score(), 700);
}

TEST_F(Rewards, RemovedRewardsPayNothingAndTheRoundGoesOn) {
    s.world.runtime().DestroyImmediate(&rewards->GetSceneObject());
    Kill(2, 0);
    Kill(3, 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(currencies.empty());
    // The win is decided without the rewards, so the round still reaches GS_WON after they are
    // destroyed.
    EXPECT_EQ(s.State(), &s.core->GS_WON);
}

}  // namespace
