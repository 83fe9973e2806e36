// UIIncrementableCounter: counting to a new target on real time after a delay, the animator's
// triggers, its text (plain, formatted, localized) and counts across the whole 64-bit range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Vantu::Toolkit::UI {
namespace {

using Engine::LogLevel;
using Engine::Testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A counter writing to a Text through a TextWrapper, with an animator declaring both triggers.
struct CounterFixture {
    // Members initialise in declaration order and each component is added to an object made before
    // it, so moving world or object below the others would use them before they are set.
    TestWorld world;
    Engine::AnimatorController controller;
    Engine::SceneObject* object = world.Make("Counter");
    Engine::Text* shown = object->AddComponent<Engine::Text>();
    TextWrapper* wrapper = object->AddComponent<TextWrapper>();
    Engine::Animator* animator = world.Make("Anim", object)->AddComponent<Engine::Animator>();
    UIIncrementableCounter* counter = object->AddComponent<UIIncrementableCounter>();

    CounterFixture(float delay, float incDuration) {
        for (const char* name : {"Increment", "Decrement"}) {
            Engine::AnimatorControllerParameter p;
            p.name = name;
            p.type = Engine::AnimatorControllerParameterType::Trigger;
            controller.parameters.push_back(p);
        }
        // The only state has no transitions, so none can use up a trigger before a test reads it.
        Engine::AnimatorState idle;
        idle.name = "Idle";
        controller.states.push_back(idle);
        animator->controller = &controller;
        counter->delay = delay;
        counter->incDuration = incDuration;
        counter->text = wrapper;
        counter->animator = animator;
    }
    bool Increment() const { return animator->GetBool("Increment"); }
    bool Decrement() const { return animator->GetBool("Decrement"); }
    /// Steps frames of step seconds of real time until time t (from the start) and answers the
    /// value then.
    int64_t At(double t, double step) {
        while (Engine::Time::RealTimeD() + step <= t + 1e-9) world.Step(step);
        // The loop takes no step that would pass t, and the 1e-9 absorbs rounding in the summed
        // time. From 0.25 with steps of 0.125, a t of 0.5 runs two frames. A step that does not
        // divide the interval would leave the value of an earlier moment.
        return counter->currentValue;
    }
};

TEST(UIIncrementableCounterTest, CountsOnRealTimeAfterTheDelayWhateverTheTimeScale) {
    // Both scales must give the same samples. At 0.0001 a counter on game time would hardly leave
    // 0.
    for (float scale : {1.0f, 0.0001f}) {
        SCOPED_TRACE(scale);
        CounterFixture f(0.5f, 1.0f);
        // Runs a first frame while real time stays at 0, so the target change below falls exactly
        // on 0.25.
        f.world.Step(0.0);
        Engine::Time::SetTimeScale(scale);
        f.counter->Init(0);
        // The target changes at real time 0.25.
        f.world.Step(0.25);
        f.counter->SetTargetValue(100);
        struct Sample {
            double t;
            int64_t value;
        };
        // The change at 0.25 plus the delay of 0.5 starts the count at 0.75, and it ends one
        // second later at 1.75. At 1.0 a quarter of the second has passed, which gives 25.
        for (const Sample& s : {Sample{0.5, 0}, Sample{0.75, 0}, Sample{1.0, 25}, Sample{1.25, 50},
                                Sample{1.5, 75}, Sample{1.75, 100}, Sample{3.0, 100}}) {
            EXPECT_EQ(f.At(s.t, 0.125), s.value) << "at " << s.t << " s";
        }
        EXPECT_EQ(f.shown->text, "100");
    }
}

TEST(UIIncrementableCounterTest, HalfASecondDelayAndOneSecondCount) {
    CounterFixture f(0.5f, 1.0f);
    // There is no Init here: the counter starts from 0, and the delay runs from real time 0, so
    // the count covers 0.5 to 1.5.
    f.counter->SetTargetValue(100);  // at real time 0, before the first frame
    EXPECT_EQ(f.At(0.5, 0.25), 0);
    EXPECT_EQ(f.At(1.0, 0.25), 50);
    EXPECT_EQ(f.At(1.5, 0.25), 100);
    EXPECT_EQ(f.At(2.0, 0.25), 100);
}

TEST(UIIncrementableCounterTest, TruncatesTowardZeroAndShowsEachStep) {
    CounterFixture f(0.0f, 1.0f);
    f.counter->Init(0);
    f.counter->SetTargetValue(3);
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i) {
        f.world.Step(0.25);
        texts.push_back(f.shown->text);
    }
    // The quarters of 3 are 0.75, 1.5, 2.25 and 3, cut to 0, 1, 2 and 3, where rounding would
    // already show 1 in the first frame. The fifth frame lies past the end and stays at 3.
    EXPECT_THAT(texts, ElementsAre("0", "1", "2", "3", "3"));
    // Counting down truncates toward zero too: -0.75 shows 0.
    f.counter->Init(0);
    f.counter->SetTargetValue(-3);
    f.world.Step(0.25);
    EXPECT_EQ(f.shown->text, "0");
    f.world.Step(0.25);
    // Halfway is -1.5, which gives -1, while rounding down would give -2.
    EXPECT_EQ(f.shown->text, "-1");
}

