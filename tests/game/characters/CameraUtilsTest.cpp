// Frustum formulas of the camera toolkit, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/characters/CameraUtils.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

struct Lens {
    const char* name;
    Engine::Vector3 position;
    float fov, aspect, z;
    float height, width, top, bottom;
};
void PrintTo(const Lens& c, std::ostream* os) { *os << c.name; }

class CameraUtilsTest : public ::testing::TestWithParam<Lens> {};

TEST_P(CameraUtilsTest, FrustumAtDepth) {
    const Lens& c = GetParam();
    Engine::Testing::TestWorld world;
    Engine::SceneObject* object = world.Make("Cam");
    object->GetTransform().SetPosition(c.position);
    auto* cam = object->AddComponent<Engine::Camera>();
    cam->fieldOfView = c.fov;
    cam->aspect = c.aspect;
    EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, c.z), c.height, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, c.z), c.width, 1e-4f);
    const CamBounds bounds = CameraUtils::GetCamBounds(*cam, c.z);
    EXPECT_NEAR(bounds.top, c.top, 1e-4f);
    EXPECT_NEAR(bounds.bottom, c.bottom, 1e-4f);
    // The camera z that gives this width at this depth is where a camera looking toward +z
    // stands: in front of the plane by the depth.
    const float depth = std::fabs(c.position.z - c.z);
    EXPECT_NEAR(CameraUtils::GetCamZForFrustumWidthAtZ(*cam, c.z, c.width), c.z - depth, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, CameraUtilsTest,
    ::testing::Values(
        // tan 30 = 0.577350: height 20 x 2 x 0.577350; width half of it; y 10 plus or minus half.
        Lens{"Fov60Portrait", {0, 10, -20}, 60, 0.5f, 0, 23.094010f, 11.547005f, 21.547005f, -1.547005f},
        // tan 45 = 1: height 2 x depth 5, whichever side of the plane the camera is on.
        Lens{"Fov90BehindThePlane", {0, 0, 5}, 90, 1, 0, 10, 10, 5, -5},
        // tan 20 = 0.363970: depth 20.
        Lens{"Fov40OffCentre",
             {3, -2, -7.5f},
             40,
             9.0f / 16.0f,
             12.5f,
             14.558809f,
             8.189330f,
             5.279404f,
             -9.279404f}),
    [](const ::testing::TestParamInfo<Lens>& info) { return std::string(info.param.name); });

}  // namespace
