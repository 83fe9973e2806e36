// Whole rounds of the shipped game, headless, with fixed seeds: the autopilot's touches or a
// finger that never lands, bots path-finding on the arena's mesh, deaths deciding the round, the
// camera handing over after the player's death and the single revive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/audio/AudioSystem.h"

namespace {

using ScenarioTesting::GameScene;
using ScenarioTesting::Outcome;

constexpr double kMaxRoundSeconds = 240.0;

TEST(RoundScenario, AutopilotRoundsAreDecidedEachWayWithOneResultEach) {
    int wins = 0, losses = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        GameScene g(seed);
        g.core->Go();
        Autopilot pilot(seed);
        const double start = Engine::Time::GameTime();
        const Outcome o = g.Play(&pilot, kMaxRoundSeconds);
        ASSERT_NE(o, Outcome::Undecided)
            << "seed " << seed << " still undecided after " << kMaxRoundSeconds << " s";
        EXPECT_EQ(g.won + g.lost, 1) << "seed " << seed;
        EXPECT_GT(Engine::Time::GameTime() - start, 5.0)
            << "seed " << seed << ": a round is a fight, not a blink";
        (o == Outcome::Won ? wins : losses)++;
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST(RoundScenario, ANewcomerWinsMostFirstLevelRounds) {
    // The first level is the first sight of the game: the autopilot, a fair stand-in for a new
    // player, must win at least three rounds in five of it.
    constexpr int kSeeds = 100;
    int wins = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        GameScene g(seed);
        ASSERT_EQ(g.core->CurrentLevelIdx(), 0);
        g.core->Go();
        Autopilot pilot(seed);
        if (g.Play(&pilot, kMaxRoundSeconds) == Outcome::Won) ++wins;
    }
    EXPECT_GE(wins, kSeeds * 3 / 5) << wins << " of " << kSeeds << " first-level rounds won";
}

TEST(RoundScenario, TheAutopilotsTouchesMoveThePlayersCharacter) {
    GameScene g(3);
    g.core->Go();
    Autopilot pilot(3);
    const Engine::Vector3 spawn = g.PlayerCharacter()->GetTransform().Position();
    g.Play(&pilot, 3.0);
    EXPECT_GT((g.PlayerCharacter()->GetTransform().Position() - spawn).Magnitude(), 1.0f);
}

TEST(RoundScenario, TheFightIsHeardThroughTheCamerasListener) {
    GameScene g(4);
    auto& audio = g.Runtime().GetService<Engine::AudioSystem>();
    ASSERT_NE(audio.ActiveListener(), nullptr);
    g.core->Go();
    Autopilot pilot(4);
    size_t loudest = 0;
    g.Play(&pilot, 20.0, [&] { loudest = std::max(loudest, audio.PlayingSources().size()); });
    EXPECT_GT(loudest, 0u) << "shots and hits play their sounds";
}

/// A round played by the autopilot; onDeath runs once at the first frame that sees the player's
/// character without hit points (the autopilot lifts its finger then, and lands again after a
/// revive).
template <class OnDeath, class EachFrame>
Outcome PlayWatchingThePlayer(GameScene& g, int seed, OnDeath onDeath, EachFrame eachFrame) {
    g.core->Go();
    Autopilot pilot(seed);
    bool seenDead = false;
    return g.Play(&pilot, kMaxRoundSeconds, [&] {
        Character* me = g.PlayerCharacter();
        const bool dead = me && !me->damageable->Alive();
        if (dead && !seenDead) onDeath();
        seenDead = dead;
        eachFrame();
    });
}

TEST(RoundScenario, AfterThePlayersDeathTheCameraFollowsATeamMateAndPlaySpeedsUp) {
    bool checked = false;
    // Past the first level, whose hit-point bonus keeps a newcomer's player standing.
    for (int seed = 1; seed <= 10 && !checked; ++seed) {
        GameScene g(seed);
        g.core->Warmup(seed % 5 + 1);
        g.Step();
        const CoreDef& def = *g.core->def;
        double diedAt = -1;
        PlayWatchingThePlayer(
            g, seed, [&] { diedAt = Engine::Time::GameTime(); },
            [&] {
                if (diedAt < 0 || checked || g.Decided()) return;
                const double since = Engine::Time::GameTime() - diedAt;
                if (since < def.deadDelayChangeTarget - 0.05) {
                    EXPECT_EQ(g.core->cam->followTarget.Get(), g.PlayerCharacter()) << "seed " << seed;
                    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "seed " << seed;
                } else if (since > def.deadDelayChangeTarget + 0.1) {
                    Character* followed = g.core->cam->followTarget.Get();
                    ASSERT_NE(followed, nullptr);
                    EXPECT_NE(followed, g.PlayerCharacter()) << "seed " << seed;
                    EXPECT_EQ(followed->team->TeamIdx(), 0);
                    EXPECT_TRUE(followed->damageable->Alive());
                    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), def.deadTimeScale);
                    checked = true;
                }
            });
        if (g.Decided()) {
            EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        }
    }
    EXPECT_TRUE(checked) << "no seed left the player dead long enough with a team-mate alive";
}

