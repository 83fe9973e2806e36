// The layout pass of a steady UI allocates nothing, nor do the changes a screen makes every frame
// (a gauge filling, a pop-up moving, a panel fading).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "apps/skirmish/AllocationCounter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine::Testing {
namespace {

namespace Allocations = Skirmish::AllocationCounter;

// Builds a screen of gauges, labels and pop-ups, runs it for some frames, then counts heap
// allocations over twenty more and expects none. Screen keeps pointers to the parts that a case
// may alter; the objects themselves belong to the UiWorld. Each ChangeCase supplies a function
// that runs before every frame and changes those parts, or leaves them alone as a baseline.
// Counting is switched on only around the measured frames, so building the scene and the first
// layouts don't matter.
struct Screen {
    std::vector<Image*> gauges;
    std::vector<RectTransform*> popups;
    CanvasGroup* panel = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(Screen&, int frame)> change;
};

class UiSteadyAllocations : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(UiSteadyAllocations, FramesAllocateNothing) {
    UiWorld ui(540, 960);
    ui.AddScaler();
    auto font = Font::FromFile("DejaVuSans.ttf", {});
    Screen screen;
    RectTransform& list = ui.Make("list", {{0, 0}, {1, 1}, {.5f, .5f}, {-40, -40}, {}});
    auto* group = list.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    screen.panel = list.GetSceneObject().AddComponent<CanvasGroup>();
    for (int i = 0; i < 12; ++i) {
        RectTransform& row =
            ui.Make("row", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 60}, {}}, &list.GetSceneObject());
        auto* gauge = row.GetSceneObject().AddComponent<Image>();
        gauge->type = Image::Type::Filled;
        // Cycles through the fill methods with values 0, 1 and 2, so each is used by four of the
        // twelve gauges.
        gauge->fillMethod = static_cast<Image::FillMethod>(i % 3);
        gauge->fillAmount = 0.3f;
        screen.gauges.push_back(gauge);
        RectTransform& label =
            ui.Make("label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {}}, &row.GetSceneObject());
        // Odd rows get rich text and even rows plain text. The cast gives both branches of the
        // conditional a common pointer type, without which it wouldn't compile.
        TextGraphic* text = i % 2 ? static_cast<TextGraphic*>(label.GetSceneObject().AddComponent<RichText>())
                                  : label.GetSceneObject().AddComponent<Text>();
        text->font = font.get();
        text->fontSize = 28;
        text->text =
            i % 2 ? "<color=#FF0000>3</color> vs <color=#0000FF>2</color>" : "Level 12 of the long road";
    }
    for (int i = 0; i < 6; ++i) {
        RectTransform& popup = ui.Make("popup", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {80, 40}, {}});
        popup.GetSceneObject().AddComponent<Image>();
        screen.popups.push_back(&popup);
    }
    auto frame = [&](int n) {
        GetParam().change(screen, n);
        ui.Step();
    };
    // Eight uncounted frames let buffers and caches grow to their working size; what remains is
    // the cost of a steady screen.
    for (int i = 0; i < 8; ++i) frame(i);

    Allocations::SetCounting(true);
    const std::int64_t before = Allocations::Count();
    for (int i = 8; i < 28; ++i) frame(i);
    // The count is read before the checks below, as a test macro may allocate memory of its own.
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);

    EXPECT_EQ(allocations, 0);
    // Guards against an empty success: 12 rows with a gauge and a label each, plus 6 pop-ups, make
    // 30 graphics that the canvas must really hold.
    EXPECT_EQ(ui.canvas().Graphics().size(), 12u * 2 + 6);
    EXPECT_TRUE(ui.world().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UiSteadyAllocations,
    ::testing::Values(
        ChangeCase{"nothing", [](Screen&, int) {}},
        ChangeCase{"gauges_filling",
                   [](Screen& s, int n) {
                       // The fill runs from 0 to 0.9 and starts over every ten frames. Frames 8 to
                       // 27 pass through each value twice, including the empty gauge and the jump
                       // back from 0.9 to 0.
                       for (Image* g : s.gauges) g->fillAmount = static_cast<float>(n % 10) / 10.0f;
                   }},
        ChangeCase{"popups_moving",
                   [](Screen& s, int n) {
                       // The position differs in every frame, for example (10, 20) in frame 10, so
                       // no measured frame can reuse the last placement.
                       for (RectTransform* p : s.popups)
                           p->SetAnchoredPosition({static_cast<float>(n), static_cast<float>(2 * n)});
                   }},
        ChangeCase{"panel_fading",
                   [](Screen& s, int n) { s.panel->alpha = static_cast<float>(n % 10) / 10.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
