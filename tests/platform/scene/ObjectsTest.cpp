// Identity numbers, placement and component searches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// The tag tells instances apart in the searches below. Because OtherMarker derives from this type,
// a search for Marker also returns OtherMarker components, while a search for OtherMarker passes
// over plain Marker ones.
struct Marker : Behaviour {
    int tag = 0;
};
struct OtherMarker : Marker {};

// Compares each axis with a tolerance of 1e-4, since rotations go through rounded floating-point
// values and exact equality could fail on a correct result.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Identity, NumbersAreUniquePositiveAndStable) {
    TestWorld world;
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = world.Make("o");
        ids.insert(o->GetInstanceID());
        ids.insert(o->AddComponent<Marker>()->GetInstanceID());
        ids.insert(o->GetTransform().GetInstanceID());
        // Every second object is destroyed while the loop still hands out numbers. If a freed
        // number were used again, the set would swallow the duplicate and end up below 150.
        if (i % 2) world.runtime().DestroyImmediate(o);
    }
    // 50 rounds insert three numbers each: the object's, its Marker's and its transform's. All
    // three kinds must therefore draw on numbers that don't collide.
    EXPECT_EQ(ids.size(), 150u);
    // A std::set is sorted, so its first element is the smallest number, and checking that one
    // covers them all.
    EXPECT_GT(*ids.begin(), 0);  // never -1, never 0
}

TEST(Placement, WorldPlacementComposesThroughParents) {
    TestWorld world;
    SceneObject* parent = world.Make("parent");
    SceneObject* child = world.Make("child", parent);
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});  // one unit forward of the parent, scaled by 2
    // Scale applies first, then rotation, then translation: (0,0,1) becomes (0,0,2), the quarter
    // turn about y makes it (2,0,0), and the parent's position adds up to (12,0,0).
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(p.InverseTransformPoint(c.Position()), {0, 0, 1});

    // Setting a world position works backwards through the parent: the offset (0,0,-4) turns back
    // to (4,0,0), and dividing by the scale of 2 gives the local (2,0,0).
    c.SetPosition({10, 0, -4});
    ExpectNear(c.LocalPosition(), {2, 0, 0});  // the parent's right axis points to -z
}

TEST(Placement, SetParentKeepsWorldOrLocalPlacement) {
    TestWorld world;
    SceneObject* parent = world.Make("parent");
    parent->GetTransform().SetPosition({5, 0, 5});
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    SceneObject* a = world.Make("a");
    SceneObject* b = world.Make("b");
    a->GetTransform().SetPosition({1, 2, 3});
    b->GetTransform().SetPosition({1, 2, 3});

    // Two objects start at the same world position and differ only in the second argument: true
    // recomputes the local placement to hold the world one, false keeps the local numbers and lets
    // the world position move.
    a->GetTransform().SetParent(&parent->GetTransform(), true);
    b->GetTransform().SetParent(&parent->GetTransform(), false);
    ExpectNear(a->GetTransform().Position(), {1, 2, 3});
    ExpectNear(b->GetTransform().LocalPosition(), {1, 2, 3});
    // The half turn about y takes (1,2,3) to (-1,2,-3), and the parent's (5,0,5) brings that to
    // (4,2,2).
    ExpectNear(b->GetTransform().Position(), {4, 2, 2});
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2);
    // Objects given a parent must leave the list of roots, so only the parent itself remains
    // there.
    EXPECT_EQ(world.runtime().Roots().size(), 1u);
}

TEST(Placement, WorldValuesReadAfterAnyChangeUpTheChainAreFresh) {
    // World values are kept between reads; each change below must reach the grandchild.
    TestWorld world;
    SceneObject* top = world.Make("top");
    SceneObject* mid = world.Make("mid", top);
    SceneObject* leaf = world.Make("leaf", mid);
    Transform& t = top->GetTransform();
    Transform& m = mid->GetTransform();
    Transform& l = leaf->GetTransform();
    l.SetLocalPosition({0, 0, 1});
    // The reads between the changes are part of the test: each one fills the kept world value that
    // the next change has to invalidate. Without them a stale value could go unnoticed.
    ExpectNear(l.Position(), {0, 0, 1});
    t.SetLocalPosition({5, 0, 0});
    ExpectNear(l.Position(), {5, 0, 1});
    m.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The middle object's quarter turn swings the leaf's offset from (0,0,1) to (1,0,0), which the
    // top's x of 5 turns into 6.
    ExpectNear(l.Position(), {6, 0, 0});
    t.SetLocalScale({2, 2, 2});
    // A transform's own scale doesn't affect its own position, so the 5 stays and only the leaf's
    // offset doubles: 5 + 2 = 7.
    ExpectNear(l.Position(), {7, 0, 0});
    ExpectNear(l.LossyScale(), {2, 2, 2});
    SceneObject* other = world.Make("other");
    other->GetTransform().SetPosition({0, 10, 0});
    m.SetParent(&other->GetTransform(), false);  // local placement kept, world one follows the new parent
    // The former top's position and scale no longer count: the new parent's (0,10,0) plus the
    // unscaled offset (1,0,0) gives (1,10,0).
    ExpectNear(l.Position(), {1, 10, 0});
    other->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    ExpectNear(l.Position(), {-1, 10, 0});
    ExpectNear(l.Forward(), {-1, 0, 0});
}