TEST(UIIncrementableCounterTest, TriggersFollowTheDirectionOfTheTarget) {
    CounterFixture f(0.0f, 1.0f);
    f.world.Step();
    f.counter->Init(10);
    EXPECT_FALSE(f.Increment());
    EXPECT_FALSE(f.Decrement()) << "Init sets no trigger";
    f.counter->SetTargetValue(20);
    EXPECT_TRUE(f.Increment());
    EXPECT_FALSE(f.Decrement());
    // No frame has run since the last call, so the value is still 10, and 5 lies below both it and
    // the old target of 20.
    f.counter->SetTargetValue(5);
    EXPECT_FALSE(f.Increment()) << "a lower target resets Increment";
    EXPECT_TRUE(f.Decrement());
    f.At(5.0, 0.25);
    EXPECT_EQ(f.counter->currentValue, 5);

    // The same target changes nothing, not even the trigger or the start of the count.
    f.animator->ResetTrigger("Decrement");
    // The trigger was just cleared by hand, so the repeated target would be noticed if it set the
    // trigger again.
    const float started = f.counter->lastTargetChangeTime;
    f.counter->SetTargetValue(5);
    EXPECT_FALSE(f.Decrement());
    EXPECT_EQ(f.counter->lastTargetChangeTime, started);

    // An animator whose own object is inactive gets nothing; the count still runs.
    f.animator->GetSceneObject().SetActive(false);
    // 7 is above the current 5 and would set Increment on an active animator. The target must be
    // taken all the same.
    f.counter->SetTargetValue(7);
    EXPECT_FALSE(f.Increment());
    EXPECT_EQ(f.counter->targetValue, 7);
}

TEST(UIIncrementableCounterTest, ANewTargetRestartsFromTheValueShownWithTheFullDelay) {
    CounterFixture f(0.5f, 1.0f);
    f.counter->SetTargetValue(100);
    EXPECT_EQ(f.At(1.0, 0.25), 50);
    // At 1.0 the value is 50, which becomes the new starting point. The delay holds it until 1.5,
    // the halfway point at 2.0 gives 25, and the count ends at 2.5.
    f.counter->SetTargetValue(0);
    EXPECT_EQ(f.counter->lastTargetChangeValue, 50);
    EXPECT_EQ(f.At(1.5, 0.25), 50) << "the delay again";
    EXPECT_EQ(f.At(2.0, 0.25), 25);
    EXPECT_EQ(f.At(2.5, 0.25), 0);
}

TEST(UIIncrementableCounterTest, CountsAcrossTheWhole64BitRangeAndEndOnTheTarget) {
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* name;
        int64_t from;
        int64_t to;
    };
    // From min to max the distance is 2^64 - 1, which does not fit in int64_t, so these cases
    // catch a plain signed subtraction of start from target.
    const Case cases[] = {
        {"0 to 2^62", 0, int64_t{1} << 62},
        {"min to max", min, max},
        {"max to min", max, min},
        {"0 to max", 0, max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CounterFixture f(0.0f, 1.0f);
        f.counter->Init(c.from);
        f.counter->SetTargetValue(c.to);
        int64_t previous = c.from;
        // 1/64 is exact in binary, so the 64 steps add up to exactly the one second of the count.
        for (int i = 0; i < 64; ++i) {
            f.world.Step(1.0 / 64.0);
            const int64_t now = f.counter->currentValue;
            // Monotonic toward the target (the float steps may stand still).
            if (c.to > c.from) {
                EXPECT_GE(now, previous);
            } else {
                EXPECT_LE(now, previous);
            }
            previous = now;
        }
        // One frame past the end must give the target itself. Floating point cannot hold the
        // largest int64_t and rounds it up to 2^63, so an interpolated end value would miss it.
        f.world.Step(0.25);
        EXPECT_EQ(f.counter->currentValue, c.to);
        EXPECT_EQ(f.shown->text, std::to_string(c.to));
    }
}

