// A screen canvas carried by an object that moves, turns and is scaled (a bar on a character)
// still covers the screen: its graphics land on the same pixels as under a canvas at the root.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/core/Quaternion.h"

namespace Engine::Testing {
namespace {

struct Carrier {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

void PrintTo(const Carrier& c, std::ostream* os) { *os << c.name; }

class CarriedCanvas : public ::testing::TestWithParam<Carrier> {};

TEST_P(CarriedCanvas, CoversTheScreenWhateverCarriesIt) {
    TestWorld world;
    world.runtime().GetService<InputSystem>().SetScreenSize(540, 960);
    SceneObject* carrier = world.Make("Carrier");
    SceneObject* canvasObject = world.Make("Bar", carrier);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();  // 1080 x 1920 units on the half-size screen
    SceneObject* element = world.Make("Element", canvasObject);
    auto* rect = element->AddComponent<RectTransform>();
    rect->SetSizeDelta({80, 12});
    rect->SetAnchoredPosition({100, -200});

    const auto check = [&](const char* when) {
        world.Step();
        const auto corners = rect->GetWorldCorners();
        // Centre (270, 480) in pixels, the element at (50, -100) pixels from it, 40 x 6 pixels.
        ExpectNear(XY(corners[0]), {300, 377}, when);
        ExpectNear(XY(corners[2]), {340, 383}, when);
        EXPECT_NEAR(element->GetTransform().Position().z, 0.0f, 1e-3f) << when;
    };
    check("at the origin");
    carrier->GetTransform().SetPosition(GetParam().position);
    carrier->GetTransform().SetRotation(Quaternion::Euler(GetParam().euler));
    carrier->GetTransform().SetLocalScale(GetParam().scale);
    check("carried");
    carrier->GetTransform().SetPosition(GetParam().position * 2.0f);
    check("carried further");
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarriedCanvas,
                         ::testing::Values(Carrier{"Moved", {3, 0, -7}, {0, 0, 0}, {1, 1, 1}},
                                           Carrier{"Turned", {3, 0, -7}, {0, 135, 0}, {1, 1, 1}},
                                           Carrier{"TiltedAndScaled", {-2, 1, 4}, {20, -60, 10}, {2, 2, 2}}),
                         [](const ::testing::TestParamInfo<Carrier>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Engine::Testing