TEST(RoundScenario, ADefeatAfterARevive) {
    // The autopilot fights until the player falls; the revive brings the character back, and the
    // thumb then leaves the screen: standing, the character does not fire. Levels vary with the
    // seed, so that some arenas are hard enough for the team to lose.
    bool found = false;
    for (int seed = 1; seed <= 60 && !found; ++seed) {
        GameScene g(seed);
        g.core->Warmup(seed % 20);
        g.Step();
        g.core->Go();
        Autopilot pilot(seed);
        bool revived = false;
        const double end = Engine::Time::GameTime() + kMaxRoundSeconds;
        while (!g.Decided() && Engine::Time::GameTime() < end) {
            Character* me = g.PlayerCharacter();
            if (!revived && !me->damageable->Alive() && g.core->CanRevive()) {
                g.core->Revive();
                revived = true;
                EXPECT_TRUE(me->damageable->Alive());
                EXPECT_EQ(me->damageable->CurrentHp(), me->damageable->InitHp());
                EXPECT_EQ(g.core->cam->followTarget.Get(), me);
                EXPECT_FALSE(g.core->CanRevive()) << "one revive per run";
            }
            if (revived)
                pilot.Release(g.input);
            else
                pilot.Step(*g.core, g.input, static_cast<float>(GameScene::kFrame));
            g.Step();
        }
        if (!revived) continue;
        EXPECT_NE(g.Result(), Outcome::Undecided) << "seed " << seed;
        EXPECT_EQ(g.revives, 1);
        if (g.Result() == Outcome::Lost) {
            found = true;
            EXPECT_EQ(g.won, 0);
            EXPECT_EQ(g.lost, 1);
            EXPECT_FALSE(g.PlayerCharacter()->damageable->Alive())
                << "seed " << seed << ": fell a second time";
            EXPECT_TRUE(g.core->ReviveDone());
        }
    }
    EXPECT_TRUE(found) << "no seed gave a revive followed by a defeat";
}

TEST(RoundScenario, RespawnModeIsDecidedByTheFirstTeamToReachWinScore) {
    GameScene g(5);
    CoreDef& def = *g.core->def;
    def.charactersCommon.respawn = true;
    def.charactersCommon.respawnDelay = 1.0f;
    def.charactersCommon.respawnProtectionDuration = 1.0f;
    def.winScore = 4;
    g.core->Warmup(0);
    g.core->Go();
    Autopilot pilot(5);
    const Outcome o = g.Play(&pilot, kMaxRoundSeconds);
    ASSERT_NE(o, Outcome::Undecided);
    const auto& teams = g.core->TeamsData();
    int first = -1;
    for (size_t i = 0; i < teams.size(); ++i)
        if (teams[i].score >= def.winScore && first < 0) first = static_cast<int>(i);
    ASSERT_GE(first, 0);
    EXPECT_EQ(teams[static_cast<size_t>(first)].score, def.winScore) << "decided at the kill that reached it";
    EXPECT_EQ(o, first == 0 ? Outcome::Won : Outcome::Lost);
}

TEST(RoundScenario, ARetryRebuildsTheSameArenaAndOpponents) {
    GameScene g(9);
    auto snapshot = [&g] {
        std::vector<std::string> names{g.core->CurrentSection()->GetObjectName()};
        for (const auto& c : g.core->AllCharacters()) names.push_back(c->GetObjectName());
        return names;
    };
    ASSERT_TRUE(g.core->def->GetProgression()->sameTeamIfRetry);
    const auto first = snapshot();
    g.core->Go();
    g.Play(nullptr, kMaxRoundSeconds);  // a defeat most likely, a victory possibly: both replay level 0
    g.core->Warmup(0);
    EXPECT_EQ(snapshot(), first);
}

TEST(RoundScenario, ChangingThePlayersCharacterWrapsOverTheShippedTemplates) {
    GameScene g(2);
    const auto& templates = g.core->def->charactersCommon.charactersTemplates;
    ASSERT_GE(templates.size(), 2u);
    g.core->ChangePlayerCharacter(-1);
    EXPECT_EQ(g.core->CurrentPlayerTemplate(), templates.back().Get());
    g.core->ChangePlayerCharacter(+1);
    EXPECT_EQ(g.core->CurrentPlayerTemplate(), templates.front().Get());
    g.Step();
    g.core->Go();
    Autopilot pilot(2);
    EXPECT_NE(g.Play(&pilot, kMaxRoundSeconds), Outcome::Undecided)
        << "the new character plays a whole round";
}

}  // namespace
