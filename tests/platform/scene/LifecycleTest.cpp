// Hook order and activation rules of the scene runtime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The probes write each hook as "label:Hook" to one shared journal, so the tests can compare the
// order across objects.
class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // before the world: teardown hooks still write to it
    TestWorld world;

    Probe* AddProbe(SceneObject* o, const std::string& label) {
        return o->AddComponent<Probe>(journal, label);
    }
    // Makes an object outside the runtime; it gets no hooks until it is attached.
    std::unique_ptr<SceneObject> Detached(const std::string& name) {
        return SceneObject::CreateDetached(name);
    }
};

TEST_F(LifecycleTest, AddingToActiveObjectRunsAwakeAndEnableAtOnceAndStartOnNextFrame) {
    SceneObject* o = world.Make("o");
    AddProbe(o, "a");
    EXPECT_THAT(journal.lines, ElementsAre("a:Awake", "a:OnEnable"));
    // One frame of 0.02 s holds exactly one physics step, hence the single FixedUpdate.
    world.Step(0.02);
    EXPECT_THAT(journal.lines,
                ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, SceneLoadRunsAllCreationHooksBeforeAnyStartInHierarchyOrder) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(Detached("r1"));
    roots.push_back(Detached("r2"));
    // A child created under a detached parent stays detached with it.
    SceneObject* child = SceneObject::Create("c", &roots[0]->GetTransform());
    AddProbe(roots[0].get(), "r1");
    AddProbe(child, "c");
    AddProbe(roots[1].get(), "r2");
    EXPECT_THAT(journal.lines, IsEmpty());  // detached trees receive no hooks

    // Awake of r1 can already see r2's tree in place.
    bool sawSecondRoot = false;
    // The hook looks at the root list from within the first Awake. It sees two roots only if all
    // trees are put in place before any hook runs.
    roots[0]->GetComponent<Probe>()->onAwake = [&] { sawSecondRoot = world.runtime().Roots().size() == 2; };
    world.runtime().AttachRoots(std::move(roots));
    // A frame without game time has no physics step, so the expected lines hold no FixedUpdate.
    world.Step(0.0);

    EXPECT_TRUE(sawSecondRoot);
    EXPECT_THAT(journal.lines,
                ElementsAre("r1:Awake", "r1:OnEnable", "c:Awake", "c:OnEnable", "r2:Awake", "r2:OnEnable",
                            "r1:Start", "c:Start", "r2:Start", "r1:Update", "c:Update", "r2:Update",
                            "r1:LateUpdate", "c:LateUpdate", "r2:LateUpdate"));
}

TEST_F(LifecycleTest, ActivatingInactiveParentWakesChildrenInHierarchyOrder) {
    SceneObject* parent = world.Make("p");
    parent->SetActive(false);
    SceneObject* a = world.Make("a", parent);
    SceneObject* a1 = world.Make("a1", a);
    SceneObject* b = world.Make("b", parent);
    SceneObject* hidden = world.Make("hidden", parent);
    hidden->SetActive(false);
    // The probes are added in a different order from the hierarchy, so the expected order can only
    // come from walking the tree: parent first, then each child with its own subtree.
    AddProbe(b, "b");
    AddProbe(a1, "a1");
    AddProbe(a, "a");
    AddProbe(parent, "p");
    AddProbe(hidden, "hidden");
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(a1->ActiveInHierarchy());
    // An object's own flag stays true under an inactive parent; only the combined state is false.
    EXPECT_TRUE(a1->ActiveSelf());

    parent->SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("p:Awake", "p:OnEnable", "a:Awake", "a:OnEnable", "a1:Awake",
                                           "a1:OnEnable", "b:Awake", "b:OnEnable"));
    EXPECT_TRUE(a1->ActiveInHierarchy());
    // The child that was switched off itself stays off when its parent comes back, and its probe
    // gets no hook.
    EXPECT_FALSE(hidden->ActiveInHierarchy());

    journal.Clear();
    parent->SetActive(false);
    parent->SetActive(true);  // creation runs once; enable runs on every activation
    EXPECT_THAT(journal.With("a1:"), ElementsAre("a1:OnDisable", "a1:OnEnable"));
}