TEST(UIIncrementableCounterTest, FormatsItsText) {
    struct Case {
        const char* name;
        const char* format;
        int64_t value;
        const char* text;
        std::vector<std::string> warnings;
    };
    // A format that does not fit the single value is shown unchanged with one warning. The N0 case
    // groups 12345 into 12,345, which is already six characters wide, so the alignment of 6 adds
    // no padding.
    const std::vector<Case> cases = {
        {"no format", "", -1234, "-1234", {}},
        {"a format", "x{0}", 42, "x42", {}},
        {"a format with alignment and digits", "[{0,6:N0}]", 12345, "[12,345]", {}},
        {"an index beyond the value",
         "{1} coins",
         3,
         "{1} coins",
         {"Locale key {1} coins does not match the required format"}},
        {"an unpaired brace", "{0", 3, "{0", {"Locale key {0 does not match the required format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CounterFixture f(0.0f, 1.0f);
        f.counter->strFormat = c.format;
        f.counter->Init(c.value);
        EXPECT_EQ(f.shown->text, c.text);
        EXPECT_EQ(f.world.log().Texts(LogLevel::Warning), c.warnings);
        // The count's ticks write through the same path: no exception leaves the frame.
        f.world.log().Clear();
        // With no delay and a count of one second, the single step of 2 s lands on the target.
        f.counter->SetTargetValue(c.value + 1);
        f.world.Step(2.0);
        EXPECT_EQ(f.counter->currentValue, c.value + 1);
        EXPECT_EQ(f.world.log().Texts(LogLevel::Error), std::vector<std::string>{});
    }
}

TEST(UIIncrementableCounterTest, ALocalizedFormatIsLookedUpInTheCurrentLocale) {
    using namespace Localization;
    CounterFixture f(0.0f, 1.0f);
    LocaleDef english;
    english.language = Engine::SystemLanguage::English;
    english.keys.Add("score", "Score: {0}");
    english.keys.Add("broken", "Score: {1}");
    LocaleDef french;
    french.language = Engine::SystemLanguage::French;
    french.keys.Add("score", "Score : {0}");
    LocalesList list;
    list.locales = {&english, &french};
    auto* manager = f.world.Make("Localization")->AddComponent<LocalizationManager>();
    manager->localesList = &list;
    manager->SetLanguage(Engine::SystemLanguage::French);

    f.counter->localized = true;
    // With localized set, this is a key to look up and no longer the format itself.
    f.counter->strFormat = "score";
    f.counter->Init(7);
    EXPECT_EQ(f.shown->text, "Score : 7");
    manager->SetLanguage(Engine::SystemLanguage::English);
    // The value is written after the language changed, and that write looks the key up again in
    // the new locale.
    f.counter->SetCurrentValue(8);
    EXPECT_EQ(f.shown->text, "Score: 8");
    f.counter->strFormat = "missing";
    f.counter->SetCurrentValue(9);
    EXPECT_EQ(f.shown->text, "#missing#");
    // The key exists but its text asks for a second value, so the text is shown unformatted, and
    // the warning names the key, not the text.
    f.counter->strFormat = "broken";
    f.counter->SetCurrentValue(10);
    EXPECT_EQ(f.shown->text, "Score: {1}");
    EXPECT_THAT(f.world.log().Texts(LogLevel::Warning),
                ElementsAre("Locale key broken does not match the required format"));
    // Without a manager there is no locale.
    f.world.runtime().DestroyImmediate(&manager->GetSceneObject());
    // The key is one that both locales hold, so the five hash signs come from the absent manager
    // and not from a missing key, which would show as the key between hash signs.
    f.counter->strFormat = "score";
    f.counter->SetCurrentValue(11);
    EXPECT_EQ(f.shown->text, "#####");
}

TEST(UIIncrementableCounterTest, WithoutATextItStillTracksItsValues) {
    CounterFixture f(0.0f, 0.5f);
    // The wrapper and the Text stay on the object. Clearing only the reference shows that the
    // counter writes through its own field and does not search for a text.
    f.counter->text = {};
    f.counter->animator = {};
    f.counter->SetTargetValue(9);
    // One step of twice the count's length reaches the target.
    f.world.Step(1.0);
    EXPECT_EQ(f.counter->currentValue, 9);
    EXPECT_EQ(f.shown->text, "");
}

}  // namespace
}  // namespace Vantu::Toolkit::UI
