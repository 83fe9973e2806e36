// Scene-wide singletons and cached component lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "toolkit/singletons/ComponentsUtils.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Vantu::Toolkit::Testing {
// The class passes itself as the template argument, so its registered instance is kept apart from
// that of other singleton types.
class Settings : public UniqueInstance<Settings> {
public:
    int awakeCalls = 0;

protected:
    // Counts the set-up calls, so a test can see that the hook ran once for an instance, whether
    // or not that one was registered.
    void AwakeInstance() override { ++awakeCalls; }
};
}  // namespace Vantu::Toolkit::Testing

namespace Vantu::Toolkit {
namespace {

using Engine::Ref;
using Engine::Testing::TestWorld;
using Testing::Settings;

struct Part : Engine::Behaviour {};

TEST(UniqueInstance, FirstRegistersLaterOnesWarnButStillSetUp) {
    TestWorld world;
    auto* first = world.Make("a")->AddComponent<Settings>();
    auto* second = world.Make("b")->AddComponent<Settings>();
    // Creation order decides: the second component does not take over the registration.
    EXPECT_EQ(Settings::Instance().Get(), first);
    EXPECT_EQ(first->awakeCalls, 1);
    EXPECT_EQ(second->awakeCalls, 1);
    EXPECT_TRUE(second->IsEnabled());
    // ElementsAre demands exactly this one warning, so the first instance must have registered
    // without any.
    EXPECT_THAT(
        world.log().Texts(Engine::LogLevel::Warning),
        ::testing::ElementsAre("There is more than one instance of type Vantu.Toolkit.Testing.Settings"));
}

TEST(UniqueInstance, DestroyedInstanceFailsTheAliveTestUntilANewOneRegistersSilently) {
    TestWorld world;
    auto* first = world.Make("a")->AddComponent<Settings>();
    world.runtime().DestroyImmediate(&first->GetSceneObject());
    // Two different questions: the test as a bool asks whether the object is still alive, WasSet
    // only whether a reference was ever stored.
    EXPECT_FALSE(Settings::Instance());
    EXPECT_TRUE(Settings::Instance().WasSet());  // still the old, dead reference
    auto* next = world.Make("b")->AddComponent<Settings>();
    EXPECT_EQ(Settings::Instance().Get(), next);
    // A dead instance does not count as a rival, so its successor brings no warning about a second
    // one.
    EXPECT_EQ(world.log().Count(Engine::LogLevel::Warning), 0u);
}

TEST(ComponentsUtils, PlainFormRefetchesADestroyedComponentOtherFormsKeepIt) {
    TestWorld world;
    Engine::SceneObject* root = world.Make("root");
    auto* owner = root->AddComponent<Part>();
    Engine::SceneObject* child = world.Make("child", root);
    // A second Part on the same object. Once it is destroyed, owner is the only Part left there
    // for a lookup to find.
    auto* dead = root->AddComponent<Part>();
    // Three fields with the same component, one for each form of the lookup, so that one call
    // cannot affect the next.
    Ref<Part> plain(dead), inChildren(dead), inParent(dead);
    world.runtime().DestroyImmediate(dead);

    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*owner, plain));
    EXPECT_EQ(plain.Get(), owner);  // fetched anew
    // Returns true because the field was set, though its component is destroyed. With this form
    // and the parent form, callers must test the reference itself before using it.
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*owner, inChildren));
    EXPECT_FALSE(inChildren);  // kept the destroyed one
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*owner, inParent));
    EXPECT_FALSE(inParent);

    // Sits on the child only, so finding it from owner takes a search downwards. The child has no
    // Part, so the lookup further down has to climb to the root.
    auto* deep = child->AddComponent<Settings>();
    Ref<Settings> settings;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*owner, settings));
    EXPECT_EQ(settings.Get(), deep);
    Ref<Part> fromChild;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*deep, fromChild));
    EXPECT_EQ(fromChild.Get(), owner);
}

TEST(ComponentsUtils, NothingFoundLeavesTheFieldEmpty) {
    TestWorld world;
    auto* owner = world.Make("o")->AddComponent<Part>();
    Ref<Settings> a, b, c;
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(*owner, a));
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInChildren(*owner, b));
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInParent(*owner, c));
    // WasSet rules out a stored dead reference as well, which a test for being alive would not.
    EXPECT_FALSE(a.WasSet() || b.WasSet() || c.WasSet());
    // A failed lookup logs nothing, so the returned bool is the only sign the caller gets.
    EXPECT_EQ(world.log().Entries().size(), 0u);
}

}  // namespace
}  // namespace Vantu::Toolkit
