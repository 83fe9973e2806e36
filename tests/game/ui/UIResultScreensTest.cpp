// The victory and game-over screens read from data over the real application root and round: the
// level number (the one just played), the score counted up from 0, the new-best badge; their
// buttons ask the facade for an interstitial and leave the round only once it is over, back to
// the main menu over the next (won) or the same (lost) level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace {

using AppTesting::kBestScore;
using AppTesting::kLevel;
using AppTesting::SavedFileWith;
using ScreensTesting::ScreensScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays rounds to their end in a ScreensScene and compares what the result screens show, and how
// they are left, with rows of expected values. Saved data and the facade switch have to be set
// before Open, because the launch takes them in; the round is then played, won or lost, and left
// by a click or a named call. BadgeCase feeds the new-best checks, while ResultCase runs the same
// bodies over both result screens. The scene's journal, screens and facade calls pile up, so they
// are cleared just before the step under test. Each test ends by requiring an error-free log.
struct BadgeCase {
    const char* name;
    long long oldBest;
    long long score;
    bool badge;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// reports instead of a dump of the struct's bytes.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class VictoryBadge : public ::testing::TestWithParam<BadgeCase> {};

// The badge test is "reaches", not "beats": against a saved best of 300, a score of 299 hides it
// and 300 already shows it. The second round runs in the same scene, so it meets the best that the
// first round left behind.
TEST_P(VictoryBadge, ShowsWhenTheScoreReachesTheOldBest) {
    const BadgeCase& c = GetParam();
    ScreensScene s;
    s.data.Write("SavedData.json", SavedFileWith({{kBestScore, c.oldBest}}));
    s.Open();
    s.Play();
    s.Win(c.score);
    ASSERT_THAT(s.Active(), ElementsAre("Victory"));
    EXPECT_EQ(s.Find("Victory/NewBest").ActiveSelf(), c.badge);
    // A later round without points: the badge only while the best is still 0.
    s.Click("Victory/Continue");
    s.Play();
    s.Win(0);
    // The best is now the larger of the two numbers: 300, 300 and 301 for the first three rows,
    // which a score of 0 does not reach. In the last row it is still 0, and 0 reaches 0, so the
    // badge shows again.
    EXPECT_EQ(s.Find("Victory/NewBest").ActiveSelf(), std::max(c.oldBest, c.score) == 0) << "second round";
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

// Three rows sit on and beside the boundary at 300, the fourth covers an empty save. The row names
// become part of the test names, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scores, VictoryBadge,
                         ::testing::Values(BadgeCase{"equal_to_the_old_best", 300, 300, true},
                                           BadgeCase{"one_below", 300, 299, false},
                                           BadgeCase{"one_above", 300, 301, true},
                                           BadgeCase{"first_round_no_score", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level index counts from 0 and the label from 1: index 0 is won as "Level 1", then index 1 is
// warmed up as "Level 2".
TEST(UIVictory, WinningLevel1Shows1ThenTheMainMenuShows2) {
    ScreensScene s;
    s.Open();
    s.Play();
    s.Win(40);
    ASSERT_THAT(s.Active(), ElementsAre("Victory"));
    EXPECT_EQ(s.Counter("Victory/Level").currentValue, 1);
    EXPECT_EQ(s.Shown("Victory/Level"), "Level 1");
    s.Click("Victory/Continue");
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(s.Shown("MainMenu/Level"), "Level 2");
    EXPECT_EQ(s.core->CurrentLevelIdx(), 1) << "the next level warmed up";
    // States are compared by address, as each one is an object held by the round itself.
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST(UIGameOver, LosingLevel3Shows3ThereAndAgainOnTheMainMenu) {
    ScreensScene s;
    // A saved index of 2 stands for the label "Level 3"; a loss must leave both as they are.
    s.data.Write("SavedData.json", SavedFileWith({{kLevel, 2}}));
    s.Open();
    EXPECT_EQ(s.Shown("MainMenu/Level"), "Level 3");
    s.Play();
    s.Lose(15);
    ASSERT_THAT(s.Active(), ElementsAre("GameOver"));
    EXPECT_EQ(s.Counter("GameOver/Level").currentValue, 3);
    EXPECT_EQ(s.Shown("GameOver/Level"), "Level 3");
    s.Click("GameOver/Retry");
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(s.Shown("MainMenu/Level"), "Level 3");
    EXPECT_EQ(s.core->CurrentLevelIdx(), 2) << "the same level warmed up";
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP) << "retry does not start the round by itself";
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

// One row per result screen. The won flag picks Win or Lose, and screen and button join into the
// path to click, such as "Victory/Continue".
struct ResultCase {
    const char* name;
    bool won;
    const char* screen;
    const char* button;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

const ResultCase kResults[] = {{"victory", true, "Victory", "Continue"},
                               {"game_over", false, "GameOver", "Retry"}};

class ResultScore : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultScore, CountsFrom0ToTheRoundsScoreEachRound) {
    const ResultCase& c = GetParam();
    const std::string score = std::string(c.screen) + "/Score";
    ScreensScene s;
    s.Open();
    // Delay 0.5 s and 1 s of count in the data; real time sampled between whole steps of the count.
    struct Round {
        long long points;
        // The count is linear and drops fractions. At 0.625 s it has run for 0.125 s, so 250
        // points give 31.25, shown as 31, and 36 give 4.5, shown as 4.
        std::vector<long long> shown;  // at 0.125, 0.375, ... 1.625 s
    };
    // The second score is the smaller one, so a count that went on from the last round's 250 could
    // not pass for a fresh one.
    for (const Round& r : {Round{250, {0, 0, 31, 93, 156, 218, 250}}, Round{36, {0, 0, 4, 13, 22, 31, 36}}}) {
        const long long points = r.points;
        SCOPED_TRACE(points);
        s.Play();
        c.won ? s.Win(points) : s.Lose(points);
        ASSERT_THAT(s.Active(), ElementsAre(c.screen));
        EXPECT_EQ(s.Counter(score).currentValue, 0) << "from 0, whatever the last round showed";
        EXPECT_EQ(s.Shown(score), "0");
        EXPECT_EQ(s.Counter(score).targetValue, points);
        std::vector<long long> shown;
        for (int i = 0; i < 7; ++i) {
            // One step of 0.125 s and six of 0.25 s end at 1.625 s, just past the end of the count
            // at 1.5 s, so the last sample must be the full score.
            s.world.Step(i == 0 ? 0.125 : 0.25);
            shown.push_back(s.Counter(score).currentValue);
        }
        EXPECT_EQ(shown, r.shown);
        EXPECT_EQ(s.Shown(score), std::to_string(points));
        s.Click(std::string(c.screen) + "/" + c.button);
        ASSERT_THAT(s.Active(), ElementsAre("MainMenu"));
    }
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScore, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

class ResultLeave : public ::testing::TestWithParam<ResultCase> {};

/// Plays a round to the result screen.
void ToResult(ScreensScene& s, const ResultCase& c) {
    s.Play();
    c.won ? s.Win(20) : s.Lose(20);
    ASSERT_THAT(s.Active(), ElementsAre(c.screen));
    // From here both lists hold just what leaving the screen causes, which lets the tests look at
    // the first entry and count exits.
    s.journal.clear();
    s.screens.clear();
}

TEST_P(ResultLeave, AtOnceWhenTheFacadeShowsNoInterstitial) {
    const ResultCase& c = GetParam();
    ScreensScene s;
    s.Open();
    ToResult(s, c);
    s.sorbo->calls.clear();
    s.Click(std::string(c.screen) + "/" + c.button);
    // The order counts: the interstitial is asked for first, and the banner comes with the return
    // to the main menu. No frame is stepped after the click, so all of it happens within the
    // click.
    EXPECT_THAT(s.sorbo->calls, ElementsAre("ShowInterstitial", "ShowBanner"));
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "onGameExited"), 1);
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_EQ(s.screens.front(), "show MainMenu") << "left through the application root";
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST_P(ResultLeave, OnlyOnceAnInterstitialCloses) {
    const ResultCase& c = GetParam();
    ScreensScene s;
    s.Open();
    s.sorbo->adsOn = true;
    ToResult(s, c);
    // Kept from before the click, to show that the round stays in its decided state during the
    // wait.
    GameStateType* decided = s.State();
    s.Click(std::string(c.screen) + "/" + c.button);
    ASSERT_EQ(s.sorbo->open.size(), 1u);
    // Passing frames alone must not end the wait; just the closing does.
    s.world.Steps(120);
    EXPECT_THAT(s.Active(), ElementsAre(c.screen)) << "while the interstitial plays";
    EXPECT_EQ(s.State(), decided);
    EXPECT_THAT(s.journal, ::testing::Not(::testing::Contains("onGameExited")));

    s.sorbo->CloseAll();
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_THAT(s.journal, ::testing::Contains("onGameExited"));
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    // A win moves from index 0 to 1, a loss stays at 0.
    EXPECT_EQ(s.core->CurrentLevelIdx(), c.won ? 1 : 0);
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST_P(ResultLeave, AnInterstitialClosingAfterTheScreenIsGoneTouchesNothing) {
    const ResultCase& c = GetParam();
    ScreensScene s;
    s.Open();
    s.sorbo->adsOn = true;
    ToResult(s, c);
    s.Click(std::string(c.screen) + "/" + c.button);
    ASSERT_EQ(s.sorbo->open.size(), 1u);
    // The screen goes while its interstitial is still open, so the closing call arrives with no
    // screen left to act for it.
    s.world.runtime().DestroyImmediate(&s.Find(c.screen));
    s.sorbo->CloseAll();
    EXPECT_THAT(s.journal, ::testing::Not(::testing::Contains("onGameExited")));
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

TEST_P(ResultLeave, WithoutAFacadeAtOnceWithAWarning) {
    const ResultCase& c = GetParam();
    ScreensScene s;
    s.withFacade = false;
    s.Open();
    ToResult(s, c);
    s.Click(std::string(c.screen) + "/" + c.button);
    EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
    EXPECT_EQ(s.State(), &s.core->GS_WARMUP);
    EXPECT_THAT(s.world.log().Texts(Engine::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr("no MetaSorbo in the scene, no interstitial")));
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultLeave, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIResultScreens, QuitFromDataLeavesTheRoundAndTheVictoryScreenHidesItselfAfter) {
    for (const ResultCase& c : kResults) {
        SCOPED_TRACE(c.name);
        ScreensScene s;
        s.Open();
        ToResult(s, c);
        // The cast gives both branches the common type UIMenu, without which the conditional
        // expression would not compile.
        UIMenu& screen = c.won ? static_cast<UIMenu&>(*s.victory) : *s.gameOver;
        ASSERT_TRUE(Engine::TypeRegistry::Instance().CallMethod(screen, "Quit", {}));
        EXPECT_THAT(s.journal, ::testing::Contains("onGameExited"));
        EXPECT_THAT(s.Active(), ElementsAre("MainMenu"));
        // The leave shows the main menu and hides the rest; the victory screen's own hide follows.
        EXPECT_EQ(s.screens.front(), "show MainMenu");
        const std::string hide = std::string("hide ") + c.screen;
        // "hide Victory" is counted twice, once from the leave and once from the screen's own
        // hide; "hide GameOver" comes from the leave alone.
        EXPECT_EQ(std::count(s.screens.begin(), s.screens.end(), hide), c.won ? 2 : 1);
        EXPECT_EQ(s.screens.back(), c.won ? hide : "hide GameOver");
        EXPECT_THAT(s.world.Errors(), IsEmpty());
    }
}

}  // namespace
