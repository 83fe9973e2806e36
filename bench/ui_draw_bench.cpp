// Cost of laying out and drawing a screen of 200 UI graphics (bench/UiBenchScreen.h) in the
// offscreen window at 540 x 960, with the software renderer every offscreen frame uses: CPU time
// of the window's drawing step (UI layout, the drawer's caches, SDL's rasteriser) and heap
// allocations of a steady frame. The other cases show what changes cost.
#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <string>

#include "apps/skirmish/AllocationCounter.h"
#include "bench/SteadyAllocations.h"
#include "bench/UiBenchScreen.h"
#include "frontend/GameWindow.h"
#include "platform/core/Color.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace {

struct DrawnScreen {
    /// Dark rows of rowAlpha under light texts, as a results list would be; with groupAlpha
    /// below 1 a canvas group on the canvas fades all of it (texts too), as a panel fading out.
    explicit DrawnScreen(float rowAlpha = 1.0f, float groupAlpha = 1.0f) : screen(runtime) {
        for (size_t i = 0; i < screen.images.size(); ++i)
            screen.images[i]->color =
                Engine::Color(0.1f, 0.12f, 0.2f + 0.05f * static_cast<float>(i % 4), rowAlpha);
        if (groupAlpha < 1.0f) {
            Engine::Transform& canvas = screen.images.front()->GetTransform().Root();
            canvas.GetSceneObject().AddComponent<Engine::CanvasGroup>()->alpha = groupAlpha;
            runtime.Frame(1.0 / 60.0);
        }
        Frontend::WindowOptions options;
        options.offscreen = true;
        options.audio = false;
        options.overlay = false;
        window = std::make_unique<Frontend::GameWindow>(runtime, options);
        window->Step(1.0 / 60.0);
    }
    void Report(benchmark::State& state) const {
        state.counters["graphics"] = static_cast<double>(screen.images.size() + screen.texts.size());
        state.counters["draw_calls"] = window->UiStats().drawCalls;
        state.counters["text_textures"] = window->UiStats().textTextures;
    }

    Engine::Runtime runtime;
    Bench::UiScreen screen;
    std::unique_ptr<Frontend::GameWindow> window;
};

// Nothing changes: the layout pass compares, every texture comes from the caches; the rows are
// opaque.
void BM_UiDrawSteadyFrame(benchmark::State& state) {
    DrawnScreen s;
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "a steady UI frame allocated",
                                  [&] { s.window->DrawOnly(); });
    s.Report(state);
}
BENCHMARK(BM_UiDrawSteadyFrame)->Unit(benchmark::kMicrosecond);

// The same with rows at alpha 0.9: every row pixel is blended, which costs the software renderer
// several times an opaque fill.
void BM_UiDrawSteadyFrameTranslucentRows(benchmark::State& state) {
    DrawnScreen s(0.9f);
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "a steady UI frame allocated",
                                  [&] { s.window->DrawOnly(); });
    s.Report(state);
}
BENCHMARK(BM_UiDrawSteadyFrameTranslucentRows)->Unit(benchmark::kMicrosecond);

// The whole canvas under a canvas group of alpha 0.9: rows and texts are all blended.
void BM_UiDrawSteadyFrameGroupAlpha(benchmark::State& state) {
    DrawnScreen s(1.0f, 0.9f);
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "a steady UI frame allocated",
                                  [&] { s.window->DrawOnly(); });
    s.Report(state);
}
BENCHMARK(BM_UiDrawSteadyFrameGroupAlpha)->Unit(benchmark::kMicrosecond);

// Every gauge moves each frame: 100 meshes rebuilt and drawn, the texts from the cache.
void BM_UiDrawGaugesFilling(benchmark::State& state) {
    DrawnScreen s;
    int frame = 0;
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "filling gauges allocated", [&] {
        const float amount = static_cast<float>(frame++ % 100) / 100.0f;
        for (Engine::Image* image : s.screen.images) image->fillAmount = amount;
        s.window->DrawOnly();
    });
    s.Report(state);
}
BENCHMARK(BM_UiDrawGaugesFilling)->Unit(benchmark::kMicrosecond);

// One text changes every frame (a counter): one run rasterised per frame, and the old ones
// given back. The counter's text is built without allocating; the frames counted follow enough
// frames for the drawer's text cache to have given runs back and taken them again. Allocations
// are counted, not required to be 0.
void BM_UiDrawCounterChanging(benchmark::State& state) {
    DrawnScreen s;
    Engine::TextGraphic* counter = s.screen.texts.front();
    int frame = 0;
    std::string label;
    label.reserve(32);
    auto tick = [&] {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, frame++ % 1000).ptr;
        label.assign("Player ").append(digits, end).append(" scored");
        counter->text = label;
        s.window->DrawOnly();
    };
    for (int i = 0; i < 400; ++i) tick();
    namespace Allocations = Skirmish::AllocationCounter;
    Allocations::SetCounting(true);
    const int64_t before = Allocations::Count();
    for (auto _ : state) tick();
    const int64_t during = Allocations::Count() - before;
    Allocations::SetCounting(false);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
    s.Report(state);
}
BENCHMARK(BM_UiDrawCounterChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
