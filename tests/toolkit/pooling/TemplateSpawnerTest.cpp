// Template spawners: composing templates from templates through the pools.
#include "PoolingFixture.h"

namespace Vantu::Toolkit::Testing {
namespace {

class TemplateSpawnerTest : public PoolingTest {
protected:
    /// A spawner made the way data makes it: template set before its creation hook.
    TemplateSpawner* MakeSpawner(SceneObject* content, SceneObject* parent = nullptr) {
        SceneObject* o = world.Make("Spawner", parent);
        o->SetActive(false);
        auto* s = o->AddComponent<TemplateSpawner>();
        s->template_ = content;
        o->SetActive(true);
        return s;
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

TEST_F(TemplateSpawnerTest, RecursiveSpawnEndsWithOneCopyPerSpawner) {
    MakeManager();
    MakeTemplate("Leaf", false);
    SceneObject* root = world.Make("Root");
    MakeSpawner(&TemplateRoot(0), root);
    MakeSpawner(&TemplateRoot(0), root);
    TemplateSpawner::RecursiveSpawn(*root);
    world.Step();
    for (int i = 0; i < root->ChildCount(); ++i) EXPECT_EQ(root->ChildObject(i).ChildCount(), 1);
}

}  // namespace
}  // namespace Vantu::Toolkit::Testing
