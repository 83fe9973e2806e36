// Object pools: handing out, handing back, preloading, clearing and delayed release.
#include "PoolingFixture.h"

namespace Vantu::Toolkit::Testing {
namespace {

using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A pool is keyed by the instance id of its template's root, and a copy carries that id in PoolId,
// which is how a release finds the way back. The number in the name counts up from 0 per pool.
TEST_F(PoolingTest, FreshPoolCreatesNumberedCopyAndReusesItAfterRelease) {
    PoolsManager* manager = MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* first = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform(), {1, 2, 3});
    EXPECT_EQ(first->GetObjectName(), "Bullet_0");
    EXPECT_TRUE(first->Used());
    EXPECT_EQ(first->PoolId(), TemplateRoot(0).GetInstanceID());
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());  // startActive defaults to false
    EXPECT_EQ(first->GetTransform().GetParent(), &owner->GetTransform());

    // Release parks the object under container instead of destroying it, so the pointer first
    // stays valid for the comparison further down.
    PoolsManager::ReleaseObject(first->GetSceneObject());
    EXPECT_FALSE(first->Used());
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().GetParent(), &container->GetTransform());

    SceneObject* elsewhere = world.Make("Elsewhere");
    // Parent, position, rotation and active flag all differ from the first request, so state left
    // over from the first use would show. The all-zero quaternion describes no rotation and has to
    // come out as identity.
    PooledObject* again = PoolsManager::InstantiateTemplate(*bullet, &elsewhere->GetTransform(), {5, 0, 0},
                                                            Engine::Quaternion(0, 0, 0, 0), true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetTransform().GetParent(), &elsewhere->GetTransform());
    EXPECT_FLOAT_EQ(again->GetTransform().LocalPosition().x, 5.0f);
    EXPECT_TRUE(again->GetTransform().LocalRotation() == Engine::Quaternion::Identity());
    EXPECT_TRUE(again->GetSceneObject().ActiveSelf());
    // totalObjectsCount counts the objects created, whether handed out or free. It stays at 1
    // because the second request was served from the free list.
    EXPECT_EQ(manager->GetPoolId(again->PoolId())->totalObjectsCount, 1);
}

TEST_F(PoolingTest, ReleasedObjectsComeBackFirstInFirstOut) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* a = PoolsManager::InstantiateTemplate(*bullet, nullptr);
    PooledObject* b = PoolsManager::InstantiateTemplate(*bullet, nullptr);
    // a goes in before b, so a queue gives a back first. A stack would give b first and fail both
    // checks below.
    PoolsManager::ReleasePooledObject(*a);
    PoolsManager::ReleasePooledObject(*b);
    EXPECT_EQ(PoolsManager::InstantiateTemplate(*bullet, nullptr), a);
    EXPECT_EQ(PoolsManager::InstantiateTemplate(*bullet, nullptr), b);
}

TEST_F(PoolingTest, BadReleasesOnlyWarn) {
    PoolsManager* manager = MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* a = PoolsManager::InstantiateTemplate(*bullet, nullptr);
    manager->ReleaseObject(*a);
    // The line before already made a free, so this second release must change nothing and log the
    // first of the two warnings.
    manager->ReleaseObject(*a);
    PooledObject* stray = world.Make("Stray")->AddComponent<PooledObject>();
    // No pool is registered under this id. A PooledObject that was never released counts as used,
    // so stray gets past the check for unused objects and fails only at the pool lookup, which
    // gives the second warning.
    stray->poolId = 12345;
    manager->ReleaseObject(*stray);
    EXPECT_THAT(world.log().Texts(LogLevel::Warning),
                ElementsAre("Releasing a non used object", "Releasing used object but no pool found"));
    EXPECT_TRUE(stray->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(stray->Used());
}

TEST_F(PoolingTest, PreloadingFillsThePoolWithInactiveFreeObjects) {
    PooledObject* bullet = MakeTemplate("Bullet");
    // The template has to exist before the manager here, because the preload list refers to it and
    // the three copies are already there when MakeManager returns.
    PoolsManager* manager = MakeManager({{Ref<PooledObject>(bullet), 3}});
    PoolsManager::Pool* pool = manager->GetPoolId(TemplateRoot(0).GetInstanceID());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->totalObjectsCount, 3);
    std::vector<std::string> names;
    // The free list is in creation order, which is also the order in which the copies will be
    // handed out.
    for (const auto& item : pool->freeObjects.Items()) {
        names.push_back(item->GetObjectName());
        EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
        EXPECT_EQ(item->GetTransform().GetParent(), &container->GetTransform());
    }
    EXPECT_THAT(names, ElementsAre("Bullet_0", "Bullet_1", "Bullet_2"));
    // Preloaded copies were born inactive: no creation hook has run, only the release notices.
    for (const std::string& line : journal.lines) EXPECT_THAT(line, ::testing::EndsWith(":OnRelease"));
    // These three requests use up the preloaded copies. The fourth finds the free list empty and
    // creates a new object, whose number continues from the count of 3.
    for (int i = 0; i < 3; ++i) PoolsManager::InstantiateTemplate(*bullet, nullptr);
    EXPECT_EQ(PoolsManager::InstantiateTemplate(*bullet, nullptr)->GetObjectName(), "Bullet_3");
}

