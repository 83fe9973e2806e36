// World-to-UI alignment: a UI element placed over the main camera's projection of a world point,
// once or every frame; points behind the camera leave it alone; missing set-up is an error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/render/Camera.h"
#include "tests/platform/ui/UiFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIAlignToWorldPosition.h"
#include "toolkit/ui/UIAlignToWorldTarget.h"
#include "toolkit/ui/UIUtils.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Testing::RectLayout;
using Engine::Testing::UiWorld;
using ::testing::HasSubstr;
using Vantu::Toolkit::UIAlignToWorldPosition;
using Vantu::Toolkit::UIAlignToWorldTarget;
using Vantu::Toolkit::UIUtils;

/// A 540 x 960 screen whose canvas scales by 0.5 (1080 x 1920 canvas units), and a main camera
/// at the origin looking along +z.
struct AlignScene {
    // One canvas unit is half a pixel, so the tests expect local positions in canvas units, with a
    // half width of 540 and a half height of 960, and world positions of elements in pixels.
    UiWorld ui{540, 960};
    Engine::Camera* camera = nullptr;

    AlignScene() {
        Vantu::Toolkit::EnsureToolkitTypes();
        ui.AddScaler();
        camera = ui.world().Make("Camera")->AddComponent<Engine::Camera>();
        camera->isMain = true;
    }
    /// The world point the camera sees at viewport (x, y), depth in front.
    Vector3 Seen(float x, float y, float depth = 10.0f) const {
        // The inverse of the projection under test, so a test can name a screen fraction and needs
        // no field of view. A positive depth keeps the point in front of the camera.
        return camera->ViewportToWorldPoint({x, y, depth});
    }
    /// A 50 x 50 element at anchoredPosition under parent (the canvas when none).
    RectTransform& Element(Vector2 at, Engine::SceneObject* parent = nullptr) {
        // Anchors and pivot are all centred, so under a centred parent the anchored position
        // equals the local x and y, and (0, 0) is the parent's centre.
        return ui.Make("Element", RectLayout{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 50}, at}, parent);
    }
};

TEST(UIAlignTest, APointBehindOrOnTheCameraPlaneLeavesTheElementWhereItWas) {
    AlignScene s;
    RectTransform& e = s.Element({33, 44});
    const Vector3 before = e.GetTransform().LocalPosition();
    // One point straight behind, one behind and off the axis, and one with z = 0 on the camera's
    // own plane, where a perspective divide would divide by zero. The comparison is exact because
    // the element must not be written at all.
    for (const Vector3 point : {Vector3(0, 0, -10), Vector3(3, -2, -0.5f), Vector3(2, 1, 0)}) {
        UIUtils::AlignToWorldPosition(point, e);
        EXPECT_EQ(e.GetTransform().LocalPosition(), before) << point.x << "," << point.y << "," << point.z;
    }
}

TEST(UIAlignTest, TheExactScreenCentreIsTheOriginOfAnElementOnTheCanvas) {
    AlignScene s;
    RectTransform& e = s.Element({100, 50});
    // A depth of 7 shows that alignment also sets the local z to 0, not just x and y.
    e.GetTransform().SetLocalPosition({100, 50, 7});
    UIUtils::AlignToWorldPosition({0, 0, 10}, e);
    EXPECT_EQ(e.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(e.AnchoredPosition(), Vector2(0, 0));
}

TEST(UIAlignTest, AnElementUnderAMovedParentLandsOnTheProjectedPixel) {
    AlignScene s;
    RectTransform& panel = s.Element({100, 200});
    RectTransform& e = s.Element({0, 0}, &panel.GetSceneObject());
    // Viewport 0.75 lies a quarter of 1080 right of the centre, 270 units, and 0.25 lies a quarter
    // of 1920 below it, 480 units.
    UIUtils::AlignToWorldPosition(s.Seen(0.75f, 0.25f), e);
    // Canvas units from the centre (270, -480), less the panel's own offset (100, 200).
    const Vector3 local = e.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 170.0f, 1e-2f);
    EXPECT_NEAR(local.y, -680.0f, 1e-2f);
    EXPECT_EQ(local.z, 0.0f);
    // Screen pixels: three quarters across, a quarter up.
    EXPECT_NEAR(e.GetTransform().Position().x, 405.0f, 1e-2f);
    // 0.25 * 960 = 240, just as 0.75 * 540 = 405 for x. The panel's offset drops out here because
    // the position is absolute.
    EXPECT_NEAR(e.GetTransform().Position().y, 240.0f, 1e-2f);

    // A sibling under the same panel, so aligning to an object at the same world point must give
    // exactly the same local position as aligning to the point itself.
    RectTransform& other = s.Element({0, 0}, &panel.GetSceneObject());
    Engine::SceneObject* target = s.ui.world().Make("Target");
    target->GetTransform().SetPosition(s.Seen(0.75f, 0.25f));
    UIUtils::AlignToWorldObject(target->GetTransform(), other);
    EXPECT_EQ(other.GetTransform().LocalPosition(), e.GetTransform().LocalPosition());
}

