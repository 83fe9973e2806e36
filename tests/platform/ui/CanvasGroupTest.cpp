// Canvas groups: nested groups combine, ignoreParentGroups starts afresh, disabled groups and
// groups of inactive objects do not count; the layout pass hands the result to each graphic.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Engine::Testing {
namespace {

// Each case builds a chain of objects, one under the other, with a canvas group on each and an
// image on the innermost, then runs a frame and compares the group state with the expected one.
// The state is read both from the image and from EffectiveFor on its transform, and the two must
// agree. A separate test follows the canvas's list of graphics as the group's object goes inactive
// and the image is moved out from under it.
struct GroupSettings {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

struct NestingCase {
    const char* name;
    std::vector<GroupSettings> chain;  // outermost first; the image sits on the innermost object
    CanvasGroupState expected;
};

class CanvasGroupNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(CanvasGroupNesting, GroupsCombineDownTheHierarchy) {
    UiWorld ui(1080, 1920);
    // Null puts the first object straight under the canvas; each later one goes under the object
    // made before it. After the loop this is the innermost object, which gets the image, so a
    // chain needs at least one entry.
    SceneObject* parent = nullptr;
    for (const GroupSettings& settings : GetParam().chain) {
        RectTransform& rect = ui.Make("level", {}, parent);
        auto* group = rect.GetSceneObject().AddComponent<CanvasGroup>();
        group->alpha = settings.alpha;
        group->interactable = settings.interactable;
        group->blocksRaycasts = settings.blocksRaycasts;
        group->ignoreParentGroups = settings.ignoreParentGroups;
        group->SetEnabled(settings.enabled);
        parent = &rect.GetSceneObject();
    }
    auto* image = parent->AddComponent<Image>();
    ui.Step();

    const CanvasGroupState& e = GetParam().expected;
    for (const CanvasGroupState& got :
         {image->GroupState(), CanvasGroup::EffectiveFor(image->GetTransform())}) {
        EXPECT_NEAR(got.alpha, e.alpha, 1e-6f);
        EXPECT_EQ(got.interactable, e.interactable);
        EXPECT_EQ(got.blocksRaycasts, e.blocksRaycasts);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, CanvasGroupNesting,
    ::testing::Values(NestingCase{"one_group", {{0.5f, true, true, false, true}}, {0.5f, true, true}},
                      NestingCase{"alphas_multiply", {{0.5f}, {0.5f}, {0.8f}}, {0.2f, true, true}},
                      NestingCase{"an_outer_group_that_does_not_block",
                                  {{1.0f, true, false}, {1.0f, true, true}},
                                  {1.0f, true, false}},
                      NestingCase{"an_inner_group_that_is_not_interactable",
                                  {{1.0f, true, true}, {0.5f, false, true}},
                                  {0.5f, false, true}},
                      NestingCase{"ignoring_parents_starts_afresh",
                                  {{0.1f, false, false}, {0.5f, true, true, true}, {0.5f}},
                                  {0.25f, true, true}},
                      NestingCase{"a_disabled_group_counts_for_nothing",
                                  {{0.5f, false, false, false, false}, {0.5f}},
                                  {0.5f, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasGroup, AGroupOnAnInactiveObjectIsNotWalked) {
    UiWorld ui(1080, 1920);
    RectTransform& panel = ui.Make("panel", {});
    panel.GetSceneObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = ui.Make("image", {}, &panel.GetSceneObject()).GetSceneObject().AddComponent<Image>();
    ui.Step();
    EXPECT_EQ(ui.canvas().Graphics().size(), 1u);
    panel.GetSceneObject().SetActive(false);
    ui.Step();
    EXPECT_TRUE(ui.canvas().Graphics().empty()) << "graphics under an inactive object are not drawn";
    // The image was never switched off itself, only its parent, so moving it under the canvas is
    // enough to get it listed again.
    image->GetSceneObject().GetTransform().SetParent(&ui.canvasObject().GetTransform(), false);
    ui.Step();
    ASSERT_EQ(ui.canvas().Graphics().size(), 1u);
    EXPECT_FLOAT_EQ(image->GroupState().alpha, 1.0f) << "moved out from under the group";
}

}  // namespace
}  // namespace Engine::Testing
