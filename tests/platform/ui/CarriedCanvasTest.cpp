// A screen canvas carried by an object that moves, turns and is scaled (a bar on a character)
// still covers the screen: its graphics land on the same pixels as under a canvas at the root.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/core/Quaternion.h"
#include "platform/ui/Image.h"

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

namespace Engine::Testing {
namespace {

/// A canvas with an image under a plain carrier, under a plain holder.
struct Nesting {
    TestWorld world;
    SceneObject* holder = world.Make("Holder");
    SceneObject* carrier = world.Make("Carrier", holder);
    SceneObject* canvasObject = world.Make("Canvas", carrier);
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    Image* image = nullptr;

    Nesting() {
        world.runtime().GetService<InputSystem>().SetScreenSize(540, 960);
        image = world.Make("Image", canvasObject)->AddComponent<Image>();
    }
    /// Whether the canvas is laid out and drawn as a root, after a frame.
    bool Root() {
        world.Step();
        const bool listsItsImage = canvas->Graphics().size() == 1;
        EXPECT_EQ(canvas->IsRootCanvas(), listsItsImage);
        return listsItsImage;
    }
};

TEST(CarriedCanvas, BecomesNestedWhenARectangleComesAboveItAndARootAgainWhenItGoes) {
    Nesting n;
    EXPECT_TRUE(n.Root());
    EXPECT_TRUE(n.Root()) << "asked again, the same";

    // A rectangle added to the carrier: the canvas is now laid out as an ordinary rectangle.
    auto* carrierRect = n.carrier->AddComponent<RectTransform>();
    carrierRect->SetSizeDelta({200, 100});
    EXPECT_FALSE(n.Root());
    // Placed under the carrier's rectangle now (its bottom-left corner 100 left of its pivot),
    // no longer driven onto the screen, when it is read as well.
    (void)n.canvasObject->GetComponent<RectTransform>()->GetRect();
    EXPECT_EQ(XY(n.canvasObject->GetTransform().LocalPosition()), Vector2(270 - 100, 480 - 50));
    Destroy(carrierRect);
    n.world.Step();  // gone at the end of this frame
    EXPECT_TRUE(n.Root());
    EXPECT_EQ(n.canvasObject->GetComponent<RectTransform>()->GetRect().Size(), Vector2(540, 960))
        << "the screen again";

    // Moved under a UI object two levels up, then away from it.
    SceneObject* panel = n.world.Make("Panel");
    panel->AddComponent<RectTransform>();
    n.world.Step();
    n.holder->GetTransform().SetParent(&panel->GetTransform());
    EXPECT_FALSE(n.Root());
    n.holder->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(n.Root());
    n.carrier->GetTransform().SetParent(&panel->GetTransform());
    EXPECT_FALSE(n.Root());
}

}  // namespace
}  // namespace Engine::Testing
