// The small effect components: billboard, sorting layer, midpoint placement, hide on start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../audio/AudioFxTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "support/Probe.h"
#include "support/TestWorld.h"
#include "toolkit/fx/DisableOnStart.h"
#include "toolkit/fx/FacingCamera.h"
#include "toolkit/fx/PlaceBetween.h"
#include "toolkit/fx/SortingLayer.h"

namespace Vantu::Toolkit {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::Testing::Journal;
using Engine::Testing::Probe;
using Engine::Testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::Near;

TEST(FacingCamera, TakesTheMainCamerasWorldRotationEachFrame) {
    TestWorld world;
    SceneObject* cameraObject = world.Make("Camera");
    cameraObject->GetTransform().SetRotation(Quaternion::Euler(30, 45, 0));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->isMain = true;
    SceneObject* parent = world.Make("Character");
    // The turned parent tells world rotation from local. Writing the camera's rotation as a local
    // one would leave the label a further -60 degrees off about Y.
    parent->GetTransform().SetRotation(Quaternion::Euler(0, -60, 0));
    SceneObject* label = world.Make("Label", parent);
    label->AddComponent<FacingCamera>();

    world.Step();
    EXPECT_TRUE(Near(label->GetTransform().Rotation(), Quaternion::Euler(30, 45, 0)));
    // A second, different camera rotation shows that the label follows frame by frame and does not
    // copy the rotation once at creation.
    cameraObject->GetTransform().SetRotation(Quaternion::Euler(10, -20, 5));
    world.Step();
    EXPECT_TRUE(Near(label->GetTransform().Rotation(), Quaternion::Euler(10, -20, 5)));

    // Without a main camera the billboard keeps its last rotation.
    camera->isMain = false;
    // This rotation differs from the camera's (10, -20, 5), so a label that still followed the
    // camera would be caught.
    label->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    world.Step();
    EXPECT_TRUE(Near(label->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(world.Errors().empty());
}

// With edited false, layer and order are not written to the component; they are then just the
// values expected from its defaults.
struct SortingCase {
    const char* name;
    bool edited;
    std::string layer;
    int order;
};

class SortingLayerApply : public ::testing::TestWithParam<SortingCase> {};

TEST_P(SortingLayerApply, RendererTakesTheSettingsAtCreation) {
    const SortingCase& c = GetParam();
    TestWorld world;
    SceneObject* o = world.Make("Decal");
    o->SetActive(false);  // settings come first, as when a scene is loaded
    auto* renderer = o->AddComponent<Engine::ShapeRenderer>();
    // The renderer starts with values that differ from the expected ones in each case. The
    // "defaults" row thus proves that an untouched component still overwrites: "Characters" and 7
    // become "Default" and 0.
    renderer->sortingLayerName = "Characters";
    renderer->sortingOrder = 7;
    auto* sorting = o->AddComponent<SortingLayer>();
    if (c.edited) {
        sorting->SortingLayerName = c.layer;
        sorting->SortingOrder = c.order;
    }
    // Activation runs the component's creation hook, which copies the settings to the renderer. No
    // explicit Apply is needed here.
    o->SetActive(true);
    EXPECT_EQ(renderer->sortingLayerName, c.layer);
    EXPECT_EQ(renderer->sortingOrder, c.order);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingLayerApply,
                         ::testing::Values(SortingCase{"defaults", false, "Default", 0},
                                           SortingCase{"custom", true, "Effects", 3},
                                           SortingCase{"negative_order", true, "Ground", -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortingLayer, ApplyAfterAnEditAndAMissingRendererIsReported) {
    TestWorld world;
    SceneObject* o = world.Make("Decal");
    auto* renderer = o->AddComponent<Engine::ShapeRenderer>();
    // The object is already active, so the creation hook runs during this call, before the two
    // edits below. That is why they need an explicit Apply to reach the renderer.
    auto* sorting = o->AddComponent<SortingLayer>();
    sorting->SortingLayerName = "Effects";
    sorting->SortingOrder = 12;
    EXPECT_EQ(renderer->sortingLayerName, "Default");  // editing alone changes nothing
    sorting->Apply();
    EXPECT_EQ(renderer->sortingLayerName, "Effects");
    EXPECT_EQ(renderer->sortingOrder, 12);

    SceneObject* bare = world.Make("Bare");
    bare->AddComponent<SortingLayer>();  // its creation hook fails the step and is logged
    // The failure goes to the world's log and does not reach the test as an exception. The size is
    // a fatal check because element 0 is read next, and the message has to name the object so that
    // it can be found in a scene.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0], HasSubstr("Bare"));
    EXPECT_THAT(world.Errors()[0], HasSubstr("no renderer"));
}

// The expected value is a world position. Rows in which an end is missing expect (1, 1, 1), the
// place where the object starts.
struct BetweenCase {
    const char* name;
    bool first, second;
    bool destroySecond;
    Vector3 expected;
};

class PlaceBetweenPlace : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(PlaceBetweenPlace, MovesToTheMidpointOnlyWithBothEnds) {
    const BetweenCase& c = GetParam();
    TestWorld world;
    SceneObject* a = world.Make("A");
    a->GetTransform().SetPosition({2, 0, 4});
    SceneObject* holder = world.Make("Holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    SceneObject* b = world.Make("B", holder);
    // Since B sits under a holder, its local and world positions differ. The midpoint of (2, 0, 4)
    // and (6, 2, 0) is (4, 1, 2); using B's local position would give (-1, 1, 2).
    b->GetTransform().SetLocalPosition({-4, 2, 0});  // world (6, 2, 0)
    SceneObject* parent = world.Make("Parent");
    // The shifted parent checks the writing side as well: storing the midpoint as a local position
    // would end at (4, 1, -1) in the world.
    parent->GetTransform().SetPosition({0, 0, -3});
    SceneObject* self = world.Make("Between", parent);
    self->GetTransform().SetPosition({1, 1, 1});
    auto* between = self->AddComponent<PlaceBetween>();
    if (c.first) between->obj1 = &a->GetTransform();
    if (c.second) between->obj2 = &b->GetTransform();
    // The end is destroyed after it was assigned, so obj2 was set but its object is gone. Place
    // must treat that like an end that was never given.
    if (c.destroySecond) world.runtime().DestroyImmediate(b);

    between->Place();
    EXPECT_TRUE(Near(self->GetTransform().Position(), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceBetweenPlace,
                         ::testing::Values(BetweenCase{"both", true, true, false, {4, 1, 2}},
                                           BetweenCase{"first_only", true, false, false, {1, 1, 1}},
                                           BetweenCase{"second_only", false, true, false, {1, 1, 1}},
                                           BetweenCase{"second_destroyed", true, true, true, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisableOnStart, HidesItsObjectAtTheFirstFrameOnlyOnce) {
    Journal journal;  // first: the probe still writes to it while the world is torn down
    TestWorld world;
    SceneObject* o = world.Make("Hint");
    auto* probe = o->AddComponent<Probe>(journal, "p");
    // Without per-frame lines the journal holds just the lifecycle calls, so the exact list below
    // does not depend on ticks.
    probe->recordTicks = false;
    o->AddComponent<DisableOnStart>();
    EXPECT_TRUE(o->ActiveSelf());  // created and enabled, hidden only when play starts

    world.Step();
    EXPECT_FALSE(o->ActiveSelf());
    // OnDisable comes after Start, so other components on the object still get their start hook in
    // the frame that hides it.
    EXPECT_THAT(journal.lines, ElementsAre("p:Awake", "p:OnEnable", "p:Start", "p:OnDisable"));

    // Shown again later by the game, it stays shown: the start hook runs once.
    o->SetActive(true);
    // Several frames pass to show that no later tick hides the object again.
    world.Steps(3);
    EXPECT_TRUE(o->ActiveSelf());
}

}  // namespace
}  // namespace Vantu::Toolkit
