// Components that listen to the round, or to a character's hit points, and go first: once they are
// destroyed they are never called again and the lists they listened to let go of them, without any
// unsubscribing on their side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "game/round/RoundRewards.h"

namespace {

using AppTesting::AppScene;
using AppTesting::kFirstLaunchFile;
using RoundTesting::TeamsScene;

/// How many code listeners the round's lists hold.
struct RoundLists {
    size_t started = 0, won = 0, over = 0, currencies = 0;

    // Copies the four counts at the time of the call, so one snapshot taken before a destruction
    // can be compared with another taken after it.
    static RoundLists Of(CoreController& core) {
        return {core.onGameStarted.ListenerCount(), core.onGameWon.ListenerCount(),
                core.onGameOver.ListenerCount(), core.CurrenciesController().onWinCurrencies.Count()};
    }
    // Meant as the earlier snapshot minus the later one. The counts are unsigned, so a list that
    // grew in between wraps to a huge number and fails the comparison with `held`.
    RoundLists operator-(const RoundLists& o) const {
        return {started - o.started, won - o.won, over - o.over, currencies - o.currencies};
    }
    bool operator==(const RoundLists&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of RoundLists for a
// failed comparison to print named counts.
void PrintTo(const RoundLists& l, std::ostream* os) {
    *os << "{started " << l.started << ", won " << l.won << ", over " << l.over << ", currencies "
        << l.currencies << "}";
}

/// Destroys at once, or asks for it and lets the frame end.
void DestroyNowOrAtFrameEnd(Engine::Testing::TestWorld& world, Engine::Object* target, bool deferred) {
    if (deferred) {
        Engine::Destroy(target);
        world.Step();
    } else {
        // No frame runs on this path, so the caller's next check sees the lists exactly as the
        // destruction left them.
        world.runtime().DestroyImmediate(target);
    }
}

TEST(RoundSubscribers, ADestroyedSubscriberIsNeverCalledAndTheRoundLetsGoOfIt) {
    struct Case {
        const char* name;
        // A function rather than a pointer, because the target exists only once the scene of that
        // pass is built.
        std::function<Engine::Object*(AppScene&, RoundRewards*)> target;
        RoundLists held;  // what the subscriber had added to the round's lists
        std::function<void(AppScene&)> check;
    };
    // The `held` numbers run started, won, over, currencies. The root's {2, 2, 2, 1} includes the
    // {1, 1, 1, 0} of the analytics front on the same object, which leaves {1, 1, 1, 1} for the
    // other components there.
    const std::vector<Case> cases = {
        {"analytics front",
         [](AppScene& s, RoundRewards*) { return s.analytics; },
         {1, 1, 1, 0},
         [](AppScene& s) {
             EXPECT_TRUE(s.ProgressionLines().empty());
             EXPECT_THAT(s.journal, ::testing::Contains("onLevelCleared"))
                 << "the root still hears the round";
         }},
        {"round rewards",
         [](AppScene&, RoundRewards* rewards) { return rewards; },
         {1, 1, 0, 0},
         [](AppScene& s) {
             // Win() is called without a score, so the 500 points and 20 currency set below would
             // show up here if the destroyed component were still called.
             EXPECT_EQ(s.core->scoreController->Score(), 0);
             EXPECT_EQ(s.core->CurrenciesController().CurrenciesWon(), 0);
         }},
        {"application root with its companions",
         [](AppScene& s, RoundRewards*) { return s.appObject; },
         {2, 2, 2, 1},
         [](AppScene& s) {
             EXPECT_TRUE(s.ProgressionLines().empty());
             EXPECT_THAT(s.journal, ::testing::Not(::testing::Contains("onLevelCleared")));
             EXPECT_EQ(s.SavedFile(), kFirstLaunchFile) << "no level or best score saved";
         }},
    };
    for (const Case& c : cases) {
        for (const bool deferred : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (deferred ? ", at the end of the frame" : ", at once"));
            AppScene s;
            s.Build();
            Engine::SceneObject* holder = s.world.Make("Rewards", s.arena);
            // Kept inactive until its fields are set, so that its creation hooks already find the
            // round in `core`.
            holder->SetActive(false);
            auto* rewards = holder->AddComponent<RoundRewards>();
            rewards->core = s.core;
            rewards->victoryScore = 500;
            rewards->victoryCurrency = 20;
            holder->SetActive(true);
            s.world.Step();  // the start hooks: the analytics front subscribes, the root warms up
            // Taken after the frame, otherwise the subscriptions made in the start hooks would be
            // missing from the count.
            const RoundLists before = RoundLists::Of(*s.core);

            DestroyNowOrAtFrameEnd(s.world, c.target(s, rewards), deferred);
            EXPECT_EQ(before - RoundLists::Of(*s.core), c.held);

            // Drops the entries of the launch and warm-up, so the checks read only what this round
            // raises.
            s.journal.clear();
            // Started on the round itself, not through Play(), because `app` is already destroyed
            // in the last case.
            s.core->Go();
            s.world.Step();
            s.Win();
            // Without a round that was really won, the checks for missing calls would pass with
            // nothing tested.
            ASSERT_EQ(s.State(), &s.core->GS_WON);
            c.check(s);
            EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
        }
    }
}

TEST(RoundSubscribers, ARoundDestroyedBeforeItsCharactersIsNotCalledByTheirDeaths) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "at the end of the frame" : "at once");
        TeamsScene s(2);
        s.AddSection("Duel", 2, 1);
        s.StartRound();
        // Held as Ref so that the assertion after the destruction can tell whether the characters
        // still exist.
        Engine::Ref<Character> victim = s.At(1);
        Engine::Ref<Character> killer = s.At(0);
        const size_t before = victim->damageable->onDestroy.Count();

        DestroyNowOrAtFrameEnd(s.world, s.core, deferred);
        ASSERT_TRUE(victim && killer) << "the characters outlive the round";
        // Exactly one listener goes, the round's own; other listeners on the hit points stay.
        EXPECT_EQ(victim->damageable->onDestroy.Count(), before - 1);
        TeamsScene::Kill(*victim, *killer);
        EXPECT_EQ(victim->damageable->CurrentHp(), 0);
        s.world.Step();
        EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
    }
}

TEST(RoundSubscribers, HitPointsThatOutliveTheirCharacterNoLongerCallIt) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "at the end of the frame" : "at once");
        CombatTesting::CombatScene s(2);
        Character* victim = s.Spawn(0, {0, 0, 0}, "Victim");
        Character* shooter = s.Spawn(1, {0, 0, 50}, "Shooter");
        // Fetched before the destruction, since `victim` must not be dereferenced afterwards.
        Engine::Ref<Damageable> hp = victim->damageable.Get();
        const size_t hits = hp->onHit.Count();
        const size_t deaths = hp->onDestroy.Count();

        // The target is the Character component, not its scene object, so the Damageable beside it
        // lives on.
        DestroyNowOrAtFrameEnd(s.world, victim, deferred);
        ASSERT_TRUE(hp) << "the hit points are a component of their own";
        EXPECT_EQ(hp->onHit.Count(), hits - 1);
        EXPECT_EQ(hp->onDestroy.Count(), deaths - 1);
        // A hit of 1, then one of 100000 that brings the hit points to 0, so both lists the
        // character had left are exercised.
        hp->TakeDamages(1, &shooter->GetSceneObject(), shooter, true);
        hp->TakeDamages(100000, &shooter->GetSceneObject(), shooter, true);
        EXPECT_EQ(hp->CurrentHp(), 0);
        s.world.Step();
        EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
    }
}

}  // namespace
