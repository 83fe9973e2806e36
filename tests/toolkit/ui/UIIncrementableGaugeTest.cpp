// The incrementable gauge: targets clamped by SetTargetValue but not by QuickResetToLevel, speeds
// in fractions per real second (whatever the time scale), level transitions at once or smooth
// (fill, wrap, ...), and the value shown on a rectangle's maximum anchor and an image's fill.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace {

using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Testing::RectLayout;
using Engine::Testing::UiWorld;
using Vantu::Toolkit::UI::UIIncrementableGauge;

// The frame counts below follow from this step: a speed of 2 moves the value by 2/60 a tick, so 0
// to 1 takes 30 ticks.
constexpr double kFrame = 1.0 / 60.0;

/// A gauge driving a bar rectangle and a filled image on a 540 x 960 canvas.
struct GaugeScene {
    UiWorld ui{540, 960};
    RectTransform* bar = nullptr;
    Image* image = nullptr;
    UIIncrementableGauge* gauge = nullptr;

    // The toolkit types are registered before the gauge is added. Size and speed fields keep their
    // defaults, so a test sets those it depends on.
    GaugeScene() {
        Vantu::Toolkit::EnsureToolkitTypes();
        // The second pair is the anchor maximum. 0.3 and 0.4 differ from each other and from the
        // values the tests show, so an axis the gauge left alone can be told from one it wrote.
        bar = &ui.Make("Bar", RectLayout{{0, 0}, {0.3f, 0.4f}, {0, 0}, {0, 0}, {}});
        image = bar->GetSceneObject().AddComponent<Image>();
        image->type = Image::Type::Filled;
        gauge = bar->GetSceneObject().AddComponent<UIIncrementableGauge>();
        gauge->gaugeRect = bar;
        gauge->gaugeImage = image;
    }
    void Step() { ui.world().Step(kFrame); }
    /// Frames until the shown value equals value, at most limit (limit + 1: never).
    int FramesUntil(float value, int limit) {
        // The value is read after each step, so the smallest result is 1. Exact comparison works
        // because the gauge lands on its target instead of stopping near it. A result of limit + 1
        // fails the caller's upper bound.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (gauge->CurrentValue() == value) return i;
        }
        return limit + 1;
    }
};

TEST(UIIncrementableGauge, StartsEmptyAndShowsNothingUntilTold) {
    GaugeScene s;
    s.image->fillAmount = 1.0f;  // set after the creation hook: the first tick shows 0 again
    s.Step();
    // Without a target the level and the value both stay at 0, so the tick writes 0 over the fill
    // of 1 set above.
    EXPECT_EQ(s.gauge->CurrentValue(), 0.0f);
    EXPECT_EQ(s.gauge->currentLevel, 0);
    EXPECT_EQ(s.image->fillAmount, 0.0f);
}