TEST_F(LifecycleTest, ComponentAddedToInactiveObjectWaitsForActivation) {
    SceneObject* o = world.Make("o");
    o->SetActive(false);
    Probe* p = AddProbe(o, "p");
    world.Steps(3, 0.02);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(p->IsAwake());
    o->SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("p:Awake", "p:OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
    SceneObject* o = world.Make("o");
    o->SetActive(false);
    Probe* p = AddProbe(o, "p");
    // Disabled before its first activation: Awake depends on the object being active, while
    // OnEnable and Start also need the behaviour to be enabled.
    p->SetEnabled(false);
    o->SetActive(true);
    world.Steps(2, 0.02);
    EXPECT_THAT(journal.lines, ElementsAre("p:Awake"));
    p->SetEnabled(true);
    world.Step(0.02);
    EXPECT_THAT(journal.lines,
                ElementsAre("p:Awake", "p:OnEnable", "p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsBeforeFirstPhysicsTickAndOnlyOnce) {
    SceneObject* o = world.Make("o");
    AddProbe(o, "p");
    world.Steps(3, 0.02);
    EXPECT_EQ(journal.Count("p:Start"), 1u);
    std::vector<std::string> lines = journal.lines;
    auto start = std::find(lines.begin(), lines.end(), "p:Start");
    auto fixed = std::find(lines.begin(), lines.end(), "p:FixedUpdate");
    // Compares positions in the journal, so it holds whatever other lines lie between the two.
    EXPECT_LT(start - lines.begin(), fixed - lines.begin());
}

TEST_F(LifecycleTest, BehaviourEnabledDuringAFrameIsNotTickedBeforeItsStart) {
    SceneObject* o = world.Make("o");
    Probe* spawner = AddProbe(o, "spawner");
    spawner->recordTicks = false;
    spawner->onUpdate = [&] {
        // The frame count already reads 1 during the first frame. The check keeps the second frame
        // from adding another "late".
        if (world.runtime().FrameCount() == 1) AddProbe(world.Make("late"), "late");
    };
    world.Step(0.02);  // "late" appears during Update of frame 1
    EXPECT_EQ(journal.Count("late:Update"), 0u);
    // LateUpdate comes after the moment the probe was added, yet it is held back too, because its
    // Start waits for the next frame.
    EXPECT_EQ(journal.Count("late:LateUpdate"), 0u);
    world.Step(0.02);
    EXPECT_THAT(journal.With("late:"), ElementsAre("late:Awake", "late:OnEnable", "late:Start",
                                                   "late:FixedUpdate", "late:Update", "late:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyRunsDisableBeforeDestroyOverTheWholeSubtree) {
    SceneObject* parent = world.Make("p");
    SceneObject* child = world.Make("c", parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    // This probe is awake but disabled, so it gets OnDestroy without an OnDisable.
    Probe* disabled = AddProbe(child, "off");
    disabled->SetEnabled(false);
    journal.Clear();
    world.runtime().DestroyImmediate(parent);
    // The disable hooks of the whole subtree come first, then the destroy hooks, so no OnDestroy
    // runs while a part of the tree is still enabled.
    EXPECT_THAT(journal.lines,
                ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy", "off:OnDestroy"));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyHook) {
    SceneObject* o = world.Make("o");
    // The object is switched off before the probe is added, so Awake never runs, and OnDestroy is
    // owed only to components that were awoken.
    o->SetActive(false);
    AddProbe(o, "p");
    world.runtime().DestroyImmediate(o);
    EXPECT_THAT(journal.lines, IsEmpty());
}

TEST_F(LifecycleTest, DeferredDestroyIsVisibleOnlyAfterTheFrame) {
    SceneObject* victim = world.Make("victim");
    Probe* probe = AddProbe(victim, "v");
    // The handles are taken beforehand, as the raw pointers may not be used once the sweep has
    // freed the objects.
    Ref<SceneObject> handle(victim);
    Ref<Probe> probeHandle(probe);
    SceneObject* killer = world.Make("killer");
    Probe* k = AddProbe(killer, "k");
    k->recordTicks = false;
    bool aliveLaterInFrame = false;
    k->onUpdate = [&] { Destroy(victim); };
    // Runs after the Destroy call in the same frame, and the handle must still be valid.
    k->onLateUpdate = [&] { aliveLaterInFrame = static_cast<bool>(handle) && killer->GetComponent<Probe>(); };
    world.Step(0.02);
    EXPECT_TRUE(aliveLaterInFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(journal.Count("v:OnDestroy"), 1u);
    EXPECT_EQ(journal.Count("v:Update"), 1u);  // ticked in its last frame
    EXPECT_EQ(journal.Count("v:LateUpdate"), 1u);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    SceneObject* o = world.Make("o");
    Ref<SceneObject> h(o);
    world.runtime().Destroy(o, 0.1);
    // Four frames make 0.08 s, short of the delay; the fifth reaches 0.10 s and the object goes at
    // the end of that frame.
    world.Steps(4, 0.02);
    EXPECT_TRUE(h);
    world.Step(0.02);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = world.Make("o");
    Probe* p = AddProbe(o, "p");
    Ref<Probe> h(p);
    world.runtime().DestroyImmediate(p);
    EXPECT_FALSE(h);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    // No Start appears, because the probe is removed before its first frame.
    EXPECT_THAT(journal.lines, ElementsAre("p:Awake", "p:OnEnable", "p:OnDisable", "p:OnDestroy"));
    world.Step(0.02);
    // Still four lines after a frame: the destroyed probe has left both the waiting starts and the
    // ticks.
    EXPECT_EQ(journal.lines.size(), 4u);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
    SceneObject* o = world.Make("o");
    world.runtime().DestroyImmediate(&o->GetTransform());
    EXPECT_EQ(world.Errors().size(), 1u);
    // The one component left is the Transform itself, which counts among an object's components.
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST_F(LifecycleTest, ExceptionInOneComponentDoesNotStopTheOthers) {
    SceneObject* o = world.Make("o");
    Probe* bad = AddProbe(o, "bad");
    Probe* good = AddProbe(o, "good");
    bad->onUpdate = [] { throw std::runtime_error("broken configuration"); };
    bad->onAwake = nullptr;
    (void)good;
    world.Steps(2, 0.02);
    EXPECT_EQ(journal.Count("good:Update"), 2u);
    EXPECT_EQ(journal.Count("bad:Update"), 2u);  // a failing step does not unregister the behaviour
    // One error for each of the two frames. The message is the exception's text, and the entry
    // names the object the component sits on.
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_EQ(world.Errors()[0], "broken configuration");
    EXPECT_EQ(world.log().Entries()[0].contextName, "o");
}

TEST_F(LifecycleTest, ExceptionInAwakeStillEnablesAndOthersWake) {
    SceneObject* o = world.Make("o");
    o->SetActive(false);
    Probe* bad = AddProbe(o, "bad");
    AddProbe(o, "good");
    bad->onAwake = [] { throw std::runtime_error("no provider"); };
    o->SetActive(true);
    // The failed Awake still counts as done: the probe is enabled as usual, and the next one on
    // the object is awoken.
    EXPECT_THAT(journal.lines, ElementsAre("bad:Awake", "bad:OnEnable", "good:Awake", "good:OnEnable"));
    EXPECT_THAT(world.Errors(), ElementsAre("no provider"));
}

TEST_F(LifecycleTest, HookDeactivatingItsObjectStopsTheActivationPass) {
    SceneObject* o = world.Make("o");
    o->SetActive(false);
    Probe* first = AddProbe(o, "first");
    AddProbe(o, "second");
    // Switches the object off in the middle of its own activation. The pass has to look at the
    // state again after each hook, or the first probe would still be enabled and the second one
    // awoken.
    first->onAwake = [o] { o->SetActive(false); };
    o->SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("first:Awake"));
    // The first probe is not awoken a second time, so its hook does not switch the object off
    // again and the pass runs to its end.
    o->SetActive(true);
    EXPECT_THAT(journal.lines,
                ElementsAre("first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"));
}

TEST_F(LifecycleTest, BehaviourDestroyingItsOwnObjectInUpdateIsSafe) {
    SceneObject* o = world.Make("o");
    Probe* p = AddProbe(o, "p");
    AddProbe(world.Make("other"), "other");
    // The object goes at once, while the runtime is still going through its updates. The other
    // probe must neither be skipped in this frame nor lost in the next.
    p->onUpdate = [&] { world.runtime().DestroyImmediate(o); };
    world.Steps(2, 0.02);
    EXPECT_EQ(journal.Count("p:Update"), 1u);
    EXPECT_EQ(journal.Count("other:Update"), 2u);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
    SceneObject* off = world.Make("off");
    off->SetActive(false);
    SceneObject* o = world.Make("o");
    AddProbe(o, "p");
    journal.Clear();
    // The move itself switches the object off, without waiting for a frame. Its own flag is not
    // changed, so making it a root again brings OnEnable back with no second Awake.
    o->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_THAT(journal.lines, ElementsAre("p:OnDisable"));
    o->GetTransform().SetParent(nullptr);
    EXPECT_THAT(journal.lines, ElementsAre("p:OnDisable", "p:OnEnable"));
}

TEST_F(LifecycleTest, TeardownRunsDisableAndDestroyHooks) {
    // Declared outside the inner block, because the probe writes its last lines while the world is
    // being torn down at the end of it.
    Journal local;
    {
        TestWorld w;
        SceneObject::Create("o")->AddComponent<Probe>(local, "p");
    }
    EXPECT_THAT(local.lines, ElementsAre("p:Awake", "p:OnEnable", "p:OnDisable", "p:OnDestroy"));
}

TEST_F(LifecycleTest, QuitNoticeReachesActiveObjectsOnly) {
    struct QuitProbe : Behaviour {
        int* count;
        // Holds a pointer to the test's counter, so both probes add to the same number.
        explicit QuitProbe(int* c) : count(c) {}
        void OnApplicationQuit() override { ++*count; }
    };
    int count = 0;
    world.Make("a")->AddComponent<QuitProbe>(&count);
    SceneObject* off = world.Make("b");
    off->AddComponent<QuitProbe>(&count);
    // Switched off after its probe was awoken, so the missing notice comes from the inactive
    // object and not from a missing Awake.
    off->SetActive(false);
    world.runtime().NotifyQuit();
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace Engine::Testing
