// The runtime's per-frame lists: starts waiting for the next frame and destructions waiting for
// the end of the frame or their delay. They keep their order, take entries added while they
// run, and allocate nothing in steady state while they hold entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "apps/skirmish/AllocationCounter.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

namespace Allocations = Skirmish::AllocationCounter;
using ::testing::ElementsAre;

TEST(FrameLists, BehaviourEnabledByAStartHookStartsInTheSamePass) {
    Journal journal;
    TestWorld world;
    Probe* first = world.Make("first")->AddComponent<Probe>(journal, "first");
    Probe* second = world.Make("second")->AddComponent<Probe>(journal, "second");
    second->SetEnabled(false);
    first->onStart = [second] { second->SetEnabled(true); };
    journal.Clear();
    world.Step(0.02);
    EXPECT_THAT(journal.lines, ElementsAre("first:Start", "second:OnEnable", "second:Start",
                                           "first:FixedUpdate", "second:FixedUpdate", "first:Update",
                                           "second:Update", "first:LateUpdate", "second:LateUpdate"));
}

// Due destructions run in the order asked for, with the ones their destroy hooks ask for in the
// same sweep; the ones still waiting keep their order for a later frame.
TEST(FrameLists, DestructionsRunInOrderAndWaitingOnesKeepTheirs) {
    Journal journal;
    TestWorld world;
    auto make = [&](const char* name) {
        SceneObject* o = world.Make(name);
        Probe* probe = o->AddComponent<Probe>(journal, name);
        probe->recordTicks = false;
        return std::pair{o, probe};
    };
    auto [late1, p1] = make("late1");
    auto [now1, p2] = make("now1");
    auto [late2, p3] = make("late2");
    auto [later, p4] = make("later");
    auto [now2, p5] = make("now2");
    auto [chained, p6] = make("chained");
    world.Step(0.02);  // the starts
    Runtime& runtime = world.runtime();
    runtime.Destroy(late1, 0.05);
    runtime.Destroy(now1);
    runtime.Destroy(late2, 0.05);
    runtime.Destroy(later, 0.2);
    runtime.Destroy(now2);
    p2->onDestroy = [&runtime, chained = chained] { runtime.Destroy(chained); };
    journal.Clear();

    world.Step(0.02);
    EXPECT_THAT(journal.lines, ElementsAre("now1:OnDisable", "now1:OnDestroy", "now2:OnDisable",
                                           "now2:OnDestroy", "chained:OnDisable", "chained:OnDestroy"));
    EXPECT_EQ(runtime.PendingDestroyCount(), 3u);
    journal.Clear();
    world.Steps(2, 0.02);  // 0.06 s after asking
    EXPECT_THAT(journal.lines,
                ElementsAre("late1:OnDisable", "late1:OnDestroy", "late2:OnDisable", "late2:OnDestroy"));
    EXPECT_EQ(runtime.PendingDestroyCount(), 1u);
    journal.Clear();
    world.Steps(8, 0.02);  // 0.22 s after asking
    EXPECT_THAT(journal.lines, ElementsAre("later:OnDisable", "later:OnDestroy"));
    EXPECT_EQ(runtime.PendingDestroyCount(), 0u);
}

class Sleeper : public Behaviour {};

struct FrameListCase {
    const char* name;
    int waitingStarts;    // behaviours switched on and off again before their start, every frame
    int waitingDestroys;  // objects whose destruction waits for a delay longer than the test
};

std::ostream& operator<<(std::ostream& out, const FrameListCase& c) { return out << c.name; }

class FrameListAllocations : public ::testing::TestWithParam<FrameListCase> {};

TEST_P(FrameListAllocations, SteadyFramesAllocateNothing) {
    const FrameListCase& c = GetParam();
    TestWorld world;
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < c.waitingStarts; ++i) {
        sleepers.push_back(world.Make("sleeper")->AddComponent<Sleeper>());
        sleepers.back()->SetEnabled(false);
    }
    for (int i = 0; i < c.waitingDestroys; ++i) world.runtime().Destroy(world.Make("doomed"), 1e6);
    // A sleeper is queued for its start when switched on; switched off again, the start pass
    // drops it, and it queues again the next frame (a pooled object handed out and back at once).
    auto frame = [&] {
        for (Sleeper* s : sleepers) {
            s->SetEnabled(true);
            s->SetEnabled(false);
        }
        world.Step(0.02);
    };
    for (int i = 0; i < 8; ++i) frame();

    Allocations::SetCounting(true);
    const std::int64_t before = Allocations::Count();
    for (int i = 0; i < 20; ++i) frame();
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(world.runtime().PendingDestroyCount(), static_cast<size_t>(c.waitingDestroys));
    for (const Sleeper* s : sleepers) EXPECT_FALSE(s->IsStarted());
    EXPECT_TRUE(world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, FrameListAllocations,
                         ::testing::Values(FrameListCase{"waiting_starts", 40, 0},
                                           FrameListCase{"waiting_destroys", 0, 40},
                                           FrameListCase{"both", 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
