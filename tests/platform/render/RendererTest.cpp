// Renderer materials: shared materials, per-renderer copies, assignment; the draw lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// The materials are declared before the world, so the world and the renderers pointing at them are
// destroyed first.
class RendererTest : public ::testing::Test {
protected:
    Material team{"Team", Color::Red()};
    Material blink{"Blink", Color::White()};
    TestWorld world;
};

TEST_F(RendererTest, ReadingMaterialsGivesCopiesIndependentOfTheSharedMaterial) {
    auto* a = world.Make("a")->AddComponent<Renderer>();
    auto* b = world.Make("b")->AddComponent<Renderer>();
    a->SetSharedMaterial(&team);
    b->SetSharedMaterial(&team);

    // Reading through Materials is not passive: it makes a copy for each filled slot and puts the
    // copy in the slot.
    std::vector<Ref<Material>> mine = a->Materials();
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_TRUE(mine[0]);
    EXPECT_NE(mine[0].Get(), &team);
    EXPECT_EQ(mine[0]->GetName(), "Team (Instance)");
    EXPECT_EQ(mine[0]->color, Color::Red());

    mine[0]->color = Color::Green();
    // Writing to the copy must reach neither the shared asset nor the other renderer that draws
    // it.
    EXPECT_EQ(team.color, Color::Red());
    EXPECT_EQ(b->GetSharedMaterial().Get(), &team);
    EXPECT_EQ(b->MainColor(), Color::Red());
    // From now on the renderer draws its copy, and later reads give the same copy.
    EXPECT_EQ(a->GetSharedMaterial(), mine[0]);
    EXPECT_EQ(a->MainColor(), Color::Green());
    EXPECT_EQ(a->Materials()[0], mine[0]);
    EXPECT_EQ(a->GetMaterial(), mine[0]);
}

TEST_F(RendererTest, EachSlotGetsItsOwnCopyAndEmptySlotsStayEmpty) {
    auto* r = world.Make("r")->AddComponent<Renderer>();
    // The same asset fills two slots on purpose: copies are made per slot, not per asset, so the
    // two must differ.
    r->sharedMaterials = {&team, nullptr, &team};
    std::vector<Ref<Material>> copies = r->Materials();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(copies[0]);
    EXPECT_FALSE(copies[1]);
    EXPECT_TRUE(copies[2]);
    EXPECT_NE(copies[0], copies[2]);
    EXPECT_TRUE(r->OwnsMaterial(copies[2].Get()));
    // Ownership covers only copies the renderer made, not the assets they came from.
    EXPECT_FALSE(r->OwnsMaterial(&team));
}

TEST_F(RendererTest, AssignedMaterialsAreDrawnAsGivenAndCopiesStayUsable) {
    // The respawn blink: record the first material's copy, alternate with another, put it back.
    auto* r = world.Make("body")->AddComponent<Renderer>();
    r->SetSharedMaterial(&team);
    // This read creates the copy. The assignments below replace what the slot draws but must not
    // destroy it.
    Ref<Material> teamMaterial = r->Materials()[0];

    r->SetMaterial(&blink);
    EXPECT_EQ(r->GetSharedMaterial().Get(), &blink);
    r->SetSharedMaterial(&team);
    EXPECT_EQ(r->GetSharedMaterial().Get(), &team);

    ASSERT_TRUE(teamMaterial);  // owned by the renderer for its whole life
    r->SetMaterial(teamMaterial.Get());
    // Were the returned material copied again, each blink would add another copy and the recorded
    // reference would no longer be the one drawn.
    EXPECT_EQ(r->GetMaterial(), teamMaterial);  // already this renderer's copy: not copied again
}

TEST_F(RendererTest, CopiesGoAwayWithTheRenderer) {
    SceneObject* o = world.Make("o");
    auto* r = o->AddComponent<Renderer>();
    r->SetSharedMaterial(&team);
    Ref<Material> copy = r->GetMaterial();
    ASSERT_TRUE(copy);
    DestroyImmediate(o);
    // A Ref tests false once its target is destroyed, so a kept reference can be checked instead
    // of dangling.
    EXPECT_FALSE(copy);
}

TEST_F(RendererTest, WithoutMaterialTheMaterialReadsEmpty) {
    auto* r = world.Make("r")->AddComponent<ShapeRenderer>();
    EXPECT_FALSE(r->GetMaterial());
    // No slots give an empty list, not a list with one empty entry, so callers must check the size
    // before indexing. The colour falls back to white.
    EXPECT_TRUE(r->Materials().empty());
    EXPECT_EQ(r->MainColor(), Color::White());
    EXPECT_EQ(r->sortingLayerName, "Default");
}

TEST_F(RendererTest, OnlyEnabledRenderersAreListedForDrawing) {
    auto* a = world.Make("a")->AddComponent<Renderer>();
    SceneObject* bo = world.Make("b");
    auto* b = bo->AddComponent<ShapeRenderer>();
    RenderWorld& draw = world.runtime().GetService<RenderWorld>();
    // Renderers are listed in the order they were added.
    EXPECT_THAT(draw.Renderers(), ElementsAre(a, b));
    a->SetEnabled(false);
    EXPECT_THAT(draw.Renderers(), ElementsAre(b));
    // Deactivating the object delists its renderer although the component itself was not disabled.
    bo->SetActive(false);
    EXPECT_TRUE(draw.Renderers().empty());
    a->SetEnabled(true);
    // Enabling puts this one back, while the other stays out because its object is still inactive.
    EXPECT_THAT(draw.Renderers(), ElementsAre(a));
}

}  // namespace
}  // namespace Engine::Testing