TEST_F(PoolingTest, InactiveRequestLeavesTheTemplateActiveAndRunsNoCreationHook) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* copy = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform());
    EXPECT_TRUE(TemplateRoot(0).ActiveSelf());
    EXPECT_FALSE(copy->GetSceneObject().ActiveSelf());
    EXPECT_THAT(journal.lines, ElementsAre("Bullet_0:OnReset", "BulletChild:OnReset"));  // Use, no Awake
    // A copy born inactive has its creation hook held back until it is first activated, so Awake
    // must appear now, and once only. The filter ignores whatever else the activation writes to
    // the journal.
    copy->GetSceneObject().SetActive(true);
    EXPECT_THAT(journal.With("Bullet_0:Awake"), ElementsAre("Bullet_0:Awake"));
}

TEST_F(PoolingTest, ListenersHearReleaseLastInDepthFirstOrderInactiveIncluded) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* copy = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform(), {}, {}, true);
    // The copy was requested active, so its creation has already written to the journal. Clearing
    // it leaves just the lines of the release.
    journal.Clear();
    PoolsManager::ReleaseObject(copy->GetSceneObject());
    EXPECT_THAT(journal.lines, ElementsAre("Bullet_0:OnRelease", "BulletChild:OnRelease"));
    // What each listener saw when it was called: its object already free, inactive and parked.
    auto listeners = copy->GetSceneObject().GetComponentsInChildren<PoolListener>(true);
    // The copy is inactive by now, so the search has to include inactive objects. Without this
    // size check an empty result would let the loop pass without testing anything.
    ASSERT_EQ(listeners.size(), 2u);
    for (PoolListener* listener : listeners) {
        SCOPED_TRACE(listener->GetObjectName());
        ASSERT_TRUE(listener->atRelease.has_value());
        // The listener took this snapshot inside its OnRelease call. Reading the object now would
        // show only the final state and would miss a notice sent too early.
        const PoolListener::Seen& seen = *listener->atRelease;
        EXPECT_FALSE(seen.active);
        EXPECT_EQ(seen.parent, &container->GetTransform());
        EXPECT_FALSE(seen.used);
        EXPECT_TRUE(seen.inFreeList);
        EXPECT_FALSE(seen.inUsedList);
    }
}

TEST_F(PoolingTest, ReleaseAllPooledChildrenReleasesOnlyThoseInUse) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* a = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform());
    PooledObject* b = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform());
    PooledObject* parked = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform());
    // Releasing moves parked under container, so it is put back under owner by hand to get a free
    // object among the used ones.
    PoolsManager::ReleasePooledObject(*parked);
    parked->GetTransform().SetParent(&owner->GetTransform());  // a free one under the node
    world.log().Clear();
    PoolsManager::ReleaseAllPooledChildren(owner->GetTransform());
    // Each release moves a child out of owner while its children are being worked through. Finding
    // both a and b free shows that no sibling was skipped on the way.
    EXPECT_FALSE(a->Used());
    EXPECT_FALSE(b->Used());
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);  // the free one was not released again
    PoolsManager::ReleaseAllPooledChildren(world.Make("empty")->GetTransform());
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
}