TEST(Placement, RefusesCyclesAndOrdersSiblings) {
    TestWorld world;
    SceneObject* root = world.Make("root");
    SceneObject* mid = world.Make("mid", root);
    SceneObject* leaf = world.Make("leaf", mid);
    // Hanging the root under its own grandchild would close a loop that no walk up the parents
    // could leave. The call must throw and leave the tree as it was, because the checks below
    // still rely on it.
    EXPECT_THROW(root->GetTransform().SetParent(&leaf->GetTransform()), std::invalid_argument);
    SceneObject* second = world.Make("second", root);
    // A new child goes to the end, here index 1. Moving it to 0 pushes "mid" from 0 to 1 instead
    // of replacing it.
    second->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root->GetTransform().GetChild(0), &second->GetTransform());
    EXPECT_EQ(mid->GetTransform().GetSiblingIndex(), 1);
    // Slashes separate levels, and each name is matched against direct children only. That is why
    // "leaf" alone, a grandchild of the root, yields null.
    EXPECT_EQ(root->GetTransform().Find("mid/leaf"), &leaf->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("leaf"), nullptr);
    EXPECT_THROW(root->GetTransform().GetChild(5), std::out_of_range);
}

class Searches : public ::testing::Test {
protected:
    TestWorld world;
    SceneObject* root = nullptr;
    SceneObject* a = nullptr;
    SceneObject* a1 = nullptr;
    SceneObject* b = nullptr;
    void SetUp() override {
        // root(1) -> a(2) -> a1(3) ; root -> b(4, inactive)
        root = world.Make("root");
        a = world.Make("a", root);
        a1 = world.Make("a1", a);
        b = world.Make("b", root);
        root->AddComponent<Marker>()->tag = 1;
        a->AddComponent<Marker>()->tag = 2;
        a1->AddComponent<Marker>()->tag = 3;
        b->AddComponent<OtherMarker>()->tag = 4;
        b->SetActive(false);
    }
    // Reduces a result to its tags, so that a single ElementsAre checks both which components were
    // found and in what order.
    static std::vector<int> Tags(const std::vector<Marker*>& found) {
        std::vector<int> tags;
        for (auto* m : found) tags.push_back(m->tag);
        return tags;
    }
};

TEST_F(Searches, DescendantsDepthFirstOwnComponentsFirstInactiveOnRequest) {
    // Tag 3 sits one level deeper than b, yet comes before tag 4 when inactive objects are
    // included. A breadth-first walk would give 1, 2, 4, 3.
    EXPECT_THAT(Tags(root->GetComponentsInChildren<Marker>()), ElementsAre(1, 2, 3));
    EXPECT_THAT(Tags(root->GetComponentsInChildren<Marker>(true)), ElementsAre(1, 2, 3, 4));
    // The only OtherMarker sits on the inactive b, so the default search comes back null and the
    // result may be dereferenced only when inactive objects are asked for.
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true)->tag, 4);
    EXPECT_EQ(a->GetComponentInChildren<Marker>()->tag, 2);
}

TEST_F(Searches, AncestorsNearestFirst) {
    EXPECT_EQ(a1->GetComponentInParent<Marker>()->tag, 3);
    EXPECT_THAT(Tags(a1->GetComponentsInParent<Marker>()), ElementsAre(3, 2, 1));
    // The inactive rule holds for the starting object too: b's own component is skipped unless the
    // flag is passed.
    EXPECT_EQ(b->GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_EQ(b->GetComponentInParent<OtherMarker>(true)->tag, 4);
}

TEST_F(Searches, OwnComponentsByType) {
    a->AddComponent<OtherMarker>()->tag = 5;
    // The base type matches both components, listed in the order they were added.
    EXPECT_THAT(Tags(a->GetComponents<Marker>()), ElementsAre(2, 5));
    EXPECT_EQ(a->GetComponent<OtherMarker>()->tag, 5);
    EXPECT_EQ(a->GetComponent<Transform>(), &a->GetTransform());
}

}  // namespace
}  // namespace Engine::Testing
