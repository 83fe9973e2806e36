// The frame-rate counter: frames over real seconds, shown once more than refreshRate has gone by,
// rounded to a whole number; hidden at start unless startVisible, and shown or hidden by a call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "toolkit/device/FpsCounter.h"

namespace Vantu::Toolkit {
namespace {

using Engine::Testing::TestWorld;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// A counter writing to a text wrapper over one plain text.
struct FpsScene {
    // Declared first, so it outlives the two pointers below, which refer to components made in it.
    TestWorld world;
    FpsCounter* counter = nullptr;
    Engine::Text* label = nullptr;

    // The fields are set after the component is added but before any frame runs, because the start
    // hook reads startVisible on the first Step. The wrapper sits on the same object as the plain
    // text, so what the counter writes to it can be read back through label.
    explicit FpsScene(bool startVisible = true, float refreshRate = 1.0f) {
        Engine::SceneObject* text = world.Make("FpsText");
        label = text->AddComponent<Engine::Text>();
        auto* wrapper = text->AddComponent<TextWrapper>();
        counter = world.Make("Fps")->AddComponent<FpsCounter>();
        counter->startVisible = startVisible;
        counter->refreshRate = refreshRate;
        counter->targetText = wrapper;
    }
};

struct FpsCase {
    // Becomes part of the GoogleTest name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    float refreshRate;
    std::vector<double> frames;      // real deltas, the first frame starts the counter
    std::vector<std::string> shown;  // each value written, in order
    double timeScale = 1.0;
};

void PrintTo(const FpsCase& c, std::ostream* os) { *os << c.name; }

// Splits the given time into equal frames: Even(5, 1.25) is five frames of 0.25 s.
std::vector<double> Even(int frames, double seconds) { return std::vector<double>(frames, seconds / frames); }

// Takes the first list by value, so appending to it leaves the caller's list alone.
std::vector<double> Then(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FpsCounterCases : public ::testing::TestWithParam<FpsCase> {};

// Plays the frames one by one and collects the label each time the counter refreshes, so the
// number of refreshes is checked as well as their values.
TEST_P(FpsCounterCases, ShowsFramesPerRealSecond) {
    const FpsCase& c = GetParam();
    FpsScene s(true, c.refreshRate);
    s.world.runtime().SetTimeScale(c.timeScale);
    std::vector<std::string> shown;
    for (double delta : c.frames) {
        s.world.Step(delta);
        // A frame that only counts leaves frameCount at 1 or more; it is back at 0 only when that
        // frame refreshed. Comparing label texts instead would miss a refresh that writes the same
        // number again.
        if (s.counter->frameCount == 0) shown.push_back(s.label->text);
    }
    EXPECT_THAT(shown, ElementsAreArray(c.shown));
    // A case may expect no refresh at all, and back() on an empty vector is undefined.
    if (!c.shown.empty()) {
        EXPECT_EQ(s.counter->lastFpsValueStr, c.shown.back());
    }
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

// 58 frames in 1.01 s give 57.4, shown as 57. In the halves case the sum first passes 1.75 at the
// fifth frame, with 2.0 s: 5 / 2.0 = 2.5, shown as 3. The long frame gives 2 / 2.5 = 0.8, shown as
// 1. Frames of 0.25 s and 0.5 s add up exactly in binary, so the case that lands right on the
// refresh rate does not depend on rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, FpsCounterCases,
    ::testing::Values(FpsCase{"FiftyEightFramesInOnePointOhOneSeconds", 1.0f, Even(58, 1.01), {"57"}},
                      FpsCase{"ExactlyTheRefreshRateIsNotYetMore", 1.0f, Even(4, 1.0), {}},
                      FpsCase{"TheFrameAfterItRefreshes", 1.0f, Even(5, 1.25), {"4"}},
                      FpsCase{"HalvesRoundAwayFromZero", 1.75f, {0.25, 0.25, 0.5, 0.5, 0.5}, {"3"}},
                      FpsCase{"EachRefreshCountsAfresh", 1.0f, Then(Even(3, 1.5), Even(5, 1.25)), {"2", "4"}},
                      FpsCase{"RealTimeCountsWhenGameTimeStands", 1.0f, Even(58, 1.01), {"57"}, 0.0},
                      FpsCase{"ALongFrameCountsItsWholeLength", 1.0f, {0.5, 2.0}, {"1"}},
                      FpsCase{
                          "ARefreshRateOfZeroShowsEveryFrame", 0.0f, {0.5, 0.25, 0.125}, {"2", "4", "8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stops one frame short of the first case above: 57 of the 58 frames make about 0.993 s, still
// under the refresh rate of 1 s. The sum is compared with a tolerance because the frame length has
// no exact binary form.
TEST(FpsCounterTest, FiftySevenFramesOfThoseShowNothingYet) {
    FpsScene s;
    for (double delta : Even(58, 1.01)) {
        s.world.Step(delta);
        if (s.counter->frameCount == 57) break;
    }
    EXPECT_EQ(s.label->text, "");
    EXPECT_EQ(s.counter->lastFpsValueStr, "");
    EXPECT_NEAR(s.counter->accum, 57 * 1.01 / 58, 1e-5);
}

TEST(FpsCounterTest, StartsHiddenUnlessVisibleAndTogglesItsOwnObject) {
    FpsScene hidden(false);
    hidden.world.Step(0.5);
    EXPECT_FALSE(hidden.counter->GetSceneObject().ActiveSelf()) << "hidden by its start hook";
    // Three seconds pass, well over the refresh rate, so a counter that ticked while hidden would
    // have written something.
    hidden.world.Steps(6, 0.5);
    EXPECT_EQ(hidden.counter->frameCount, 0) << "a hidden counter does not tick";
    EXPECT_EQ(hidden.label->text, "");

    hidden.counter->ToggleVisibility();
    EXPECT_TRUE(hidden.counter->GetSceneObject().ActiveSelf());
    // Three frames of 0.5 s pass the 1 s limit with the third: 3 / 1.5 = 2.
    hidden.world.Steps(3, 0.5);
    EXPECT_EQ(hidden.label->text, "2") << "the hidden frames do not count";
    hidden.counter->ToggleVisibility();
    EXPECT_FALSE(hidden.counter->GetSceneObject().ActiveSelf());

    FpsScene visible(true);
    // The same three frames are enough from a cold start, so the frame that runs the start hook is
    // counted too.
    visible.world.Steps(3, 0.5);
    EXPECT_TRUE(visible.counter->GetSceneObject().ActiveSelf());
    EXPECT_EQ(visible.label->text, "2");
}

// A null target skips only the writing: the value is still worked out and kept in lastFpsValueStr,
// and no error is raised.
TEST(FpsCounterTest, WithoutATargetItStillCounts) {
    FpsScene s;
    s.counter->targetText = nullptr;
    s.world.Steps(3, 0.5);
    EXPECT_EQ(s.counter->lastFpsValueStr, "2");
    EXPECT_EQ(s.label->text, "");
    EXPECT_THAT(s.world.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Vantu::Toolkit
