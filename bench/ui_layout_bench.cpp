// Cost of the UI layout pass over a screen of 200 graphics (100 images, 100 texts of both kinds)
// at 540 x 960: ten lists of ten rows, each row an image with a text on it, under a canvas that
// scales with the screen. Steady frames only compare; the other cases show what changes cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/skirmish/AllocationCounter.h"
#include "bench/SteadyAllocations.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine;

struct UiScreen {
    explicit UiScreen(Runtime& runtime) : font(Font::FromFile("DejaVuSans.ttf", {})) {
        runtime.GetService<InputSystem>().SetScreenSize(540, 960);
        SceneObject* root = SceneObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        for (int list = 0; list < 10; ++list) {
            SceneObject* column = SceneObject::Create("list", &root->GetTransform());
            auto* rect = column->AddComponent<RectTransform>();
            // Two columns of five lists down the screen.
            const float x = static_cast<float>(list % 2) * 0.5f, y = static_cast<float>(list / 2) * 0.2f;
            rect->SetAnchorMin({x, y});
            rect->SetAnchorMax({x + 0.5f, y + 0.2f});
            rect->SetSizeDelta({-20, -20});
            auto* group = column->AddComponent<VerticalLayoutGroup>();
            group->spacing = 4;
            group->childControlHeight = false;
            for (int row = 0; row < 10; ++row) {
                SceneObject* line = SceneObject::Create("row", &column->GetTransform());
                line->AddComponent<RectTransform>()->SetSizeDelta({0, 30});
                auto* image = line->AddComponent<Image>();
                image->type = Image::Type::Filled;
                image->fillMethod = static_cast<Image::FillMethod>(row % 3);
                image->fillAmount = 0.75f;
                images.push_back(image);
                SceneObject* label = SceneObject::Create("label", &line->GetTransform());
                auto* labelRect = label->AddComponent<RectTransform>();
                labelRect->SetAnchorMin({0, 0});
                labelRect->SetAnchorMax({1, 1});
                labelRect->SetSizeDelta({-8, 0});
                TextGraphic* text = row % 2 ? static_cast<TextGraphic*>(label->AddComponent<RichText>())
                                            : label->AddComponent<Text>();
                text->font = font.get();
                text->fontSize = 22;
                text->alignment = TextAnchor::MiddleLeft;
                text->text = row % 2 ? "<color=#FF0000>3</color> vs <color=#0000FF>2</color>"
                                     : "Player " + std::to_string(list * 10 + row) + " scored";
                texts.push_back(text);
            }
        }
        runtime.Frame(1.0 / 60.0);
    }

    std::unique_ptr<Font> font;
    std::vector<Image*> images;
    std::vector<TextGraphic*> texts;
};

void Report(benchmark::State& state, const UiScreen& screen) {
    state.counters["graphics"] = static_cast<double>(screen.images.size() + screen.texts.size());
}

// Nothing changes: the pass compares and draws up the lists.
void BM_UiLayoutSteadyFrame(benchmark::State& state) {
    Runtime runtime;
    UiScreen screen(runtime);
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "a steady UI frame allocated",
                                  [&] { runtime.Frame(1.0 / 60.0); });
    Report(state, screen);
}
BENCHMARK(BM_UiLayoutSteadyFrame)->Unit(benchmark::kMicrosecond);

// Every gauge moves each frame: 100 image meshes rebuilt in place.
void BM_UiLayoutGaugesFilling(benchmark::State& state) {
    Runtime runtime;
    UiScreen screen(runtime);
    int frame = 0;
    Bench::CountSteadyAllocations(state, "allocations_per_frame", "filling gauges allocated", [&] {
        const float amount = static_cast<float>(frame++ % 100) / 100.0f;
        for (Image* image : screen.images) image->fillAmount = amount;
        runtime.Frame(1.0 / 60.0);
    });
    Report(state, screen);
}
BENCHMARK(BM_UiLayoutGaugesFilling)->Unit(benchmark::kMicrosecond);

// The window is resized every frame: every rectangle, list and text is laid out again (texts are
// measured from the font's cache). Allocations are counted, not required to be 0.
void BM_UiLayoutResizeEveryFrame(benchmark::State& state) {
    Runtime runtime;
    UiScreen screen(runtime);
    InputSystem& input = runtime.GetService<InputSystem>();
    int frame = 0;
    for (int i = 0; i < 4; ++i) {
        input.SetScreenSize(540 + (frame++ % 2) * 60, 960);
        runtime.Frame(1.0 / 60.0);
    }
    namespace Allocations = Skirmish::AllocationCounter;
    Allocations::SetCounting(true);
    const int64_t before = Allocations::Count();
    for (auto _ : state) {
        input.SetScreenSize(540 + (frame++ % 2) * 60, 960);
        runtime.Frame(1.0 / 60.0);
    }
    const int64_t during = Allocations::Count() - before;
    Allocations::SetCounting(false);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
    Report(state, screen);
}
BENCHMARK(BM_UiLayoutResizeEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
