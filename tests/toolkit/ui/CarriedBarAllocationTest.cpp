// Bars carried by moving objects (a canvas each, a rectangle kept over a point of its carrier, a
// gauge filling an image) cost no heap allocation a frame once they run, however they move.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/skirmish/AllocationCounter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIAlignToWorldTarget.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace {

namespace Allocations = Skirmish::AllocationCounter;
using Engine::SceneObject;
using Engine::Vector3;

// Ten carriers each get a point above them and a bar on a canvas of its own, and the frame lambda
// moves and turns every carrier, sets a new gauge target and steps the world once. The first
// thirty frames only warm things up, and the absence of errors is checked before counting starts,
// so a broken set-up cannot pass as zero allocations. The same lambda then runs sixty more frames
// with the counter on, and the count before and after must be equal.
TEST(CarriedBarAllocations, MovingBarsAllocateNothingPerFrame) {
    Vantu::Toolkit::EnsureToolkitTypes();
    Engine::Testing::TestWorld world;
    world.runtime().GetService<Engine::InputSystem>().SetScreenSize(540, 960);
    SceneObject* eye = world.Make("Camera");
    eye->GetTransform().SetPosition({0, 20, -10});
    eye->GetTransform().LookAt({0, 0, 0});
    eye->AddComponent<Engine::Camera>()->isMain = true;

    std::vector<SceneObject*> carriers;
    std::vector<Vantu::Toolkit::UI::UIIncrementableGauge*> gauges;
    for (int i = 0; i < 10; ++i) {
        // A long name: an object's name must not be copied every frame either.
        SceneObject* carrier = world.Make("A carrier with a rather long name " + std::to_string(i));
        SceneObject* point = world.Make("Point above the carrier", carrier);
        point->GetTransform().SetLocalPosition({0, 2.4f, 0});
        SceneObject* holder = world.Make("Bar holder with a long name", carrier);
        holder->AddComponent<Engine::Canvas>();
        holder->AddComponent<Engine::CanvasScaler>();
        SceneObject* bar = world.Make("The bar of a carrier with a long name", holder);
        bar->AddComponent<Engine::RectTransform>()->SetSizeDelta({84, 14});
        auto* fill = bar->AddComponent<Engine::Image>();
        fill->type = Engine::Image::Type::Filled;
        auto* align = bar->AddComponent<Vantu::Toolkit::UIAlignToWorldTarget>();
        align->target = &point->GetTransform();
        // Without this the bar would align once at its start, and the measured frames would hold
        // no alignment work.
        align->keepAligned = true;
        auto* gauge = bar->AddComponent<Vantu::Toolkit::UI::UIIncrementableGauge>();
        gauge->gaugeImage = fill;
        carriers.push_back(carrier);
        gauges.push_back(gauge);
    }
    auto frame = [&](int f) {
        for (size_t i = 0; i < carriers.size(); ++i) {
            // The index shifts the phase, so at frame 30 carrier 0 has t = 1.5 and carrier 3 has t
            // = 4.5. Every carrier moves in every frame, so alignment always has a new position to
            // follow.
            const float t = static_cast<float>(f) * 0.05f + static_cast<float>(i);
            carriers[i]->GetTransform().SetPosition({std::sin(t) * 5, 0, std::cos(t) * 5});
            carriers[i]->GetTransform().SetRotation(Engine::Quaternion::Euler({0, t * 40, 0}));
            // The sine's range of -1 to 1 becomes a target between 0 and 1.
            gauges[i]->SetTargetValue(0.5f + 0.5f * std::sin(t), 0);
        }
        world.Step();
    };
    for (int f = 0; f < 30; ++f) frame(f);  // the start hooks, the storage grown
    ASSERT_TRUE(world.Errors().empty());
    Allocations::SetCounting(true);
    const int64_t before = Allocations::Count();
    // Frame numbers go on from 30, so the motion continues without a jump.
    for (int f = 30; f < 90; ++f) frame(f);
    const int64_t made = Allocations::Count() - before;
    Allocations::SetCounting(false);
    EXPECT_EQ(made, 0) << "allocations in 60 frames of 10 moving bars";
}

}  // namespace