struct SetUpFault {
    const char* name;
    // Receives a fresh scene to break and returns the element to align. The lambdas spell out
    // their reference return type, since deduction would drop the reference and yield a copy.
    std::function<RectTransform&(AlignScene&)> make;
    const char* message;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case prints its name instead
// of the raw bytes of the struct.
void PrintTo(const SetUpFault& c, std::ostream* os) { *os << c.name; }

class UIAlignSetUpFault : public ::testing::TestWithParam<SetUpFault> {};

TEST_P(UIAlignSetUpFault, IsAnErrorNamingTheElement) {
    AlignScene s;
    RectTransform& e = GetParam().make(s);
    try {
        UIUtils::AlignToWorldPosition({0, 0, 10}, e);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        ADD_FAILURE() << "expected a set-up error";
    } catch (const std::runtime_error& error) {
        // Every make function must therefore name its object Element, including the one that
        // builds it by hand.
        EXPECT_THAT(error.what(), HasSubstr("'Element'"));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UIAlignSetUpFault,
    ::testing::Values(SetUpFault{"NoCanvasAbove",
                                 [](AlignScene& s) -> RectTransform& {
                                     // A parent outside the canvas. The Element helper cannot be
                                     // used here, since it places its element under the canvas
                                     // when given no parent.
                                     Engine::SceneObject* plain = s.ui.world().Make("Plain");
                                     Engine::SceneObject* o = s.ui.world().Make("Element", plain);
                                     return *o->AddComponent<RectTransform>();
                                 },
                                 "no canvas above the element"},
                      SetUpFault{"NoMainCamera",
                                 [](AlignScene& s) -> RectTransform& {
                                     // The flag is cleared and the component disabled, so the
                                     // camera qualifies as the main one by neither.
                                     s.camera->isMain = false;
                                     s.camera->SetEnabled(false);
                                     return s.Element({0, 0});
                                 },
                                 "no main camera"},
                      SetUpFault{"CanvasOfScaleZero",
                                 [](AlignScene& s) -> RectTransform& {
                                     // Off, the canvas no longer drives its own scale.
                                     s.ui.canvas().SetEnabled(false);
                                     s.ui.canvasObject().GetTransform().SetLocalScale({0, 0, 0});
                                     return s.Element({0, 0});
                                 },
                                 "scale of 0"}),
    [](const ::testing::TestParamInfo<SetUpFault>& info) { return std::string(info.param.name); });

TEST(UIAlignToWorldPositionTest, AlignsAtStartAndEveryFrameOnlyWhenKeptAligned) {
    AlignScene s;
    RectTransform& once = s.Element({300, 300});
    RectTransform& kept = s.Element({300, 300});
    auto* onceAlign = once.GetSceneObject().AddComponent<UIAlignToWorldPosition>();
    auto* keptAlign = kept.GetSceneObject().AddComponent<UIAlignToWorldPosition>();
    // Set before the first step, because that step runs the start hooks which align both elements,
    // whether or not they are kept aligned.
    onceAlign->targetPosition = keptAlign->targetPosition = {0, 0, 10};
    keptAlign->keepAligned = true;
    s.ui.Step();
    EXPECT_EQ(once.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(kept.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(onceAlign->rectTransform.Get(), &once);

    // Three quarters across is 0.25 * 1080 = 270 units right of the centre. Only the kept element
    // may move there on the next step.
    onceAlign->targetPosition = keptAlign->targetPosition = s.Seen(0.75f, 0.5f);
    s.ui.Step();
    EXPECT_EQ(once.GetTransform().LocalPosition(), Vector3(0, 0, 0)) << "aligned once only";
    EXPECT_NEAR(kept.GetTransform().LocalPosition().x, 270.0f, 1e-2f);
    // Aligns at once, without a frame in between, and reads the target position set since the
    // start.
    onceAlign->AlignNow();
    EXPECT_NEAR(once.GetTransform().LocalPosition().x, 270.0f, 1e-2f);
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

TEST(UIAlignToWorldPositionTest, WithoutARectangleItsStartFails) {
    AlignScene s;
    Engine::SceneObject* o = s.ui.world().Make("Bare", &s.ui.canvasObject());
    o->AddComponent<UIAlignToWorldPosition>();
    // The start hook's failure does not leave the step: the world collects it, and exactly one
    // entry is expected.
    s.ui.Step();
    EXPECT_THAT(s.ui.world().Errors(), ::testing::ElementsAre(HasSubstr("has no RectTransform")));
}

TEST(UIAlignToWorldTargetTest, FollowsItsTargetWhenKeptAlignedAndStaysWithoutOne) {
    AlignScene s;
    RectTransform& loose = s.Element({30, 40});
    RectTransform& follower = s.Element({30, 40});
    // Kept aligned but given no target: it must stay at (30, 40) through all three steps and
    // report no error.
    loose.GetSceneObject().AddComponent<UIAlignToWorldTarget>()->keepAligned = true;
    auto* align = follower.GetSceneObject().AddComponent<UIAlignToWorldTarget>();
    Engine::SceneObject* hero = s.ui.world().Make("Hero");
    hero->GetTransform().SetPosition({0, 0, 10});
    align->target = &hero->GetTransform();
    s.ui.Step();
    EXPECT_EQ(follower.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    hero->GetTransform().SetPosition(s.Seen(0.5f, 0.75f));
    s.ui.Step();
    EXPECT_EQ(follower.GetTransform().LocalPosition(), Vector3(0, 0, 0)) << "not kept aligned";
    // Switched on after the start, which shows that the flag is read again each frame. The next
    // step catches up with the move made earlier, to 0.25 * 1920 = 480 units above the centre.
    align->keepAligned = true;
    s.ui.Step();
    EXPECT_NEAR(follower.GetTransform().LocalPosition().y, 480.0f, 1e-2f);
    EXPECT_EQ(loose.AnchoredPosition(), Vector2(30, 40));
    EXPECT_TRUE(s.ui.world().Errors().empty());
}

}  // namespace
