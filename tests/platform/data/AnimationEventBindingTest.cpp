// Animation events reach the methods that types list for data, on every component that has one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

TEST(AnimationEventBinding, CallsTheListedMethodOnEveryComponentWithItsArgument) {
    RegisterDataTestTypes();  // also installs the registry's animation event dispatcher
    Journal journal;
    Holder::journal = &journal;
    TestWorld world;
    AnimatorController controller("Body");
    AnimatorState state;
    state.name = "Idle";
    state.length = 1.0f;
    AnimationEvent event;
    event.time = 0.0f;
    event.functionName = "SetInt";
    event.argument = AnimationEventArgument::Int;
    event.intParameter = 9;
    state.events = {event};
    controller.states = {state};
    SceneObject* o = world.Make("hero");
    o->AddComponent<Holder>();
    o->AddComponent<Probe>(journal, "probe");  // lists no methods: passed over
    o->AddComponent<Holder>();
    o->AddComponent<Animator>()->controller = &controller;
    journal.Clear();
    world.Step();
    EXPECT_THAT(journal.With("hero:Set"), ::testing::ElementsAre("hero:SetInt 9", "hero:SetInt 9"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    Holder::journal = nullptr;
}

// With the registry's dispatcher installed, an event counts as handled only when some component
// lists a method of that name; a misspelt name must still be reported.
TEST(AnimationEventBinding, AnEventNoComponentListsIsReportedAndAListedOneIsNot) {
    RegisterDataTestTypes();
    struct Case {
        const char* function;
        bool warns;
    };
    const Case cases[] = {{"Ping", false}, {"Pnig", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        Journal journal;
        Holder::journal = &journal;
        TestWorld world;
        AnimatorController controller("Menu");
        AnimatorState state;
        state.name = "Hide";
        state.length = 1.0f;
        AnimationEvent event;
        event.time = 0.0f;
        event.functionName = c.function;
        state.events = {event};
        controller.states = {state};
        SceneObject* o = world.Make("menu");
        o->AddComponent<Holder>();
        o->AddComponent<Animator>()->controller = &controller;
        journal.Clear();
        world.Step();
        const std::string warning =
            std::string("Animator: animation event '") + c.function + "' on 'menu' has no receiver";
        EXPECT_EQ(world.log().Contains(LogLevel::Warning, warning), c.warns);
        EXPECT_EQ(world.log().Count(LogLevel::Warning), c.warns ? 1u : 0u);
        EXPECT_EQ(journal.With("menu:Ping").size(), c.warns ? 0u : 1u);
        Holder::journal = nullptr;
    }
}

}  // namespace
}  // namespace Engine::Testing
