// The best-score panel: Setup places it at a world position (screen pixels under the HUD's
// canvas) and shows the score at once on its counter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "CoinsFixture.h"
#include "platform/ui/Text.h"

namespace {

using CoinsTesting::CoinsScene;
using Engine::Vector3;

TEST(UIBestScorePanelTest, SetupPlacesThePanelAndShowsItsScoreAtOnce) {
    struct Case {
        Vector3 at;
        int score;
        const char* shown;
    };
    CoinsScene s;
    s.Open(false);
    auto& counter = *s.bestScore->scoreCounter;
    const Engine::Text& text = *s.Find("BestScore/Score").GetComponent<Engine::Text>();
    for (const Case c :
         {Case{{120, 340, 0}, 777, "777"}, Case{{400, 900, 0}, 0, "0"}, Case{{270, 480, 0}, -12, "-12"}}) {
        s.bestScore->Setup(c.at, c.score);
        EXPECT_EQ(s.bestScore->GetTransform().Position(), c.at);
        EXPECT_EQ(counter.currentValue, c.score);
        EXPECT_EQ(counter.targetValue, c.score);
        EXPECT_EQ(text.text, c.shown);
        s.world.RunFor(3, 1.0 / 30.0);
        EXPECT_EQ(text.text, c.shown) << "no count follows";
        // The panel stays where it was put: the layout reads the move back as its anchored place.
        EXPECT_NEAR(s.bestScore->GetTransform().Position().x, c.at.x, 1e-3f);
        EXPECT_NEAR(s.bestScore->GetTransform().Position().y, c.at.y, 1e-3f);
    }
    EXPECT_TRUE(s.world.Errors().empty()) << s.world.Errors().front();
}

TEST(UIBestScorePanelTest, SetupWithoutACounterFailsNamingTheSetting) {
    CoinsScene s;
    s.Open(false);
    s.bestScore->scoreCounter = nullptr;
    try {
        s.bestScore->Setup({10, 10, 0}, 5);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("scoreCounter is not set"));
    }
}

}  // namespace
