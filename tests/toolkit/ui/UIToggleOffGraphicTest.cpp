// The toggle's "off" graphic: active exactly while the toggle is off, from creation on, read from
// the toggle itself; a missing toggle or graphic is a set-up error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "tests/platform/ui/EventFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIToggleOffGraphic.h"

namespace {

using Engine::Image;
using Engine::SceneObject;
using Engine::Toggle;
using Engine::Testing::At;
using Engine::Testing::EventWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Vantu::Toolkit::UIToggleOffGraphic;

// Holds an object with a Toggle and the image that stands for "off", built in two stages. The
// constructor leaves the object inactive with isOn already set; AddOffGraphic then adds the
// component under test and activates the object. The tests read the graphic's own active flag and
// compare it with isOn.
struct OffScene {
    EventWorld ui;
    SceneObject* object = nullptr;
    Toggle* toggle = nullptr;
    Image* off = nullptr;

    explicit OffScene(bool isOn) {
        Vantu::Toolkit::EnsureToolkitTypes();
        object = &ui.MakeImage("Sound", At(100, 100, 200, 200)).GetSceneObject();
        // Stays inactive during set-up, so that isOn and offGraphic have their values before the
        // object is activated.
        object->SetActive(false);
        toggle = object->AddComponent<Toggle>();
        toggle->isOn = isOn;
        off = &ui.MakeImage("Off", At(0, 0, 50, 50), object);
    }
    // Call it once per scene, since each call adds another component. Passing false leaves
    // offGraphic unset for the set-up error test.
    UIToggleOffGraphic* AddOffGraphic(bool withGraphic = true) {
        auto* c = object->AddComponent<UIToggleOffGraphic>();
        if (withGraphic) c->offGraphic = off;
        object->SetActive(true);
        return c;
    }
};

TEST(UIToggleOffGraphicTest, TheOffGraphicShowsExactlyWhileTheToggleIsOff) {
    for (bool startOn : {false, true}) {
        SCOPED_TRACE(startOn ? "starting on" : "starting off");
        OffScene s(startOn);
        UIToggleOffGraphic* c = s.AddOffGraphic();
        EXPECT_EQ(c->toggle.Get(), s.toggle) << "found on its own object";
        EXPECT_EQ(s.off->GetSceneObject().ActiveSelf(), !startOn);
        // The point lies within the "Sound" image, so the tap flips the toggle: with startOn
        // false, isOn becomes true and the graphic goes inactive.
        s.ui.Tap({150, 150});
        EXPECT_EQ(s.toggle->isOn, !startOn);
        EXPECT_EQ(s.off->GetSceneObject().ActiveSelf(), startOn);
        // Returns to the starting state from code, so the graphic must follow changes that come
        // without a tap too.
        s.toggle->SetIsOn(startOn);
        EXPECT_EQ(s.off->GetSceneObject().ActiveSelf(), !startOn);
        c->OnToggleChanged(!startOn);  // the argument is not what counts: the toggle's state is
        EXPECT_EQ(s.off->GetSceneObject().ActiveSelf(), !startOn);
        EXPECT_TRUE(s.ui.world().Errors().empty());
    }
}

TEST(UIToggleOffGraphicTest, AMissingToggleOrGraphicIsASetUpError) {
    {
        // The inner scope ends this world before OffScene creates its own.
        EventWorld ui;
        Vantu::Toolkit::EnsureToolkitTypes();
        // No frame is stepped before the check, so the error must be recorded by the time
        // AddComponent returns.
        ui.world().Make("Lone")->AddComponent<UIToggleOffGraphic>();
        EXPECT_THAT(ui.world().Errors(), ElementsAre(HasSubstr("the object has no Toggle")));
    }
    OffScene s(false);
    // The toggle is present here, so the missing graphic must be the one error reported.
    s.AddOffGraphic(false);
    EXPECT_THAT(s.ui.world().Errors(), ElementsAre(HasSubstr("offGraphic is not set")));
}

}  // namespace
