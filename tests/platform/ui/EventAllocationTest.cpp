// The event system's frames allocate nothing once warmed up: no finger, a finger resting on a
// button, taps (clicks and a toggle flipping), one sliding over the controls (enter and exit
// every frame), and ray casts asked every frame by the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "apps/skirmish/AllocationCounter.h"
#include "platform/ui/Toggle.h"

namespace Engine::Testing {
namespace {

namespace Allocations = Skirmish::AllocationCounter;

// Each case scripts one finger over eight rows of controls; a frame feeds that finger, asks for a
// ray cast and steps the world. Frames 0 to 39 warm up, and the allocations made during frames 40
// to 99 are counted and must come to zero. The frame number runs on from one stretch to the other,
// so a feed that acts on frame 0 does so before counting starts.
struct FingerCase {
    const char* name;
    std::function<void(EventWorld&, int frame)> feed;  // before each frame
};

class EventSteadyAllocations : public ::testing::TestWithParam<FingerCase> {};

TEST_P(EventSteadyAllocations, FramesAllocateNothing) {
    EventWorld ui(540, 960);
    ui.AddScaler();
    int clicks = 0;
    for (int i = 0; i < 8; ++i) {
        Image& row = ui.MakeImage("Row", At(0, 220.0f * i, 1080, 200));
        Button& button = ui.MakeButton("Button", At(40, 20, 400, 160), &row.GetSceneObject());
        // The listener only adds to an int, so a click brings no allocation of its own into the
        // count.
        button.onClick.AddListener([&clicks] { ++clicks; });
        ui.MakeImage("Icon", At(20, 20, 120, 120), &button.GetSceneObject());
        auto* toggle = ui.MakeImage("Toggle", At(600, 20, 160, 160), &row.GetSceneObject())
                           .GetSceneObject()
                           .AddComponent<Toggle>();
        toggle->graphic = &ui.MakeImage("Check", At(20, 20, 120, 120), &toggle->GetSceneObject());
    }
    // Kept outside the frame so its storage can serve one call after another; a list made anew in
    // each frame would have to allocate for its first result.
    std::vector<RaycastResult> results;
    auto frame = [&](int n) {
        GetParam().feed(ui, n);
        // The point moves through seven places, x from 100 to 460. On this half-size screen (100,
        // 300) is (200, 600) in canvas units, which lies on the third row's button.
        ui.events().RaycastAll({100.0f + static_cast<float>(n % 7) * 60.0f, 300.0f}, results);
        ui.Step();
    };
    // Forty frames take each feed through its whole cycle at least twice: 8 frames for the taps,
    // 15 for the slide.
    for (int i = 0; i < 40; ++i) frame(i);

    Allocations::SetCounting(true);
    const std::int64_t before = Allocations::Count();
    for (int i = 40; i < 100; ++i) frame(i);
    // The count is read before the assertions, so whatever they allocate stays out of it.
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);

    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(ui.world().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Fingers, EventSteadyAllocations,
                         ::testing::Values(FingerCase{"no_finger", [](EventWorld&, int) {}},
                                           FingerCase{"finger_resting_on_a_button",
                                                      [](EventWorld& ui, int n) {
                                                          if (n == 0) ui.input().TouchDown({60, 60});
                                                      }},
                                           FingerCase{"tapping_a_button_and_a_toggle",
                                                      [](EventWorld& ui, int n) {
                                                          // Taps last four frames, down on the first and up on
                                                          // the third, and alternate between the button and
                                                          // the toggle at canvas x 120 and 680.
                                                          const Vector2 p =
                                                              n % 8 < 4 ? Vector2(60, 60) : Vector2(340, 60);
                                                          if (n % 4 == 0) ui.input().TouchDown(p);
                                                          if (n % 4 == 2) ui.input().TouchUp();
                                                      }},
                                           FingerCase{"finger_sliding_over_the_controls",
                                                      [](EventWorld& ui, int n) {
                                                          // Over a button's icon, its image, a toggle, the
                                                          // row, in turn.
                                                          const float xs[] = {40, 120, 340, 400, 180};
                                                          // Both coordinates change on each frame. The heights
                                                          // 40, 150 and 260 are 80, 300 and 520 in canvas
                                                          // units, 80 above the bottom of the first, second
                                                          // and third row.
                                                          const Vector2 p(
                                                              xs[n % 5],
                                                              40.0f + static_cast<float>(n % 3) * 110.0f);
                                                          if (n == 0)
                                                              ui.input().TouchDown(p);
                                                          else
                                                              ui.input().TouchMove(p);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
