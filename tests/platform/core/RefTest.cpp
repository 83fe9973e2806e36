// Handles (Ref): the alive test reads empty once the target is destroyed, even after its registry
// slot is reused; they compare by target and cast along the type hierarchy.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Ref.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

struct Marker : Behaviour {
    int tag = 0;
};
struct OtherMarker : Marker {};

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyedEvenWhenItsSlotIsReused) {
    TestWorld world;
    SceneObject* first = world.Make("first");
    Ref<SceneObject> objectRef(first);
    Ref<Marker> componentRef(first->AddComponent<Marker>());
    Ref<Transform> transformRef(&first->GetTransform());
    world.runtime().DestroyImmediate(first);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(objectRef.WasSet());

    // New objects take the freed slots; the old handles must not see them.
    std::vector<SceneObject*> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(world.Make("fresh"));
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_THROW((void)objectRef->GetName(), MissingReferenceError);
    EXPECT_THROW((void)Ref<Marker>()->tag, MissingReferenceError);
}

TEST(Handles, CompareByTargetAndCastAlongTheHierarchy) {
    TestWorld world;
    SceneObject* o = world.Make("o");
    OtherMarker* m = o->AddComponent<OtherMarker>();
    Ref<Component> asComponent(m);
    Ref<OtherMarker> typed = asComponent.As<OtherMarker>();
    EXPECT_TRUE(typed == m);
    EXPECT_FALSE(asComponent.As<Transform>());
    Ref<Marker> base = typed;
    EXPECT_TRUE(base == Ref<Marker>(m));
    world.runtime().DestroyImmediate(o);
    EXPECT_TRUE(base == nullptr);
}

}  // namespace
}  // namespace Engine::Testing