TEST_F(PoolingTest, ClearDestroysEveryPooledObjectSilentlyAndRestartsNumbering) {
    PooledObject* bullet = MakeTemplate("Bullet");
    PoolsManager* manager = MakeManager({{Ref<PooledObject>(bullet), 2}});
    // The raw pointers would dangle after Clear, while a Ref turns empty once its object is
    // destroyed. One of the two preloaded copies is now in use and the other still free, so Clear
    // is tested on both kinds.
    Ref<PooledObject> out(PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform()));
    Ref<PooledObject> parked =
        manager->GetPoolId(TemplateRoot(0).GetInstanceID())->freeObjects.Items().front();
    manager->Clear();
    EXPECT_TRUE(out);  // destruction is deferred to the end of the frame
    world.Step();
    EXPECT_FALSE(out);
    EXPECT_FALSE(parked);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
    // The pool starts again from nothing. Had the old count of 2 survived, this copy would be
    // called Bullet_2.
    EXPECT_EQ(PoolsManager::InstantiateTemplate(*bullet, nullptr)->GetObjectName(), "Bullet_0");
}

TEST_F(PoolingTest, DestroyingAPooledObjectDirectlyWarnsAndIsNotHandedOutAgain) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* a = PoolsManager::InstantiateTemplate(*bullet, nullptr, {}, {}, true);
    PoolsManager::ReleasePooledObject(*a);
    // DestroyImmediate does not wait for the end of the frame, so the warning is in the log
    // without a step.
    world.runtime().DestroyImmediate(&a->GetSceneObject());
    EXPECT_THAT(
        world.log().Texts(LogLevel::Warning),
        ElementsAre("Pooled object Bullet_0destroyed whereas not ready. You should not destroy a pooled , "
                    "but use the PoolsManager"));
    // The destroyed copy was in the free list and must have left it, or this request would return
    // a dead object. The new name also shows that number 0 is not given out twice.
    EXPECT_EQ(PoolsManager::InstantiateTemplate(*bullet, nullptr)->GetObjectName(), "Bullet_1");
}

TEST_F(PoolingTest, WithoutAManagerAPooledTemplateIsCopiedAndDestroyedOnRelease) {
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* copy = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform());
    EXPECT_THAT(
        world.log().Texts(LogLevel::Warning),
        ElementsAre("Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"));
    // -1 marks an object that belongs to no pool. Its release therefore destroys it, at the end of
    // the frame, instead of parking it.
    EXPECT_EQ(copy->PoolId(), -1);
    Ref<PooledObject> ref(copy);
    PoolsManager::ReleaseObject(copy->GetSceneObject());
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
}

struct GoneManagerCase {
    // Also used as the suffix of the test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool stillMarked;    // still carries a pool id (one the manager never tracked)
    bool byPooledEntry;  // ReleasePooledObject rather than ReleaseObject

    // GoogleTest finds this by argument lookup and prints the name in failure messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const GoneManagerCase& c, std::ostream* os) { *os << c.name; }
};

class ReleaseWithoutManagerTest : public PoolingTest,
                                  public ::testing::WithParamInterface<GoneManagerCase> {};

