// Clocks, time scale, the fixed physics step and the order of one frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// One run of equal frames. The expected ticks are whole fixed steps of 0.02 s of game time, and
// the expected game time is taken after scaling and clipping.
struct TickCase {
    const char* name;
    double timeScale;
    double realDelta;
    int frames;
    int expectedTicks;
    double expectedGameTime;
};

class PhysicsTicksPerFrame : public ::testing::TestWithParam<TickCase> {};

TEST_P(PhysicsTicksPerFrame, FollowGameTime) {
    const TickCase& c = GetParam();
    Journal journal;
    TestWorld world;
    Probe* p = world.Make("o")->AddComponent<Probe>(journal, "p");
    world.runtime().SetTimeScale(c.timeScale);
    world.Steps(c.frames, c.realDelta);
    (void)p;
    EXPECT_EQ(static_cast<int>(journal.Count("p:FixedUpdate")), c.expectedTicks);
    EXPECT_NEAR(world.runtime().GameTime(), c.expectedGameTime, 1e-9);
    // Real time is neither scaled nor clipped: the single long frame adds its full 2.0 s here
    // while game time moves by 1/3 s.
    EXPECT_NEAR(world.runtime().RealTime(), c.frames * c.realDelta, 1e-9);
}

// At sixty frames a second, 60 frames make 1.0 s and 1.0 / 0.02 = 50 ticks, so some frames have no
// tick. Three clipped frames also make 1.0 s and 50 ticks; without the carry they would give 3 *
// 16 = 48. The nearly frozen case gathers 10 s * 0.0001 = 0.001 s, less than one step.
INSTANTIATE_TEST_SUITE_P(Scales, PhysicsTicksPerFrame,
                         ::testing::Values(TickCase{"frozen", 0.0, 0.02, 10, 0, 0.0},
                                           TickCase{"normal_one_step_frames", 1.0, 0.02, 10, 10, 0.2},
                                           TickCase{"double_speed", 2.0, 0.02, 10, 20, 0.4},
                                           TickCase{"sixty_fps", 1.0, 1.0 / 60.0, 60, 50, 1.0},
                                           // One long frame is clipped to the maximum delta (1/3 s): 16
                                           // steps, the rest carried to the next frame.
                                           TickCase{"long_frame_clipped", 1.0, 2.0, 1, 16, 1.0 / 3.0},
                                           TickCase{"long_frames_carry", 1.0, 2.0, 3, 50, 1.0},
                                           TickCase{"nearly_frozen", 0.0001, 1.0 / 60.0, 600, 0, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLoop, GameTimeInsidePhysicsTickReadsThePhysicsClock) {
    Journal journal;
    TestWorld world;
    Probe* p = world.Make("o")->AddComponent<Probe>(journal, "p");
    std::vector<double> times, deltas;
    p->recordTicks = false;
    // Inside a physics tick the same Time calls must give the time of that step and the fixed
    // delta, not the values of the frame.
    p->onFixedUpdate = [&] {
        times.push_back(Time::GameTimeD());
        deltas.push_back(Time::DeltaTime());
    };
    double frameTime = 0, frameDelta = 0;
    p->onUpdate = [&] {
        frameTime = Time::GameTimeD();
        frameDelta = Time::DeltaTime();
    };
    // The 0.01 s left after the two steps shows in the frame's time but not in the physics time.
    world.Step(0.05);  // two steps (0.02, 0.04), game time 0.05
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.02, 1e-9);
    EXPECT_NEAR(times[1], 0.04, 1e-9);
    EXPECT_FLOAT_EQ(deltas[0], 0.02f);
    EXPECT_NEAR(frameTime, 0.05, 1e-9);
    EXPECT_FLOAT_EQ(frameDelta, 0.05f);
}

TEST(FrameLoop, TimeScaleScalesGameDeltaNotRealDelta) {
    TestWorld world;
    world.runtime().SetTimeScale(0.5);
    world.Step(0.1);
    EXPECT_NEAR(world.runtime().DeltaTime(), 0.05, 1e-12);
    EXPECT_NEAR(world.runtime().UnscaledDeltaTime(), 0.1, 1e-12);
    EXPECT_EQ(world.runtime().FrameCount(), 1);
}

TEST(FrameLoop, NegativeTimeScaleIsRefused) {
    TestWorld world;
    world.runtime().SetTimeScale(2.0);
    // Set through the static Time call and read back from the runtime, so both must share one
    // value. The refused call keeps 2.0 and logs one error.
    Time::SetTimeScale(-1.0f);
    EXPECT_DOUBLE_EQ(world.runtime().TimeScale(), 2.0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1u);
}

TEST(FrameLoop, SystemsRunAtTheirPointsOfTheFrame) {
    struct Recorder : RuntimeSystem {
        Journal* j;
        void OnPhysicsStep(float step) override {
            // The step is written in whole hundredths, so 0.02 becomes "physics 2".
            j->Add("physics " + std::to_string(static_cast<int>(step * 100)));
        }
        void OnInput() override { j->Add("input"); }
        void OnAnimate() override { j->Add("animate"); }
        void OnRender() override { j->Add("render"); }
    };
    Journal journal;
    TestWorld world;
    Recorder recorder;
    recorder.j = &journal;
    world.runtime().AddSystem(&recorder);
    world.Make("o")->AddComponent<Probe>(journal, "p");
    // Awake and OnEnable ran when the probe was added; clearing leaves only the lines of the
    // frame.
    journal.Clear();
    world.Step(0.02);
    EXPECT_THAT(journal.lines, ElementsAre("p:Start", "p:FixedUpdate", "physics 2", "input", "p:Update",
                                           "animate", "p:LateUpdate", "render"));
    // The recorder is declared after the world and dies before it, so it must be taken out while
    // it still exists.
    world.runtime().RemoveSystem(&recorder);
}

TEST(FrameLoop, ApplicationSettingsAreStored) {
    TestWorld world(RuntimeSettings{0.02, 1.0 / 3.0, true});
    EXPECT_TRUE(Application::IsEditor());
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(world.runtime().TargetFrameRate(), 60);
    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit only raises a flag that the runtime reports; the test goes on running after it.
    Application::Quit();
    EXPECT_TRUE(world.runtime().QuitRequested());
}

TEST(FrameLoop, IdleBehavioursLeaveTheTickLists) {
    struct UpdateOnly : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    TestWorld world;
    auto* b = world.Make("o")->AddComponent<UpdateOnly>();
    world.Steps(5, 0.02);
    EXPECT_EQ(b->updates, 5);
    // Disable and enable again: still ticked for Update.
    b->SetEnabled(false);
    world.Step(0.02);
    b->SetEnabled(true);
    world.Step(0.02);
    // Five frames before, none while disabled and one after make 6. A behaviour that has already
    // started is ticked in the very frame after it is enabled again.
    EXPECT_EQ(b->updates, 6);
}

}  // namespace
}  // namespace Engine::Testing
