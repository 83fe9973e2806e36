// Template spawners: composing templates from templates through the pools.
#include "PoolingFixture.h"

namespace Vantu::Toolkit::Testing {
namespace {

class TemplateSpawnerTest : public PoolingTest {
protected:
    /// A spawner made the way data makes it: template set before its creation hook.
    template <class S = TemplateSpawner>
    S* MakeSpawner(SceneObject* content, SceneObject* parent = nullptr, const std::string& name = "Spawner") {
        SceneObject* o = world.Make(name, parent);
        o->SetActive(false);
        auto* s = o->AddComponent<S>();
        s->template_ = content;
        o->SetActive(true);
        return s;
    }
    /// A detached template whose only child, Slot, holds a counting spawner of content.
    SceneObject& MakeHolder(const std::string& name, SceneObject& content, bool pooled) {
        templates.push_back(SceneObject::CreateDetached(name));
        SceneObject& root = *templates.back();
        if (pooled) root.AddComponent<PooledObject>();
        root.AddComponent<PoolListener>();
        SceneObject::Create("Slot", &root.GetTransform())->AddComponent<CountingSpawner>()->template_ =
            &content;
        return root;
    }
    static CountingSpawner& SlotOf(SceneObject& holderCopy) {
        return *holderCopy.ChildObject(0).GetComponent<CountingSpawner>();
    }
    static void ZeroCounts(SceneObject& root) {
        for (CountingSpawner* s : root.GetComponentsInChildren<CountingSpawner>(true)) s->spawned = 0;
        CountingSpawner::total = 0;
    }
    int Children(const Engine::Component& c) const { return c.GetSceneObject().ChildCount(); }
};

TEST_F(TemplateSpawnerTest, WithoutTemplateItDoesNothingAndKeepsItsChildren) {
    SceneObject* o = world.Make("Spawner");
    world.Make("kept", o);
    auto* s = o->AddComponent<TemplateSpawner>();
    EXPECT_EQ(Children(*s), 1);
    s->Spawn();
    EXPECT_EQ(Children(*s), 1);
}

TEST_F(TemplateSpawnerTest, SpawningTwiceLeavesOneActiveCopyAtTheOrigin) {
    MakeManager();
    MakeTemplate("Gem");
    TemplateRoot(0).GetTransform().SetLocalScale({3, 3, 3});
    TemplateSpawner* s = MakeSpawner(&TemplateRoot(0));
    s->Spawn();  // the first copy goes back to its pool before the second is taken
    ASSERT_EQ(Children(*s), 1);
    SceneObject& copy = s->GetSceneObject().ChildObject(0);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(TemplateSpawnerTest, CleanReleasesEveryChildAndSparesAnInstanceMovedAway) {
    MakeManager();
    PooledObject* coin = MakeTemplate("Coin");
    SceneObject* spawnerObject = world.Make("Holder");
    auto* s = spawnerObject->AddComponent<TemplateSpawner>();
    std::vector<PooledObject*> strays;
    for (int i = 0; i < 3; ++i)
        strays.push_back(PoolsManager::InstantiateTemplate(*coin, &spawnerObject->GetTransform()));
    s->Clean();
    for (PooledObject* p : strays) EXPECT_FALSE(p->Used());

    s->template_ = &TemplateRoot(0);
    s->Spawn();
    SceneObject& spawned = spawnerObject->ChildObject(0);
    spawned.GetTransform().SetParent(&owner->GetTransform());
    s->Clean();
    EXPECT_TRUE(spawned.GetComponent<PooledObject>()->Used());
    s->Spawn();
    EXPECT_EQ(spawnerObject->ChildCount(), 1);
    EXPECT_NE(&spawnerObject->ChildObject(0), &spawned);
}

TEST_F(TemplateSpawnerTest, PooledOuterObjectRespawnsItsContentEachTimeItIsHandedOut) {
    MakeManager();
    PooledObject* inner = MakeTemplate("Inner");
    // Outer template: pooled, with a spawner of the inner template.
    templates.push_back(SceneObject::CreateDetached("Outer"));
    SceneObject& outerTemplate = *templates.back();
    auto* outerMarker = outerTemplate.AddComponent<PooledObject>();
    outerTemplate.AddComponent<TemplateSpawner>()->template_ = &TemplateRoot(0);

    PooledObject* outer = PoolsManager::InstantiateTemplate(*outerMarker, nullptr, {}, {}, true);
    ASSERT_EQ(outer->GetSceneObject().ChildCount(), 1);
    PooledObject* content = outer->GetSceneObject().ChildObject(0).GetComponent<PooledObject>();
    EXPECT_EQ(content->PoolId(), TemplateRoot(0).GetInstanceID());
    content->GetTransform().SetLocalPosition({4, 4, 4});

    PoolsManager::ReleaseObject(outer->GetSceneObject());
    EXPECT_FALSE(content->Used());  // back in its own pool
    EXPECT_EQ(outer->GetSceneObject().ChildCount(), 0);

    PooledObject* again = PoolsManager::InstantiateTemplate(*outerMarker, nullptr, {}, {}, true);
    ASSERT_EQ(again, outer);
    ASSERT_EQ(again->GetSceneObject().ChildCount(), 1);
    SceneObject& fresh = again->GetSceneObject().ChildObject(0);
    EXPECT_FLOAT_EQ(fresh.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_TRUE(fresh.GetComponent<PooledObject>()->Used());
    (void)inner;
}

struct NestedCase {
    const char* name;
    bool pooledContent;
    int innerSpawns;  // spawns of the spawner inside the outer spawner's content

    friend void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }
};

class RecursiveSpawnNestedTest : public TemplateSpawnerTest,
                                 public ::testing::WithParamInterface<NestedCase> {};

// Root (no spawner)
//   Outer: spawner of Holder, whose child Slot spawns Leaf
//   Group / Side: spawner of Leaf
//   Off (inactive) / Idle: spawner of Leaf
TEST_P(RecursiveSpawnNestedTest, ReachesActiveSpawnersAtEveryDepth) {
    const NestedCase& c = GetParam();
    MakeManager();
    MakeTemplate("Leaf", c.pooledContent);
    SceneObject& holder = MakeHolder("Holder", TemplateRoot(0), c.pooledContent);
    SceneObject* root = world.Make("Root");
    auto* outer = MakeSpawner<CountingSpawner>(&holder, root, "Outer");
    auto* side = MakeSpawner<CountingSpawner>(&TemplateRoot(0), world.Make("Group", root), "Side");
    SceneObject* off = world.Make("Off", root);
    off->SetActive(false);
    auto* idle = MakeSpawner<CountingSpawner>(&TemplateRoot(0), off, "Idle");
    world.Step();
    ZeroCounts(*root);

    ASSERT_NO_THROW(TemplateSpawner::RecursiveSpawn(*root));
    world.Step();
    EXPECT_EQ(outer->spawned, 1);
    EXPECT_EQ(side->spawned, 1);
    EXPECT_EQ(idle->spawned, 0);
    ASSERT_EQ(Children(*outer), 1);
    CountingSpawner& inner = SlotOf(outer->GetSceneObject().ChildObject(0));
    EXPECT_EQ(inner.spawned, c.innerSpawns);
    EXPECT_EQ(Children(inner), 1);
    EXPECT_EQ(Children(*side), 1);
    EXPECT_EQ(Children(*idle), 0);
}

INSTANTIATE_TEST_SUITE_P(Content, RecursiveSpawnNestedTest,
                         ::testing::Values(
                             // The pool hands the same holder back, so its Slot (found before Outer spawned)
                             // is spawned when handed out again, by Outer's pass and by the root's pass.
                             NestedCase{"Pooled", true, 3},
                             // A plain holder is replaced by a new copy whose Slot spawned once as it was
                             // created; the passes go through the old copy's Slot, which is being destroyed.
                             NestedCase{"Plain", false, 1}),
                         [](const ::testing::TestParamInfo<NestedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TemplateSpawnerTest, RecursiveSpawnOnARootWithTwoSpawnersSpawnsOnceAndEnds) {
    MakeManager();
    MakeTemplate("Leaf", false);
    SceneObject* root = world.Make("Root");
    root->SetActive(false);
    auto* first = root->AddComponent<CountingSpawner>();
    auto* second = root->AddComponent<CountingSpawner>();
    first->template_ = second->template_ = &TemplateRoot(0);
    root->SetActive(true);
    world.Step();
    ZeroCounts(*root);

    // A runaway recursion throws once the counting spawners pass their bound.
    ASSERT_NO_THROW(TemplateSpawner::RecursiveSpawn(*root));
    EXPECT_EQ(CountingSpawner::total, 1);
    EXPECT_EQ(first->spawned, 1);
    world.Step();
    EXPECT_EQ(root->ChildCount(), 1);
}

TEST_F(TemplateSpawnerTest, RecursiveSpawnLeavesSpawnersInFreshContentToTheirOwnCreation) {
    MakeManager();
    MakeTemplate("Leaf", false);
    SceneObject& holder = MakeHolder("Holder", TemplateRoot(0), false);
    SceneObject* root = world.Make("Root");
    auto* spawner = root->AddComponent<CountingSpawner>();  // no template yet: nothing spawned
    spawner->template_ = &holder;
    journal.Clear();

    ASSERT_NO_THROW(TemplateSpawner::RecursiveSpawn(*root));
    // One copy per spawner: the holder, and the leaf its Slot spawned as it was created.
    EXPECT_THAT(journal.With("Holder:"), ::testing::ElementsAre("Holder:Awake"));
    EXPECT_THAT(journal.With("Leaf:"), ::testing::ElementsAre("Leaf:Awake"));
    EXPECT_EQ(spawner->spawned, 1);
    EXPECT_EQ(CountingSpawner::total, 2);
    world.Step();
    ASSERT_EQ(root->ChildCount(), 1);
    CountingSpawner& inner = SlotOf(root->ChildObject(0));
    EXPECT_EQ(inner.spawned, 1);
    EXPECT_EQ(Children(inner), 1);
}

}  // namespace
}  // namespace Vantu::Toolkit::Testing