TEST_P(ReleaseWithoutManagerTest, DestroysTheObjectInsteadOfPoolingIt) {
    const GoneManagerCase& c = GetParam();
    PoolsManager* manager = MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* object = nullptr;
    if (c.stillMarked) {
        // Marked by hand with a real pool id but never entered in the pool's lists, so the manager
        // does not know this object and cannot reset its id when it goes.
        object = world.Make("Stray", owner)->AddComponent<PooledObject>();
        object->AddToPool(manager->GetPoolFromTemplate(*bullet).id);
    } else {
        object = PoolsManager::InstantiateTemplate(*bullet, &owner->GetTransform(), {}, {}, true);
    }
    // Immediate destruction matters: with a deferred one the manager would still be there for the
    // release below and would take the object back.
    world.runtime().DestroyImmediate(&manager->GetSceneObject());
    ASSERT_FALSE(PoolsManager::Instance());
    // Confirms the set-up: an object the manager handed out falls back to -1 when the manager is
    // destroyed, while the hand-marked one keeps its id.
    ASSERT_EQ(object->PoolId() != -1, c.stillMarked);
    world.log().Clear();

    Ref<PooledObject> ref(object);
    if (c.byPooledEntry)
        ASSERT_NO_THROW(PoolsManager::ReleasePooledObject(*object));
    else
        ASSERT_NO_THROW(PoolsManager::ReleaseObject(object->GetSceneObject()));
    EXPECT_TRUE(object->Used());  // not handed back: left as it is until destroyed
    EXPECT_TRUE(object->GetSceneObject().ActiveSelf());
    EXPECT_EQ(object->GetTransform().GetParent(), &owner->GetTransform());
    // The step carries out the deferred destruction, and with it the destroy hook, so the log can
    // be compared only after this.
    world.Step();
    EXPECT_FALSE(ref);
    // Only a still-marked object warns, from its destroy hook.
    std::vector<std::string> expected;
    if (c.stillMarked)
        expected.push_back(
            "Pooled object Straydestroyed whereas not ready. You should not destroy a pooled , but use the "
            "PoolsManager");
    EXPECT_EQ(world.log().Texts(LogLevel::Warning), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ReleaseWithoutManagerTest,
    ::testing::Values(GoneManagerCase{"HandedOutThenManagerDestroyed", false, false},
                      GoneManagerCase{"HandedOutThenManagerDestroyedPooledEntry", false, true},
                      GoneManagerCase{"StillMarked", true, false},
                      GoneManagerCase{"StillMarkedPooledEntry", true, true}),
    [](const ::testing::TestParamInfo<GoneManagerCase>& info) { return std::string(info.param.name); });

TEST_F(PoolingTest, PlainTemplatesAreCopiedAndDestroyed) {
    MakeManager();
    MakeTemplate("Crate", false);
    SceneObject* copy = PoolsManager::InstantiateTemplate(TemplateRoot(0), &owner->GetTransform());
    // No number is added to the name, unlike that of a pooled copy, although a manager is present.
    EXPECT_EQ(copy->GetName(), "Crate");
    Ref<SceneObject> ref(copy);
    PoolsManager::ReleaseObject(*copy);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(PoolingTest, DelayReleaseObjectWaitsInGameTime) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    PooledObject* a = PoolsManager::InstantiateTemplate(*bullet, nullptr, {}, {}, true);
    // The routine runs on owner and not on the object being released, whose scene object goes
    // inactive at that moment.
    auto* runner = owner->AddComponent<Engine::Behaviour>();
    runner->StartRoutine(PoolsManager::DelayReleaseObject(a->GetSceneObject(), 0.1f));
    // Four steps make 0.08 s, short of the 0.1 s delay, and two more make 0.12 s. The check avoids
    // the fifth step, where rounding would decide the outcome.
    world.Steps(4, 0.02);
    EXPECT_TRUE(a->Used());
    world.Steps(2, 0.02);
    EXPECT_FALSE(a->Used());
}

TEST_F(PoolingTest, DelayedDestroyReleasesAfterItsDelayAndRearmsOnReuse) {
    MakeManager();
    PooledObject* bullet = MakeTemplate("Bullet");
    // The timer is added to the template before the first request, so that the pooled copy is
    // created with it and with its delay.
    auto* timer = TemplateRoot(0).AddComponent<DelayedDestroy>();
    timer->delay = 0.05f;
    PooledObject* a = PoolsManager::InstantiateTemplate(*bullet, nullptr, {}, {}, true);
    world.Steps(2, 0.02);  // 0.04 s
    EXPECT_TRUE(a->Used());
    world.Step(0.02);
    EXPECT_FALSE(a->Used());
    PooledObject* again = PoolsManager::InstantiateTemplate(*bullet, nullptr, {}, {}, true);
    ASSERT_EQ(again, a);
    // The timer has to start from zero at each handing out. Time carried over from the first use,
    // 0.06 s, would already exceed the delay of 0.05 s and release the object during these two
    // steps.
    world.Steps(2, 0.02);
    EXPECT_TRUE(again->Used());  // counts its full delay again
    world.Step(0.02);
    EXPECT_FALSE(again->Used());
}

TEST_F(PoolingTest, DelayedDestroyWithNoDelayReleasesOnTheFirstFrameTick) {
    MakeManager();
    PooledObject* flash = MakeTemplate("Flash");
    // The delay is left at its default, so a single frame is enough for the release.
    TemplateRoot(0).AddComponent<DelayedDestroy>();
    PooledObject* a = PoolsManager::InstantiateTemplate(*flash, nullptr, {}, {}, true);
    world.Step(0.02);
    EXPECT_FALSE(a->Used());
}

}  // namespace
}  // namespace Vantu::Toolkit::Testing