// storedTarget is targetValue right after the call. shownAtOnce is the current value before any
// tick has run.
struct ClampCase {
    const char* name;
    bool quickReset;
    float storedTarget;
    float shownAtOnce;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class GaugeClamping : public ::testing::TestWithParam<ClampCase> {};

// Both calls ask for 1.5 on level 0. SetTargetValue stores 1 and leaves the shown value at 0 for
// the ticks to move, while QuickResetToLevel puts 1.5 into target and value at once.
TEST_P(GaugeClamping, OnlySetTargetValueClamps) {
    const ClampCase& c = GetParam();
    GaugeScene s;
    if (c.quickReset)
        s.gauge->QuickResetToLevel(0, 1.5f);
    else
        s.gauge->SetTargetValue(1.5f, 0);
    EXPECT_EQ(s.gauge->targetValue, c.storedTarget);
    EXPECT_EQ(s.gauge->CurrentValue(), c.shownAtOnce);
    // Two seconds of ticks are more than the clamped case needs to climb from 0 to 1 at the
    // default speed of 1 a second.
    for (int i = 0; i < 120; ++i) s.Step();
    EXPECT_EQ(s.gauge->CurrentValue(), c.storedTarget) << "at rest on the target";
    // A value of 1.5 still gives a fill of 1: the limit is applied when showing, not to the stored
    // value.
    EXPECT_EQ(s.image->fillAmount, 1.0f) << "a full bar either way";
    EXPECT_EQ(s.bar->AnchorMax(), Vector2(0.3f, 0.4f)) << "neither x nor y follows the value";
}

// The lambda turns the case name into part of the test name, so names may hold only letters,
// digits and underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(Targets, GaugeClamping,
                         ::testing::Values(ClampCase{"SetTargetValue", false, 1.0f, 0.0f},
                                           ClampCase{"QuickResetToLevel", true, 1.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// QuickResetToLevel is the way to get an unclamped 1.5 stored. Repeating the same value and level
// must then leave it alone, which shows that the comparison is made with the value as given and
// before clamping.
TEST(UIIncrementableGauge, TheSameTargetAgainChangesNothing) {
    GaugeScene s;
    s.gauge->QuickResetToLevel(3, 1.5f);
    s.gauge->SetTargetValue(1.5f, 3);  // clamped it would be 1
    EXPECT_EQ(s.gauge->targetValue, 1.5f);
    EXPECT_EQ(s.gauge->targetLevel, 3);
    EXPECT_EQ(s.gauge->currentLevel, 3);
    EXPECT_EQ(s.gauge->CurrentValue(), 1.5f);
}

// frames is the distance divided by the speed that applies, times 60. The other speed is chosen
// far off, so using the wrong one misses the bounds.
struct SpeedCase {
    const char* name;
    float from, to;
    float incSpeed, decSpeed;
    int frames;  // at 60 frames per second
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class GaugeSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(GaugeSpeed, MovesAtItsSpeedInFractionsPerSecond) {
    const SpeedCase& c = GetParam();
    GaugeScene s;
    s.gauge->incSpeed = c.incSpeed;
    s.gauge->decSpeed = c.decSpeed;
    // The reset places value and target on the start without movement. The new target then stays
    // on level 0, so no level transition takes part in the count.
    s.gauge->QuickResetToLevel(0, c.from);
    s.gauge->SetTargetValue(c.to, 0);
    const int frames = s.FramesUntil(c.to, 200);
    // One frame either way for the rounding of the sum of frame steps.
    EXPECT_GE(frames, c.frames);
    EXPECT_LE(frames, c.frames + 1);
    // One more tick shows that the gauge neither overshoots nor swings back after arriving.
    s.Step();
    EXPECT_EQ(s.gauge->CurrentValue(), c.to) << "and stays there";
}

// Rising: 1 / 2 = 0.5 s, 30 frames, where decSpeed would need 120. Falling: 1 / 4 = 0.25 s, 15
// frames, where incSpeed would need 120. Part way: 0.5 / 1 = 0.5 s, 30 frames, where 9 a second
// would need about 4.
INSTANTIATE_TEST_SUITE_P(Speeds, GaugeSpeed,
                         ::testing::Values(SpeedCase{"RisingAtIncSpeed", 0.0f, 1.0f, 2.0f, 0.5f, 30},
                                           SpeedCase{"FallingAtDecSpeed", 1.0f, 0.0f, 0.5f, 4.0f, 15},
                                           SpeedCase{"PartWayUp", 0.25f, 0.75f, 1.0f, 9.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIIncrementableGauge, MovesOnRealTimeWhileTheGameIsAllButFrozen) {
    GaugeScene s;
    // On scaled time the 30 ticks would add up to 0.00005 s and the gauge would hardly move. On
    // real time they are 0.5 s, which gives 0.5 at the default speed of 1.
    s.ui.world().runtime().SetTimeScale(0.0001);
    s.gauge->SetTargetValue(1.0f, 0);
    for (int i = 0; i < 30; ++i) s.Step();
    EXPECT_NEAR(s.gauge->CurrentValue(), 0.5f, 1e-3f);
    EXPECT_NEAR(s.image->fillAmount, 0.5f, 1e-3f);
}

struct JumpCase {
    const char* name;
    int level;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class GaugeLevelJump : public ::testing::TestWithParam<JumpCase> {};

// A change of level skips the movement: one tick takes over level and value together. Moving at
// the default speed would show about 0.217 after that tick, not 0.7. Levels may go below 0, as the
// lost level does here.
TEST_P(GaugeLevelJump, WithoutSmoothTransitionShowsTheTargetOnTheNextTick) {
    GaugeScene s;
    s.gauge->QuickResetToLevel(0, 0.2f);
    s.gauge->SetTargetValue(0.7f, GetParam().level);
    s.Step();
    EXPECT_EQ(s.gauge->currentLevel, GetParam().level);
    EXPECT_EQ(s.gauge->CurrentValue(), 0.7f);
    EXPECT_EQ(s.image->fillAmount, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Levels, GaugeLevelJump,
                         ::testing::Values(JumpCase{"Gained", 1}, JumpCase{"Lost", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

/// What a run of ticks showed: "fill" / "empty" for a stretch towards 1 / 0 within a level, "wrap"
/// for a level change, "rise" / "fall" for the last stretch towards the target, "rest" once there.
std::vector<std::string> Trace(GaugeScene& s, float target, int frames) {
    std::vector<std::string> phases;
    // Equal neighbours are merged, so the trace gives the order of the phases and does not depend
    // on how many ticks each one lasts.
    auto push = [&](const std::string& phase) {
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    };
    for (int i = 0; i < frames; ++i) {
        // Level and value are taken before the step, because a phase is judged by what the tick
        // changed.
        const int level = s.gauge->currentLevel;
        const float value = s.gauge->CurrentValue();
        s.Step();
        const float now = s.gauge->CurrentValue();
        // The level change is tested first: on a wrap the value jumps to the other end, and
        // comparing it with the old one would report the wrong direction.
        if (s.gauge->currentLevel != level) {
            // A wrap shows the other end of the bar, with the level one step nearer the target.
            EXPECT_EQ(now, s.gauge->currentLevel > level ? 0.0f : 1.0f) << "tick " << i;
            EXPECT_EQ(std::abs(s.gauge->currentLevel - level), 1) << "tick " << i;
            push("wrap");
        } else if (s.gauge->currentLevel != s.gauge->targetLevel) {
            // The level is still short of its target, so the bar is on its way to an end and not
            // to the target value.
            push(now > value ? "fill" : "empty");
        } else if (now == target && value == target) {
            // The value must equal the target before and after the tick. The tick that arrives
            // therefore still counts as a rise or a fall.
            push("rest");
        } else {
            push(now > value ? "rise" : "fall");
        }
    }
    return phases;
}

// The target value 0.25 lies below the start 0.5, so a gauge that ignored levels would fall. At 3
// a second, 0.5 to 1 takes 10 ticks and the full second level 20. The last 0.25 takes 15 at the
// default incSpeed, so 120 ticks leave room for the rest.
TEST(UIIncrementableGauge, ASmoothGainOfTwoLevelsFillsAndWrapsTwiceThenRises) {
    GaugeScene s;
    s.gauge->smoothLevelUp = true;
    s.gauge->levelincSpeed = 3.0f;
    s.gauge->QuickResetToLevel(0, 0.5f);
    s.gauge->SetTargetValue(0.25f, 2);
    EXPECT_EQ(Trace(s, 0.25f, 120),
              (std::vector<std::string>{"fill", "wrap", "fill", "wrap", "rise", "rest"}));
    EXPECT_EQ(s.gauge->currentLevel, 2);
    EXPECT_EQ(s.gauge->CurrentValue(), 0.25f);
}

// The mirror case: the target value 0.75 lies above the start 0.5, yet the bar first empties,
// wraps to 1 on level 1 and comes down to 0.75 from there.
TEST(UIIncrementableGauge, ASmoothLossEmptiesAndWrapsThenFalls) {
    GaugeScene s;
    s.gauge->smoothLevelDown = true;
    s.gauge->smoothLevelUp = true;  // not used going down
    s.gauge->levelincSpeed = 3.0f;
    s.gauge->QuickResetToLevel(2, 0.5f);
    s.gauge->SetTargetValue(0.75f, 1);
    EXPECT_EQ(Trace(s, 0.75f, 120), (std::vector<std::string>{"empty", "wrap", "fall", "rest"}));
    EXPECT_EQ(s.gauge->currentLevel, 1);
}

TEST(UIIncrementableGauge, ASmoothLevelUpTakesItsOwnSpeed) {
    GaugeScene s;
    s.gauge->smoothLevelUp = true;
    s.gauge->levelincSpeed = 6.0f;
    // At this speed a full bar would take 10 s, so the wrap on tick 10 can come from levelincSpeed
    // alone.
    s.gauge->incSpeed = 0.1f;
    s.gauge->SetTargetValue(0.0f, 1);
    // 0 to 1 at 6 a second: 10 frames, the wrap on the last of them.
    EXPECT_EQ(s.FramesUntil(1.0f, 9), 10) << "1 is reached and wrapped in the same tick";
    s.Step();
    EXPECT_EQ(s.gauge->currentLevel, 1);
    EXPECT_EQ(s.gauge->CurrentValue(), 0.0f);
}

// x and y choose the anchor axes that follow the value, and fill is the expected fill after
// imageMaxFillRatio.
struct ShowCase {
    const char* name;
    bool x, y;
    float value;
    Vector2 anchorMax;
    float fill;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class GaugeShows : public ::testing::TestWithParam<ShowCase> {};

TEST_P(GaugeShows, TheAnchorsChosenAndTheFillTimesItsMaximum) {
    const ShowCase& c = GetParam();
    GaugeScene s;
    s.gauge->x = c.x;
    s.gauge->y = c.y;
    s.gauge->imageMaxFillRatio = 0.8f;
    s.gauge->QuickResetToLevel(0, c.value);
    // No tick has run yet: QuickResetToLevel itself writes the anchors and the fill.
    EXPECT_EQ(s.bar->AnchorMax(), c.anchorMax);
    EXPECT_FLOAT_EQ(s.image->fillAmount, c.fill);
    EXPECT_EQ(s.gauge->CurrentValue(), c.value) << "stored as given";
    s.Step();
    // The bar is laid out from the anchors: x of 540 pixels and y of 960 follow them.
    const auto corners = s.bar->GetWorldCorners();
    // Corner 2 is the maximum corner. With zero offsets it lies at the canvas size times the
    // anchor: for XOnly 540 * 0.6 = 324 and 960 * 0.4 = 384.
    EXPECT_NEAR(corners[2].x, 540.0f * c.anchorMax.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960.0f * c.anchorMax.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Values, GaugeShows,
                         ::testing::Values(ShowCase{"XOnly", true, false, 0.6f, {0.6f, 0.4f}, 0.48f},
                                           ShowCase{"YOnly", false, true, 0.6f, {0.3f, 0.6f}, 0.48f},
                                           ShowCase{"Both", true, true, 0.25f, {0.25f, 0.25f}, 0.2f},
                                           ShowCase{"Neither", false, false, 0.6f, {0.3f, 0.4f}, 0.48f},
                                           ShowCase{"AboveOneIsFull", true, true, 1.5f, {1, 1}, 0.8f},
                                           ShowCase{"BelowZeroIsEmpty", true, false, -0.5f, {0, 0.4f}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both references are optional. The value still reaches 0.5 after about 30 of the 60 ticks, and no
// error is logged on the way.
TEST(UIIncrementableGauge, WithNeitherRectangleNorImageItOnlyTracksItsValues) {
    GaugeScene s;
    s.gauge->gaugeRect = nullptr;
    s.gauge->gaugeImage = nullptr;
    s.gauge->SetTargetValue(0.5f, 0);
    for (int i = 0; i < 60; ++i) s.Step();
    EXPECT_EQ(s.gauge->CurrentValue(), 0.5f);
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

TEST(UIIncrementableGauge, IsAuthoredInData) {
    Engine::Testing::TestWorld world;
    Vantu::Toolkit::EnsureToolkitTypes();
    Engine::AssetDatabase assets("/nonexistent");
    // The scene is registered from memory, so the directory need not exist. The "ref" entries name
    // components by their "id". The numbers all differ, so a mix-up of two fields would show.
    assets.AddFile("scenes/S.json", R"({"scene": [{"name": "Hud", "components": [{"type": "Canvas"}],
      "children": [{"name": "Bar", "components": [
        {"type": "RectTransform", "id": "rect", "fields": {"anchorMax": {"x": 1, "y": 1}}},
        {"type": "Image", "id": "img", "fields": {"type": 1, "fillAmount": 1}},
        {"type": "UIIncrementableGauge", "fields": {"incSpeed": 2, "decSpeed": 3, "levelincSpeed": 4,
          "gaugeRect": {"ref": "rect"}, "gaugeImage": {"ref": "img"}, "imageMaxFillRatio": 0.5,
          "x": true, "y": false, "smoothLevelUp": true, "smoothLevelDown": true}}]}]}]})");
    auto roots = assets.LoadScene("scenes/S.json", world.runtime());
    ASSERT_EQ(roots.size(), 1u);
    auto* gauge = roots[0]->GetTransform().Find("Bar")->GetSceneObject().GetComponent<UIIncrementableGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->incSpeed, 2.0f);
    EXPECT_EQ(gauge->decSpeed, 3.0f);
    EXPECT_EQ(gauge->levelincSpeed, 4.0f);
    EXPECT_EQ(gauge->imageMaxFillRatio, 0.5f);
    EXPECT_TRUE(gauge->x);
    EXPECT_FALSE(gauge->y);
    EXPECT_TRUE(gauge->smoothLevelUp);
    EXPECT_TRUE(gauge->smoothLevelDown);
    // These stop the test before the handles are used below.
    ASSERT_TRUE(gauge->gaugeImage);
    ASSERT_TRUE(gauge->gaugeRect);
    // The creation hook showed 0 on both.
    EXPECT_EQ(gauge->gaugeImage->fillAmount, 0.0f);
    // Just x follows the value, so the authored maximum (1, 1) becomes (0, 1). This needs the
    // fields and references to be filled in before the creation hook runs.
    EXPECT_EQ(gauge->gaugeRect->AnchorMax(), Vector2(0, 1));
}

}  // namespace
