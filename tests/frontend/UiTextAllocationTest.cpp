// A counter whose text changes every frame costs the UI drawer no allocation once its text
// cache has given runs back: a new run takes a released entry, with its storage.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "UiWindowFixture.h"
#include "apps/skirmish/AllocationCounter.h"
#include "platform/ui/Text.h"

namespace {

namespace Allocations = Skirmish::AllocationCounter;
using FrontendTesting::UiWindow;

TEST(FrontendUiTextAllocations, ACounterChangingEveryFrameAllocatesNothingOnceRunsWereGivenBack) {
    UiWindow w;
    Engine::SceneObject& canvas = w.MakeCanvas("Canvas", 0, true);
    auto& counter =
        w.Make<Engine::Text>("Counter", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 100}, {}});
    counter.fontSize = 60;
    w.Step();
    // 250 values in turn: each comes back later than the cache keeps an unused run, so every
    // frame rasterises one; the font has measured them all after the first round.
    constexpr int kValues = 250;
    std::string label;
    label.reserve(32);
    auto frame = [&](int i) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, 1000 + i % kValues).ptr;
        label.assign("Player ").append(digits, end).append(" scored");  // longer than a short string
        counter.text = label;
        w.window->DrawOnly();
    };
    for (int i = 0; i < 2 * kValues; ++i) frame(i);
    const int rasterised = w.window->UiStats().runsRasterised;

    Allocations::SetCounting(true);
    const int64_t before = Allocations::Count();
    for (int i = 0; i < kValues; ++i) frame(i);
    const int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);

    EXPECT_EQ(w.window->UiStats().runsRasterised - rasterised, kValues) << "runs came from the cache instead";
    EXPECT_EQ(allocations, 0);
}

}  // namespace
