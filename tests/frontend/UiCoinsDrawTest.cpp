// The coin effect drawn offscreen: a win pops its coin over where it was won, the coin is drawn
// along its way to the target, and once it has arrived no coin is drawn anywhere.
#include <gtest/gtest.h>

#include <string>

#include "UiWindowFixture.h"
#include "game/GameTypes.h"
#include "game/ui/UICoins.h"
#include "platform/scene/Time.h"

namespace {

using Engine::Color;
using FrontendTesting::SameColour;
using FrontendTesting::UiWindow;
using FrontendTesting::ViewRect;

constexpr Color kCoin{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Color kTarget{0.1f, 0.2f, 0.8f, 1.0f};

/// scenes/Coins.json: pools, a 540 x 960 canvas (one unit a pixel) with the coins' target at
/// (470, 900) in view pixels and the widget; coins of a win pop 0.8 s apart, wait 0.25 s, then fly
/// for 1 s and go back to their pool.
struct CoinsWindow : UiWindow {
    UICoins* coins = nullptr;
    Engine::Transform* loot = nullptr;

    CoinsWindow() {
        EnsureGameTypes();
        for (Engine::SceneObject* root : Load("scenes/Coins.json"))
            if (Engine::Transform* t = root->GetTransform().Find("Coins"))
                coins = t->GetSceneObject().GetComponent<UICoins>();
        // Seen a quarter across and a quarter up: view pixel (135, 240).
        const Engine::Camera& camera = *Engine::Camera::Main();
        loot = &world.Make("Loot")->GetTransform();
        loot->SetPosition(camera.ViewportToWorldPoint({0.25f, 0.25f, 10}));
    }
    ~CoinsWindow() { world.runtime().NotifyQuit(); }

    /// Frames until game time has passed seconds.
    void RunTo(float seconds) {
        while (Engine::Time::GameTime() < seconds) Step();
    }
    /// Rows from y0 to y1 (view pixels) holding a coin-coloured pixel.
    int CoinRows(float y0, float y1) const {
        int rows = 0;
        for (float y = y0; y <= y1; y += 1) {
            for (float x = 0; x < 540; x += 2)
                if (SameColour(At(x, y), kCoin, 0.05f)) {
                    ++rows;
                    break;
                }
        }
        return rows;
    }
};

TEST(FrontendUiCoins, ACoinIsDrawnWhereItWasWonThenOnItsWayThenNoLonger) {
    CoinsWindow w;
    ASSERT_NE(w.coins, nullptr);
    w.Step();
    EXPECT_EQ(w.CoinRows(0, 959), 0) << "nothing won yet";
    w.ExpectFilled({440, 870, 500, 930}, kTarget, "the target");

    const float wonAt = Engine::Time::GameTime();
    w.coins->OnWinCurrency(2, w.loot);
    w.RunTo(wonAt + 0.1f);
    w.ExpectFilled({115, 220, 155, 260}, kCoin, "the first coin, waiting where it was won");

    // Half way through its flight (drawn a frame behind), the second coin not popped yet.
    w.RunTo(wonAt + 0.75f);
    EXPECT_EQ(w.CoinRows(210, 270), 0) << "nothing left at the source";
    const float y = 240 + 0.5f * (900 - 240);
    EXPECT_GT(w.CoinRows(y - 40, y + 40), 20) << "the coin half way up, around y " << y;
    EXPECT_EQ(w.CoinRows(y + 60, 959), 0) << "nothing above it";

    w.RunTo(wonAt + 3.0f);
    EXPECT_EQ(w.CoinRows(0, 959), 0) << "both coins arrived and went back to their pool";
    w.ExpectFilled({440, 870, 500, 930}, kTarget, "the target");
    EXPECT_TRUE(w.world.Errors().empty()) << w.world.Errors().front();
}

}  // namespace
