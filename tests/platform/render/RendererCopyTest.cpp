// Copies of renderers: a copy of a live renderer owns its own material copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ShapeRenderer.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

// Holds a material the way game code keeps one it read from a renderer.
class MaterialUser : public Component {
public:
    Ref<Material> material;
    template <class V>
    static void Fields(V& v) {
        v("material", &MaterialUser::material);
    }
};

void RegisterMaterialUser() {
    static bool done = [] {
        TypeRegistry::Instance().Register<MaterialUser>("TestMaterialUser");
        return true;
    }();
    (void)done;
}

// The ways a live tree is copied.
struct CopyCase {
    const char* name;
    std::function<SceneObject*(Runtime&, SceneObject&)> copy;
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class RendererCopyTest : public ::testing::TestWithParam<CopyCase> {
protected:
    void SetUp() override { RegisterMaterialUser(); }

    Material team{"Team", Color::Red()};
    Material wall{"Wall", Color::Blue()};
    Material blink{"Blink", Color::White()};
    TestWorld world;
};

TEST_P(RendererCopyTest, ACopyOfALiveRendererOwnsItsMaterialCopiesAndOutlivesTheOriginal) {
    // A body whose first slot was read (its own copy, recoloured), a second slot never read and an
    // empty one; a part that read its material and then drew another, as the respawn blink does.
    SceneObject* original = world.Make("original");
    auto* body = original->AddComponent<ShapeRenderer>();
    body->sharedMaterials = {&team, &wall, nullptr};
    Ref<Material> bodyOwn = body->GetMaterial();
    bodyOwn->color = Color::Green();
    SceneObject* part = world.Make("part", original);
    auto* partRenderer = part->AddComponent<ShapeRenderer>();
    partRenderer->SetSharedMaterial(&team);
    Ref<Material> partOwn = partRenderer->GetMaterial();
    partRenderer->SetMaterial(&blink);
    auto* keeper = part->AddComponent<MaterialUser>();
    keeper->material = partOwn;
    auto* assetUser = part->AddComponent<MaterialUser>();
    assetUser->material = &wall;

    SceneObject* copy = GetParam().copy(world.runtime(), *original);
    ASSERT_NE(copy, nullptr);
    auto* copyBody = copy->GetComponent<ShapeRenderer>();
    SceneObject& copyPart = copy->GetTransform().GetChild(0)->GetSceneObject();
    auto* copyPartRenderer = copyPart.GetComponent<ShapeRenderer>();
    auto users = copyPart.GetComponents<MaterialUser>();
    ASSERT_EQ(users.size(), 2u);

    Material* copyOwn = copyBody->GetSharedMaterial().Get();
    ASSERT_NE(copyOwn, nullptr);
    EXPECT_NE(copyOwn, bodyOwn.Get());
    EXPECT_TRUE(copyBody->OwnsMaterial(copyOwn));
    EXPECT_EQ(copyOwn->GetName(), bodyOwn->GetName());
    EXPECT_EQ(copyOwn->color, Color::Green());
    // Shared assets stay shared; empty slots stay empty.
    EXPECT_EQ(copyBody->sharedMaterials[1].Get(), &wall);
    EXPECT_FALSE(copyBody->sharedMaterials[2]);
    // A kept reference to the part's own copy follows the copy; one to an asset is kept.
    EXPECT_EQ(copyPartRenderer->GetSharedMaterial().Get(), &blink);
    ASSERT_TRUE(users[0]->material);
    EXPECT_NE(users[0]->material.Get(), partOwn.Get());
    EXPECT_TRUE(copyPartRenderer->OwnsMaterial(users[0]->material.Get()));
    EXPECT_EQ(users[1]->material.Get(), &wall);

    copyOwn->color = Color::Yellow();
    EXPECT_EQ(bodyOwn->color, Color::Green());

    const Ref<Material> copyOwnHandle(copyOwn), keptHandle(users[0]->material);
    DestroyImmediate(original);
    EXPECT_FALSE(bodyOwn);
    ASSERT_TRUE(copyOwnHandle);
    EXPECT_EQ(copyBody->GetSharedMaterial().Get(), copyOwn);
    EXPECT_EQ(copyBody->MainColor(), Color::Yellow());
    EXPECT_TRUE(keptHandle);
}

TEST_P(RendererCopyTest, ACopyOfARendererWithoutOwnCopiesDrawsTheSharedMaterial) {
    SceneObject* original = world.Make("original");
    original->AddComponent<ShapeRenderer>()->SetSharedMaterial(&team);
    SceneObject* copy = GetParam().copy(world.runtime(), *original);
    auto* copyRenderer = copy->GetComponent<ShapeRenderer>();
    EXPECT_EQ(copyRenderer->GetSharedMaterial().Get(), &team);
    EXPECT_FALSE(copyRenderer->OwnsMaterial(&team));
}

INSTANTIATE_TEST_SUITE_P(
    Copies, RendererCopyTest,
    ::testing::Values(CopyCase{"Instantiate", [](Runtime&, SceneObject& o) { return Instantiate(o); }},
                      CopyCase{"InstantiateComponent",
                               [](Runtime&, SceneObject& o) {
                                   return &Instantiate(*o.GetComponent<ShapeRenderer>())->GetSceneObject();
                               }},
                      CopyCase{"CopyDetachedThenAttach",
                               [](Runtime& rt, SceneObject& o) { return rt.Attach(CopyDetached(o)); }}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
