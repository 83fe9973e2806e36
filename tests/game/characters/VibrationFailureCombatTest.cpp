// Combat on a phone whose vibrator refuses every request (strengths outside 1..255): hits and
// deaths go on as on any phone, the killer is credited and the round is decided.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceKind.h"
#include "tests/game/round/TeamsFixture.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using Engine::LogLevel;
using Engine::Vector3;
using RoundTesting::TeamsScene;
using Vantu::Toolkit::VibrationManager;

/// An Android phone on which every vibration the game asks for throws
/// java.lang.IllegalArgumentException; everything is put back afterwards.
struct RefusingPhone {
    Engine::ScopedDeviceKind android{Engine::DeviceKind::Android};

    RefusingPhone() {
        Reset();
        VibrationManager::AndroidSmallAmplitude = 300;
        VibrationManager::AndroidMediumAmplitude = 256;
        VibrationManager::AndroidBigAmplitude = 0;
    }
    ~RefusingPhone() { Reset(); }
    // The phone and the bridge's handles are the scene's run's own, fresh with it.
    static void Reset() { VibrationManager::ResetState(); }
};

TEST(VibrationFailureCombat, ALethalHitStillRaisesTheDeathWithItsKiller) {
    for (bool victimHuman : {false, true}) {
        SCOPED_TRACE(victimHuman ? "the human player's character dies" : "a computer's character dies");
        RefusingPhone phone;
        CombatTesting::CombatScene scene;
        Character* victim = scene.Spawn(0, {0, 0, 0}, "Victim");
        Character* killer = scene.Spawn(1, {5, 0, 0}, "Killer");
        victim->isHumanPlayer = victimHuman;
        std::vector<Character*> deaths;
        victim->damageable->onDestroy.Add([&deaths](Character* by) { deaths.push_back(by); });
        scene.world.log().Clear();

        victim->damageable->TakeDamages(30, &killer->GetSceneObject(), killer, Vector3::Forward(), false);
        EXPECT_EQ(victim->damageable->CurrentHp(), 70);
        scene.world.Step(0.2);  // past the delay, so the next hit asks for a vibration again
        EXPECT_EQ(victim->damageable->TakeDamages(1000, &killer->GetSceneObject(), killer, Vector3::Forward(),
                                                  false),
                  70);

        EXPECT_EQ(victim->damageable->CurrentHp(), 0);
        EXPECT_THAT(deaths, ::testing::ElementsAre(killer));
        EXPECT_FALSE(victim->CurrentWeapon()->GetSceneObject().ActiveSelf()) << "the dying sequence ran";
        // Each refused request is one warning: two hits, and the death when it is the player's.
        EXPECT_EQ(scene.world.log().Count(LogLevel::Warning), victimHuman ? 3u : 2u);
        EXPECT_TRUE(Engine::AndroidDevice::Instance().RecentVibrations().empty());
    }
}

TEST(VibrationFailureCombat, KillsCountAndDecideTheRound) {
    struct Case {
        const char* what;
        size_t victim, killer;  // 0 is the player's character, 1 the opponent
        int playerTeamScore, opponentScore;
        bool won;
    };
    for (const Case& c : {Case{"the player kills the last opponent", 1, 0, 1, 0, true},
                          Case{"the opponent kills the player", 0, 1, 0, 1, false}}) {
        SCOPED_TRACE(c.what);
        RefusingPhone phone;
        TeamsScene s(2);
        s.AddSection("Duel", 2, 1);
        s.StartRound();
        ASSERT_TRUE(s.At(0)->isHumanPlayer);
        TeamsScene::Kill(*s.At(c.victim), *s.At(c.killer));
        EXPECT_FALSE(s.At(c.victim)->damageable->Alive());
        EXPECT_EQ(s.core->TeamsData()[0].score, c.playerTeamScore);
        EXPECT_EQ(s.core->TeamsData()[1].score, c.opponentScore);
        EXPECT_TRUE(s.core->RoundDecided());
        EXPECT_EQ(s.State(), c.won ? &s.core->GS_WON : &s.core->GS_GAME_OVER);
        EXPECT_GE(s.world.log().Count(LogLevel::Warning), 1u);
    }
}

}  // namespace
