// The in-game screen of tests/game/ui/data/scenes/CoreGame.json over the real round: the numbers
// popped at hits and heals, the kill notices, the teams' standing, the revive offer with its
// countdown on real time and the rewarded video asked of the facade, and what a show after a
// revive starts again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreGameFixture.h"
#include "game/characters/Player.h"
#include "platform/data/TypeRegistry.h"

namespace {

using CoreGameTesting::CoreGameScene;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Taken from the screen's own constant, so the expectations follow if the scale is changed.
constexpr float kNearlyFrozen = UICoreGame::kReviveTimeScale;

TEST(UICoreGame, IsSetUpByTheUiRootAndShownWhenTheRoundStarts) {
    CoreGameScene s;
    s.Open();
    EXPECT_EQ(s.screen->appController.Get(), s.app);
    EXPECT_FALSE(s.screen->GetSceneObject().ActiveSelf()) << "hidden until the round starts";
    EXPECT_EQ(s.screen->sectionsProgression->appController.Get(), s.app);
    EXPECT_EQ(s.hud->uiCoins->appController.Get(), s.app) << "the HUD set its coins up";
    // Open alone leaves the screen hidden; starting the round is what shows it.
    s.Play();
    EXPECT_TRUE(s.screen->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_FALSE(s.DeathPanel());
    EXPECT_EQ(s.screen->level->targetValue, 1) << "saved level index 0 shows level 1";
    EXPECT_EQ(s.screen->sectionsProgression->sections.size(), 1u);
    // Two increments are needed to tell a total from an increment: 120 + 30 = 150, while a counter
    // fed with increments would aim at 30.
    s.core->scoreController->IncScore(120, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    s.core->scoreController->IncScore(30, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    EXPECT_EQ(s.screen->score->targetValue, 150) << "the round's total, not the last increment";
    EXPECT_TRUE(s.world.Errors().empty());
}

// The expected text has a minus for damage and a plus for healing, but no sign for 0 in either
// case.
struct NumberCase {
    const char* name;
    int damage;  // dealt first (by an opponent)
    int heal;    // then healed, when not negative
    const char* shown;
};

TEST(UICoreGame, HitsAndHealsPopTheirNumberOverTheCharacter) {
    const std::vector<NumberCase> cases = {
        {"a hit of 0", 0, -1, "0"},
        {"a hit of 7", 7, -1, "-7"},
        {"a heal of 0 (at full health)", 0, 0, "0"},
        {"a heal of 7", 10, 7, "+7"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, so the pop-ups counted below belong to this case alone.
        CoreGameScene s;
        s.OpenAndPlay();
        Character& mate = *s.Mate();
        // Moved before the hit, so the position checked below can only come from where the
        // character stands now.
        mate.GetTransform().SetPosition({4, 0, 6});
        // The heal of 7 follows a hit of 10, so there is enough missing health for the full 7 to
        // be restored.
        CoreGameScene::Hit(mate, *s.Opponent(), c.damage);
        if (c.heal >= 0) mate.damageable->Heal(c.heal);
        const std::vector<std::string> pops = s.Pops();
        // Guards the back() calls below, which need at least one pop-up.
        ASSERT_FALSE(pops.empty());
        EXPECT_EQ(pops.back(), c.shown);
        // A heal case shows two numbers because the hit before it pops its own, even when the
        // damage is 0.
        EXPECT_EQ(pops.size(), c.heal >= 0 ? 2u : 1u) << "one number per hit and per heal";
        // The last one follows the character's position at the moment of the hit or heal.
        const Engine::Transform* last = s.screen->poppingCont->GetTransform().Children().back();
        auto* align = last->GetSceneObject().GetComponent<Vantu::Toolkit::UIAlignToWorldPosition>();
        ASSERT_NE(align, nullptr);
        EXPECT_EQ(align->targetPosition, Engine::Vector3(4, 0, 6));
        EXPECT_TRUE(align->keepAligned);
        EXPECT_EQ(last->GetSceneObject().GetName(), c.heal >= 0 ? "PopHeal" : "PopHit");
        // Runs one frame with the pop-ups in place, so that errors from their own updates are
        // caught too.
        s.world.Step();
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(UICoreGame, AHitTemplateWithoutATextIsStillCopied) {
    CoreGameScene s;
    s.OpenAndPlay();
    // The test owns this template outside the scene, so it must stay alive while the screen copies
    // from it.
    std::unique_ptr<Engine::SceneObject> plain = Engine::SceneObject::CreateDetached("PlainPop");
    plain->AddComponent<Engine::RectTransform>();
    s.screen->poppingHitTemplate = plain->AddComponent<Vantu::Toolkit::UIAlignToWorldPosition>();
    CoreGameScene::Hit(*s.Mate(), *s.Opponent(), 3);
    // With no text to read, the entry is the object's name, which shows that the copy was made
    // from this template.
    EXPECT_THAT(s.Pops(), ElementsAre("PlainPop"));
    s.world.Step();
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UICoreGame, EveryDeathUpdatesTheStandingButOnlyThePlayersKillsPopANotice) {
    // Three characters a side, so two opponents can die without ending the round.
    CoreGameScene s(3);
    s.OpenAndPlay();
    Engine::Animator& anim = *s.screen->teamsStatusAnim;
    // Must start out unset, otherwise the checks below could not tell that a death set it.
    ASSERT_FALSE(anim.GetBool("Update"));
    CoreGameScene::Kill(*s.Opponent(1), *s.Mate());  // a computer character's kill
    EXPECT_TRUE(anim.GetBool("Update"));
    EXPECT_EQ(s.KillNotices(), 0);
    // Cleared by hand so that the second death has to set the trigger again.
    anim.ResetTrigger("Update");
    CoreGameScene::Kill(*s.Opponent(2), *s.Player());
    EXPECT_TRUE(anim.GetBool("Update"));
    EXPECT_EQ(s.KillNotices(), 1);
    s.world.Step();
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UICoreGame, TheStandingShowsAliveCountsOrInRespawnModeTheTeamsScores) {
    struct Case {
        const char* name;
        bool respawn;
        const char* text;
    };
    for (const Case& c :
         {Case{"alive counts", false, "<color=#FF0000>3</color> vs <color=#0000FF>2</color>"},
          Case{"respawn mode", true, "<color=#FF0000>1</color> - <color=#0000FF>0</color>"}}) {
        SCOPED_TRACE(c.name);
        CoreGameScene s(3);
        // The mode and the winning score are set before the round starts. A score of 5 keeps the
        // single kill below from winning it.
        s.Rules().respawn = c.respawn;
        s.def.winScore = 5;
        s.OpenAndPlay();
        // One kill takes the opponents from 3 to 2 alive, or in respawn mode gives the player's
        // team its first point: "3 vs 2" or "1 - 0".
        CoreGameScene::Kill(*s.Opponent(), *s.Player());
        s.world.Step();
        EXPECT_EQ(s.screen->teamsStatus->text(), c.text);
        // The component is looked up by its path in the scene as well, to show that the text
        // reaches what is displayed and not just the screen's own field.
        auto* shown = s.Find("CoreGame/TeamsStatus").GetComponent<Engine::RichText>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, c.text);
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(UICoreGame, ATeamWithoutAnEntryInTheDefinitionsTeamsIsASetUpErrorNamingIt) {
    CoreGameScene s;
    s.OpenAndPlay();
    // Shows that the error below comes from the entry removed next and not from the set-up.
    ASSERT_TRUE(s.world.Errors().empty());
    // Leaves team 1 without an entry while its characters are still in the round; the next frame
    // looks the team up again and reports it.
    s.def.teams.pop_back();
    s.world.Step();
    EXPECT_THAT(s.world.Errors(), ::testing::Contains(HasSubstr("no TeamDef for team 1")));
}

TEST(UICoreGame, TheOfferCountsDownOnRealTimeAndClosesAfterItsDuration) {
    CoreGameScene s;
    // Set before the round starts; the gauge's duration is expected to take this value when the
    // offer opens.
    s.def.maxReviveDuration = 5;
    s.OpenAndPlay();
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    EXPECT_TRUE(s.OfferOpen());
    EXPECT_FALSE(s.DeathPanel());
    EXPECT_FLOAT_EQ(s.TimeScale(), kNearlyFrozen);
    EXPECT_FLOAT_EQ(s.screen->gaugeDuration, 5.0f);
    EXPECT_FLOAT_EQ(s.screen->respawnGauge->CurrentValue(), 1.0f) << "reset full";
    const double opened = Engine::Time::RealTimeD();
    const double gameOpened = Engine::Time::GameTimeD();

    s.world.Steps(60);  // one real second
    ASSERT_NEAR(Engine::Time::RealTimeD() - opened, 1.0, 1e-6);
    // One of five seconds has passed, so the gauge aims at 1 - 1/5 = 0.8.
    EXPECT_NEAR(s.screen->respawnGauge->targetValue, 0.8f, 1e-4f);
    // Shows that the countdown cannot be running on game time, which has hardly moved during the
    // same second.
    EXPECT_LT(Engine::Time::GameTimeD() - gameOpened, 0.001) << "the round is nearly frozen";
    EXPECT_TRUE(s.OfferOpen());

    // 60 + 234 = 294 frames at 60 a second are 4.9 s, just short of the five seconds; the 12
    // frames after that bring it to 5.1 s. Checking on both sides pins down the moment of closing.
    s.world.Steps(234);  // 4.9 s
    EXPECT_TRUE(s.OfferOpen());
    EXPECT_FLOAT_EQ(s.TimeScale(), kNearlyFrozen);
    s.world.Steps(12);  // 5.1 s
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_TRUE(s.DeathPanel()) << "the team-mate still fights";
    // Closing the offer has to restore the normal speed, or the rest of the round would stay
    // almost frozen.
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    EXPECT_TRUE(s.sorbo->videoTypes.empty()) << "no video was asked for";
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UICoreGame, TheButtonsOfTheSceneDeclineAcceptAndLeave) {
    {
        SCOPED_TRACE("No thanks");
        CoreGameScene s;
        s.OpenAndPlay();
        CoreGameScene::Kill(*s.Player(), *s.Opponent());
        s.world.Step();  // the panel laid out
        ASSERT_TRUE(s.OfferOpen());
        // Goes through the button in the scene, so its wiring to the screen's method is tested
        // along with the method.
        s.Tap("CoreGame/Respawn/NoThanks");
        EXPECT_FALSE(s.OfferOpen());
        EXPECT_TRUE(s.DeathPanel());
        EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
        EXPECT_TRUE(s.sorbo->videoTypes.empty());
    }
    {
        SCOPED_TRACE("Revive, then Quit from the death panel");
        CoreGameScene s;
        s.OpenAndPlay();
        CoreGameScene::Kill(*s.Player(), *s.Opponent());
        s.world.Step();
        s.Tap("CoreGame/Respawn/Revive");
        EXPECT_EQ(s.sorbo->videosOut.size(), 1u);
        // An unwatched video leads to the death panel, which holds the Quit button needed next.
        s.sorbo->Answer(false);
        ASSERT_TRUE(s.DeathPanel());
        // The panel has just appeared and needs a frame of layout before a tap can hit its button.
        s.world.Step();
        // Emptied so that the exit found below must come from this tap.
        s.journal.clear();
        s.Tap("CoreGame/Death/Quit");
        EXPECT_THAT(s.journal, ::testing::Contains("onGameExited"));
        EXPECT_FALSE(s.screen->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(UICoreGame, ThePlayersControlsAreCallableFromData) {
    CoreGameScene s;
    s.OpenAndPlay();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Of(*s.screen);
    ASSERT_NE(type, nullptr);
    // Scene data reaches these methods by their names as strings, so renaming one in C++ without
    // its registration would break its callers without a compile error.
    for (const char* method : {"Revive", "NoThanks", "Quit", "Show", "Hide", "DisableNow"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    s.journal.clear();
    // Calls through the registry, as data does; the returned value tells whether the method was
    // found and run.
    ASSERT_TRUE(Engine::TypeRegistry::Instance().CallMethod(*s.screen, "Quit", {}));
    EXPECT_THAT(s.journal, ::testing::Contains("onGameExited")) << "left the round for the main menu";
    EXPECT_FALSE(s.screen->GetSceneObject().ActiveSelf());
}

struct SkippedCase {
    const char* name;
    // Runs just before the player is killed. Unless it steps the world itself, its changes fall in
    // the same frame as that death.
    std::function<void(CoreGameScene&)> before;  // after the round started
    // True while a team-mate is left to fight on. False when the player was the last of the team,
    // because the round is then over.
    bool deathPanel;
};

class UICoreGameNoOffer : public ::testing::TestWithParam<SkippedCase> {};

// Prints the name alone; the std::function member has no readable form.
void PrintTo(const SkippedCase& c, std::ostream* os) { *os << c.name; }

TEST_P(UICoreGameNoOffer, TheDeclinePathRunsAtOnce) {
    const SkippedCase& c = GetParam();
    CoreGameScene s;
    s.OpenAndPlay();
    c.before(s);
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    EXPECT_FALSE(s.OfferOpen());
    // Read in the same frame as the death: the decline path must not wait for a countdown or a
    // later frame.
    EXPECT_EQ(s.DeathPanel(), c.deathPanel);
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    EXPECT_TRUE(s.sorbo->videoTypes.empty());
    s.world.Step();
    EXPECT_TRUE(s.world.Errors().empty());
}

// The first case takes away the video while the team-mate lives, so the death panel opens. The
// other two kill the team-mate first, with and without a frame in between, since the outcome must
// not depend on whether the deaths share a frame.
INSTANTIATE_TEST_SUITE_P(
    Skipped, UICoreGameNoOffer,
    ::testing::Values(
        SkippedCase{"no_rewarded_video", [](CoreGameScene& s) { s.sorbo->available = false; }, true},
        SkippedCase{"player_last_of_its_team_a_frame_after_the_mate",
                    [](CoreGameScene& s) {
                        CoreGameScene::Kill(*s.Mate(), *s.Opponent());
                        s.world.Step();
                    },
                    false},
        SkippedCase{"player_last_of_its_team_in_the_frame_of_the_mate",
                    [](CoreGameScene& s) { CoreGameScene::Kill(*s.Mate(), *s.Opponent()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UICoreGame, ThePlayerLastOfItsTeamToDieEndsTheRoundWithoutOffer) {
    CoreGameScene s;
    s.OpenAndPlay();
    // The order matters: with the team-mate already dead, the player's death leaves the team empty
    // and ends the round.
    CoreGameScene::Kill(*s.Mate(), *s.Opponent());
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    EXPECT_EQ(s.State(), &s.core->GS_GAME_OVER);
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_FALSE(s.DeathPanel());
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    // The end of the round is settled before the facade is consulted, so it is not even asked
    // whether a video is available.
    EXPECT_EQ(s.sorbo->availabilityAsks, 0);
}

TEST(UICoreGame, AWatchedVideoRevivesOnceAndNoLaterDeathOpensTheOffer) {
    CoreGameScene s;
    s.OpenAndPlay();
    // This hit and the score below give the screen a pop-up and a counter value, so that the
    // clearing after the revive has something to clear.
    CoreGameScene::Hit(*s.Mate(), *s.Opponent(), 5);
    ASSERT_EQ(s.Pops().size(), 1u);
    s.core->scoreController->IncScore(40, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    // A second of frames lets the shown score count up to 40; without it the later check for 0
    // would prove nothing.
    s.world.Steps(60);
    ASSERT_EQ(s.screen->score->currentValue, 40);

    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    ASSERT_TRUE(s.OfferOpen());
    s.world.Steps(10);
    ASSERT_TRUE(Engine::TypeRegistry::Instance().CallMethod(*s.screen, "Revive", {}));
    EXPECT_TRUE(s.screen->isShowingRewardedVideo);
    ASSERT_EQ(s.sorbo->videoTypes.size(), 1u);
    EXPECT_EQ(s.sorbo->videoTypes[0], std::nullopt) << "no placement type";
    // Together with the 10 frames above this is about 0.67 s, too short for the countdown to close
    // the offer.
    s.world.Steps(30);
    EXPECT_FLOAT_EQ(s.TimeScale(), kNearlyFrozen) << "held while the video is out";
    EXPECT_TRUE(s.OfferOpen()) << "the countdown still runs";
    // The answer is handled inside this call. The checks that follow see the finished revive
    // before another frame runs.
    s.sorbo->Answer(true);

    EXPECT_FALSE(s.screen->isShowingRewardedVideo);
    EXPECT_TRUE(s.core->ReviveDone());
    EXPECT_TRUE(s.Player()->damageable->Alive());
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    // The show that followed the revive.
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_FALSE(s.DeathPanel());
    EXPECT_THAT(s.Pops(), IsEmpty()) << "pop-ups cleared";
    EXPECT_EQ(s.screen->score->currentValue, 0) << "the score counter restarts from 0";
    // The cleared pop-ups have left the container once this frame is over.
    s.world.Step();
    EXPECT_EQ(s.screen->poppingCont->GetTransform().ChildCount(), 0);
    // Followed again, each character once.
    CoreGameScene::Hit(*s.Mate(), *s.Opponent(), 5);
    // Exactly one number. If the show had subscribed to the character again without dropping the
    // earlier subscription, the hit would pop two.
    EXPECT_THAT(s.Pops(), ElementsAre("-5"));
    CoreGameScene::Kill(*s.Opponent(1), *s.Player());
    EXPECT_EQ(s.KillNotices(), 1);
    s.core->scoreController->IncScore(5, nullptr, ScoreController::ScoreType::DEFAULT_SCORE);
    // The round kept its 40 points through the revive, so 5 more make 45 although the counter had
    // gone back to 0.
    EXPECT_EQ(s.screen->score->targetValue, 45) << "catches up with the round's total";

    // A second death in the same round: no offer, the decline path at once.
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_TRUE(s.DeathPanel());
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);

    // Nor in a later round of the run.
    CoreGameScene::Kill(*s.Mate(), *s.Opponent());
    ASSERT_EQ(s.State(), &s.core->GS_GAME_OVER);
    s.app->Quit();
    s.world.Step();
    s.Play();
    EXPECT_FALSE(s.DeathPanel()) << "a new round's show hides it";
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_TRUE(s.DeathPanel());
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    // Still the single video from the first death: neither later death asked for another.
    EXPECT_EQ(s.sorbo->videoTypes.size(), 1u);
    s.world.Step();
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(UICoreGame, AVideoAnsweringAfterTheCountdownStillCounts) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "watched" : "not watched");
        CoreGameScene s;
        // Two seconds, so that the 180 frames (3 s) below outlast the countdown while the video is
        // out.
        s.def.maxReviveDuration = 2;
        s.OpenAndPlay();
        CoreGameScene::Kill(*s.Player(), *s.Opponent());
        s.screen->Revive();
        s.screen->Revive();  // a second press while it is out asks for nothing more
        EXPECT_EQ(s.sorbo->videosOut.size(), 1u);
        s.world.Steps(180);  // 3 s: the countdown ran out
        EXPECT_FALSE(s.OfferOpen());
        // The end of the countdown closes the offer but leaves the time scale to the video's
        // answer; the round must not run on behind the video.
        EXPECT_FLOAT_EQ(s.TimeScale(), kNearlyFrozen) << "the video is still out";
        s.sorbo->Answer(rewarded);
        EXPECT_FALSE(s.screen->isShowingRewardedVideo);
        EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
        // From here the outcome depends on the answer alone: a reward revives the player, and no
        // reward leaves the death panel, as it would with the offer still open.
        EXPECT_EQ(s.Player()->damageable->Alive(), rewarded);
        EXPECT_EQ(s.core->ReviveDone(), rewarded);
        EXPECT_EQ(s.DeathPanel(), !rewarded);
        EXPECT_FALSE(s.OfferOpen());
        s.world.Step();
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(UICoreGame, AVideoNotWatchedClosesTheOfferThroughTheDeclinePath) {
    CoreGameScene s;
    s.OpenAndPlay();
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    s.screen->Revive();
    // Asking for the video does not close the offer; the answer does, here long before the
    // countdown would have.
    EXPECT_TRUE(s.OfferOpen());
    s.sorbo->Answer(false);
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_TRUE(s.DeathPanel());
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    // An unwatched video must not use up the revive.
    EXPECT_FALSE(s.core->ReviveDone());
}

TEST(UICoreGame, WithoutTheFacadeNoOfferIsMadeAndAVideoAskedForEndsUnwatched) {
    CoreGameScene s;
    s.OpenAndPlay();
    // Removed before the death, so that the decision whether to offer a revive already finds no
    // facade.
    s.world.runtime().DestroyImmediate(Vantu::MetaSorbo::Instance().Get());
    CoreGameScene::Kill(*s.Player(), *s.Opponent());
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_TRUE(s.DeathPanel());
    EXPECT_FLOAT_EQ(s.TimeScale(), 1.0f);
    // Called directly because no offer is open to press a button on. The request ends within the
    // call, so the screen is not left waiting for an answer that cannot come.
    s.screen->Revive();
    EXPECT_FALSE(s.screen->isShowingRewardedVideo);
    EXPECT_FALSE(s.core->ReviveDone());
    // The whole list is compared: the missing facade is reported once, by the request for a video,
    // and the death before it adds no error.
    EXPECT_THAT(s.world.Errors(), ElementsAre(HasSubstr("there is no MetaSorbo to show a rewarded video")));
}

}  // namespace
