// Camera: world/viewport projection and the main camera registry.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace Engine::Testing {
namespace {

// The position and target must differ, because LookAt takes its direction from one to the other.
struct AimCase {
    const char* name;
    Vector3 position;
    Vector3 target;
};

class CameraAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(CameraAim, ThePointLookedAtIsTheCentreOfTheView) {
    TestWorld world;
    SceneObject* o = world.Make("cam");
    // The position is set before LookAt, which aims from where the object stands at that moment.
    o->GetTransform().SetPosition(GetParam().position);
    o->GetTransform().LookAt(GetParam().target);
    auto* cam = o->AddComponent<Camera>();
    Vector3 v = cam->WorldToViewportPoint(GetParam().target);
    // Viewport coordinates run from 0 to 1 across the view, so its centre is 0.5 on both axes.
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    // Depth equals the straight distance only because the target lies on the view axis.
    EXPECT_NEAR(v.z, Vector3::Distance(GetParam().position, GetParam().target), 1e-3f);

    // Behind the camera: mirrored through the camera, the depth is negative.
    Vector3 behind = GetParam().position * 2.0f - GetParam().target;
    // For the sideways case the mirrored point is 2 * (3, 1, 2) - (-7, 1, 2) = (13, 1, 2), as far
    // behind the camera as the target is in front.
    EXPECT_LT(cam->WorldToViewportPoint(behind).z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Placements, CameraAim,
                         ::testing::Values(AimCase{"straight_ahead", {0, 0, 0}, {0, 0, 10}},
                                           AimCase{"game_rig_looking_down", {0, 18, -9}, {0, 0, 2}},
                                           AimCase{"sideways", {3, 1, 2}, {-7, 1, 2}},
                                           AimCase{"steep", {1, 30, 0}, {1.5f, 0, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, EdgesOfTheViewFollowFieldOfViewAndAspect) {
    TestWorld world;
    auto* cam = world.Make("cam")->AddComponent<Camera>();        // at the origin, looking along +z
    // About 5.77 at depth 10.
    float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // default 60 degrees vertical
    Vector3 top = cam->WorldToViewportPoint({0, halfHeight, 10});
    EXPECT_NEAR(top.x, 0.5f, 1e-5f);
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    // The default view is 9 wide to 16 high, so the half width is 9/16 of the half height, about
    // 3.25 at this depth.
    Vector3 right = cam->WorldToViewportPoint({halfHeight * 9.0f / 16.0f, 0, 10});
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    Vector3 bottomLeft = cam->WorldToViewportPoint({-halfHeight * 9.0f / 16.0f, -halfHeight, 10});
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-5f);
    EXPECT_NEAR(cam->FrustumHeightAtDepth(10), 2.0f * halfHeight, 1e-4f);

    // Half of 90 degrees has a tangent of 1, so the half height equals the depth. The new field is
    // picked up by the next call with no separate update.
    cam->fieldOfView = 90.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-5f);
    // Only the depth is checked here, since perspective division has no finite x and y at depth
    // zero.
    EXPECT_FLOAT_EQ(cam->WorldToViewportPoint({0, 5, 0}).z, 0.0f);  // on the camera plane
}

TEST(Camera, ViewportToWorldUndoesWorldToViewport) {
    TestWorld world;
    SceneObject* o = world.Make("cam");
    o->GetTransform().SetPosition({2, 15, -8});
    o->GetTransform().SetEulerAngles({55, 20, 0});
    auto* cam = o->AddComponent<Camera>();
    for (Vector3 world_point : {Vector3(0, 0, 0), Vector3(3, 0, 4), Vector3(-2, 1, 6)}) {
        // The z of the viewport point keeps the depth. Without it the way back would give a whole
        // ray instead of one point.
        Vector3 v = cam->WorldToViewportPoint(world_point);
        Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(back.x, world_point.x, 1e-3f);
        EXPECT_NEAR(back.y, world_point.y, 1e-3f);
        EXPECT_NEAR(back.z, world_point.z, 1e-3f);
    }
}

TEST(Camera, MainIsTheFirstEnabledMarkedCamera) {
    // Checked before a world exists as well: the lookup is static, so a camera left registered by
    // an earlier test would show up here.
    EXPECT_EQ(Camera::Main(), nullptr);
    TestWorld world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* plain = world.Make("plain")->AddComponent<Camera>();
    auto* first = world.Make("first")->AddComponent<Camera>();
    auto* second = world.Make("second")->AddComponent<Camera>();
    first->isMain = true;
    second->isMain = true;
    // An enabled camera without the mark is passed over, even though it was added first. Of the
    // two marked ones, the earlier wins.
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    DestroyImmediate(&second->GetSceneObject());
    // The first camera still has its mark but is disabled, and the destroyed one must have left
    // the registry, or this would return a dangling pointer.
    EXPECT_EQ(Camera::Main(), nullptr);
    // The mark is read at the time of the lookup, so setting it on a camera that has long been
    // registered is enough.
    plain->isMain = true;
    EXPECT_EQ(Camera::Main(), plain);
}

}  // namespace
}  // namespace Engine::Testing
