// Property tracks: menus animated on real time at a near-zero time scale, a hide ending in
// DisableNow, every kind of animated number with the state that derives from it, paths below the
// animator, the active flag and its hooks, bad tracks in files and below animators, re-binding
// after the hierarchy changed, and steady frames that allocate nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/skirmish/AllocationCounter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"
#include "support/Probe.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// The menu component of the game as far as animation sees it: a hide animation ends by calling
// DisableNow, bound by name through the type registry.
class MenuPanel : public Behaviour {
public:
    // Switching the object off also takes an animator on the same object out of the
    // AnimationSystem, so a hide that ends here stops its own updates.
    void DisableNow() { GetSceneObject().SetActive(false); }
    // Lists the method under the text name that clip events carry; an event finds its receiver by
    // this string, so it must match the functionName used in the tests.
    static void Methods(MethodList<MenuPanel>& m) { m("DisableNow", &MenuPanel::DisableNow); }
};

void RegisterTestTypes() {
    // The static initialiser runs once per process, however many fixtures call this. The comma
    // expression does the registration and then yields true, so there is a value to store.
    static const bool done = (TypeRegistry::Instance().Register<MenuPanel>("TestMenuPanel"), true);
    (void)done;
}

// Argument order is path, component type, field, curve. An empty path means the animator's own
// object; otherwise the path names children below it, separated by slashes.
PropertyTrack Track(std::string path, std::string type, std::string field, AnimationCurve curve) {
    PropertyTrack t;
    t.path = std::move(path);
    t.type = std::move(type);
    t.field = std::move(field);
    t.curve = std::move(curve);
    return t;
}

// The state keeps a plain pointer to the clip, so the clip must outlive the controller's use and
// may still be edited after the state is made. The state's length is set here, apart from the
// curve times, so callers keep the two in step.
AnimatorState State(std::string name, float length, AnimationClip* clip = nullptr, bool loop = false) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.clip = clip;
    return s;
}

// Builds a transition whose trigger has the same name as its target state. No source state is set,
// and the tests take such transitions from the resting state as well as from another animation.
AnimatorTransition OnTrigger(std::string to) {
    AnimatorTransition t;
    t.to = to;
    // The name is copied into the target on the line before and moved from only here; swapping the
    // two would leave the target with a moved-from string.
    t.conditions = {{std::move(to), Mode::If, 0}};
    return t;
}

AnimationEvent Event(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    return e;
}

// A menu as the game builds them: a full-screen object with the animator and, below it, a
// panel with a canvas group and an image. Its controller rests in "Hidden" and plays "Show" and
// "Hide" on the triggers of those names; both last 0.3 s.
class MenuTest : public ::testing::Test {
protected:
    // Builds the hierarchy, then the clips, then the controller that points at them. No animator
    // is added here, so a test can change tracks, events and curves first and pick the object that
    // carries it.
    MenuTest() {
        RegisterTestTypes();
        menu = &ui.Make("Menu", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {}});
        // The panel starts at y -400, the same value the show curve starts from, 400 units below
        // its resting place at 0.
        panel = &ui.Make("Panel", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {600, 400}, {0, -400}},
                         &menu->GetSceneObject());
        group = panel->GetSceneObject().AddComponent<CanvasGroup>();
        image = panel->GetSceneObject().AddComponent<Image>();

        show.tracks = {Track("Panel", "RectTransform", "anchoredPosition.y",
                             AnimationCurve::EaseInOut(0, -400, 0.3f, 0)),
                       Track("Panel", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0, 0.3f, 1))};
        // Hide animates alpha alone, so the panel's position stays where the last animation or
        // code left it.
        hide.tracks = {Track("Panel", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 1, 0.3f, 0))};
        // Both parameters are triggers with the names of the states they lead to, as OnTrigger
        // expects.
        controller.parameters = {{"Show", Type::Trigger, 0, 0, false}, {"Hide", Type::Trigger, 0, 0, false}};
        // "Hidden" has no clip and no length, so the animator writes nothing while it waits there.
        // The other two states hold pointers to the fixture's own clips, and so see later edits by
        // a test.
        controller.states = {State("Hidden", 0), State("Show", 0.3f, &show), State("Hide", 0.3f, &hide)};
        controller.transitions = {OnTrigger("Show"), OnTrigger("Hide")};
    }

    // The object given decides what the paths are relative to: "Panel" works from the menu, while
    // an animator on the panel itself needs its tracks' paths emptied. Unscaled time is the
    // default because most menu tests run with the game nearly stopped.
    Animator& AddAnimator(SceneObject& on, AnimatorUpdateMode mode = AnimatorUpdateMode::UnscaledTime) {
        auto* a = on.AddComponent<Animator>();
        a->updateMode = mode;
        a->controller = &controller;
        return *a;
    }
    TestWorld& world() { return ui.world(); }
    float PanelY() const { return panel->AnchoredPosition().y; }

    UiWorld ui{1080, 1920};
    RectTransform* menu = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    AnimationClip show{"Show"};
    AnimationClip hide{"Hide"};
    AnimatorController controller{"Menu"};
};

// --- Menus at a near-zero time scale ------------------------------------------------------------

TEST_F(MenuTest, APanelShownAtANearZeroTimeScaleArrivesOnRealTimeExactlyAtItsTarget) {
    // A default step is 1/60 s of real time. At this scale the whole 0.3 s show covers just
    // 0.00003 s of game time, so progress seen below must come from the unscaled clock.
    Animator& animator = AddAnimator(menu->GetSceneObject());
    world().runtime().SetTimeScale(0.0001);
    animator.SetTrigger("Show");
    world().Step();  // enters Show and writes its first values at once
    EXPECT_EQ(animator.CurrentStateName(), "Show");
    // The frame that enters a state by a trigger samples it at time 0 and does not advance it,
    // hence exact equality with the first key.
    EXPECT_EQ(PanelY(), -400.0f);
    EXPECT_EQ(group->alpha, 0.0f);

    world().Steps(9);  // 0.15 s of real time: half way
    EXPECT_GT(PanelY(), -400.0f);
    EXPECT_LT(PanelY(), 0.0f);
    // The alpha curve is linear, so 0.15 s of 0.3 s gives 0.5. The eased position is checked by
    // range instead.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    world().Steps(8);  // 0.283 s
    EXPECT_LT(PanelY(), 0.0f);
    world().Step();  // 0.3 s
    // Exact comparison is deliberate: eighteen added frame times may miss 0.3 by a rounding error,
    // and the field must still land on the last key and not next to it.
    EXPECT_EQ(PanelY(), 0.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    // The layout took the written field in: the panel's Transform and the graphic's group follow.
    EXPECT_EQ(panel->GetTransform().LocalPosition().y, 0.0f);
    // GroupState is what the graphic takes from the canvas groups above it, so this shows the
    // change of alpha reached the image and not just the group's field.
    EXPECT_EQ(image->GroupState().alpha, 1.0f);
    // Half a second more checks that a state without a loop neither restarts nor drifts after its
    // end.
    world().Steps(30);
    EXPECT_EQ(PanelY(), 0.0f);
    EXPECT_TRUE(world().Errors().empty());
}

TEST_F(MenuTest, AHideEndingInDisableNowDeactivatesThePanelOnceItsLastValuesAreWritten) {
    // The animator sits on the panel: events go to the components of the animator's object.
    auto* menuPanel = panel->GetSceneObject().AddComponent<MenuPanel>();
    (void)menuPanel;
    // With the animator on the panel, "Panel" would look for a child of the panel. Both clips are
    // rebased since both belong to the controller, though this test plays only the hide.
    for (AnimationClip* clip : {&show, &hide})
        for (PropertyTrack& t : clip->tracks) t.path = "";
    // The event sits exactly on the state's end, so the last values and the event fall in the same
    // frame and their order matters.
    hide.events = {Event(0.3f, "DisableNow")};
    Animator& animator = AddAnimator(panel->GetSceneObject());
    world().runtime().SetTimeScale(0.0001);
    animator.SetTrigger("Hide");
    world().Step();
    ASSERT_EQ(animator.CurrentStateName(), "Hide");
    // One entering frame came before, so these seventeen advance the state to 17/60 = 0.283 s, one
    // frame short of the event.
    world().Steps(17);  // 0.283 s of real time
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    EXPECT_GT(group->alpha, 0.0f);
    world().Step();  // 0.3 s: the last value, then the end event
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    // Alpha must already be 0 when the object goes inactive; were the event sent first, the panel
    // would keep the alpha of the previous frame, about 0.06.
    EXPECT_EQ(group->alpha, 0.0f);
    // An animator on an inactive object is no longer listed by the system, so later frames skip
    // it.
    EXPECT_TRUE(world().runtime().GetService<AnimationSystem>().Animators().empty());
    // An empty warning log shows the event found its receiver by name.
    EXPECT_TRUE(world().log().Texts(LogLevel::Warning).empty());
    EXPECT_THAT(world().Errors(), ElementsAre());
}

TEST_F(MenuTest, AnEndReachedOnlyUpToRoundingGetsTheLastValuesWithItsEndEvent) {
    auto* menuPanel = panel->GetSceneObject().AddComponent<MenuPanel>();
    (void)menuPanel;
    // Only the hide track needs rebasing here, as the show is not entered.
    hide.tracks[0].path = "";
    hide.events = {Event(0.3f, "DisableNow")};
    Animator& animator = AddAnimator(panel->GetSceneObject());
    animator.SetTrigger("Hide");
    world().Step();
    // Frame times that add up to a hair less than the length, as a real clock's may.
    world().Steps(2, 0.1);
    // The sum is 0.1 + 0.1 + 0.0999995 = 0.2999995 s. Plain sampling there would leave alpha near
    // 0.0000017, so the exact 0 below proves that the end is snapped to and not merely approached.
    world().Step(0.0999995);
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
}

// One row of the clock table: an update mode and a time scale, with the height the panel should
// have reached after the given frames.
struct ClockCase {
    const char* name;
    AnimatorUpdateMode mode;
    double timeScale;
    int frames;       // of 1/60 s
    float expectedY;  // of the panel, shown from -400 to 0 over 0.3 s
};

// Takes the menu from MenuTest and the row from gtest's parameter interface, so each row gets a
// freshly built menu.
class MenuClocks : public MenuTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(MenuClocks, DecideHowFarTheShowGets) {
    // A straight line replaces the easing so the expected height can be worked out by hand: y =
    // -400 + 400 * t / 0.3, where t is the time on the clock of the mode under test.
    show.tracks[0].curve = AnimationCurve::Linear(0, -400, 0.3f, 0);
    Animator& animator = AddAnimator(menu->GetSceneObject(), GetParam().mode);
    world().runtime().SetTimeScale(GetParam().timeScale);
    animator.SetTrigger("Show");
    world().Steps(1 + GetParam().frames);  // the first frame enters the state
    // The tolerance must stay below 0.02, since that is all that separates the scaled row near
    // zero (-399.98) from a panel that did not move at all.
    EXPECT_NEAR(PanelY(), GetParam().expectedY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MenuClocks,
    ::testing::Values(
        ClockCase{"unscaled_near_zero_scale", AnimatorUpdateMode::UnscaledTime, 0.0001, 9, -200},
        ClockCase{"unscaled_at_scale_zero", AnimatorUpdateMode::UnscaledTime, 0.0, 9, -200},
        ClockCase{"unscaled_ignores_a_fast_scale", AnimatorUpdateMode::UnscaledTime, 2.0, 9, -200},
        ClockCase{"scaled_near_zero_scale", AnimatorUpdateMode::Normal, 0.0001, 9, -399.98f},
        ClockCase{"scaled_at_scale_one", AnimatorUpdateMode::Normal, 1.0, 9, -200},
        ClockCase{"scaled_at_scale_two", AnimatorUpdateMode::Normal, 2.0, 9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AFinishedAnimationLeavesItsFieldsToCode) {
    Animator& animator = AddAnimator(menu->GetSceneObject());
    animator.SetTrigger("Show");
    // One frame enters the state and 29 advance it by 0.483 s, well past its 0.3 s.
    world().Steps(30);
    ASSERT_EQ(group->alpha, 1.0f);
    // The animator is still in "Show" here, so the value survives only if a finished state stops
    // writing its tracks.
    group->alpha = 0.25f;  // a screen dims its panel after the show
    world().Steps(5);
    EXPECT_EQ(group->alpha, 0.25f);
    animator.SetTrigger("Hide");
    world().Step();
    // The hide curve begins at 1, not at the current 0.25: values are taken from the curve and not
    // blended from what the field held.
    EXPECT_EQ(group->alpha, 1.0f);  // the next state writes again from its start
}

// --- Every kind of animated number ---------------------------------------------------------------

struct KindWorld {
    // What a case's functions work on. The set-up function fills in the target and may replace the
    // root, so both pointers are read after it has run.
    TestWorld& world;
    SceneObject* root = nullptr;    // carries the animator
    SceneObject* target = nullptr;  // "Target", below root at (10, 20, 30)
};

// One animatable number: how to build its target, the curve's ends, and readers for the field
// itself and for state computed from it. A null derived or an empty untouched means that check is
// skipped.
struct KindCase {
    const char* name;
    const char* type;
    const char* field;
    float from, to;
    std::function<void(KindWorld&)> setUp;
    std::function<float(KindWorld&)> read;
    // What derives from the written number, after the frame; should equal the same value.
    std::function<float(KindWorld&)> derived;
    // Checks that what shares the field (the other axes) kept its value.
    std::function<void(KindWorld&)> untouched = {};
};

class TrackKinds : public ::testing::TestWithParam<KindCase> {
protected:
    TrackKinds() { RegisterTestTypes(); }
};

// Plays one linear track on one field, compares it half way and after the end, and checks that
// dependent state was refreshed in the same frames.
TEST_P(TrackKinds, WriteTheCurveAndWhatDerivesFromItFollows) {
    const KindCase& c = GetParam();
    UiWorld ui(1080, 1920);
    KindWorld w{ui.world()};
    w.root = &ui.Make("Root", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {}}).GetSceneObject();
    // Must come before the animator is added, because MakePlainTarget swaps in another root and
    // the animator has to sit on that one.
    c.setUp(w);
    ASSERT_NE(w.target, nullptr);
    // Three different numbers on the axes let the untouched check notice a write to the wrong axis
    // or a reset of the others.
    w.target->GetTransform().SetLocalPosition({10, 20, 30});
    AnimationClip clip("Kinds");
    clip.tracks = {Track("Target", c.type, c.field, AnimationCurve::Linear(0, c.from, 0.5f, c.to))};
    // An empty string means the track is acceptable. Asserting it first separates a field that is
    // refused from one that is bound but written wrongly.
    ASSERT_EQ(AnimationClip::TrackProblem(clip.tracks[0]), "");
    AnimatorController controller("Kinds");
    controller.states = {State("Play", 0.5f, &clip)};
    auto* animator = w.root->AddComponent<Animator>();
    animator->controller = &controller;

    // No trigger is involved: the only state is the starting one, and it advances from the first
    // frame on. So fifteen frames give the full 0.25 s, without the extra entering frame the menu
    // tests count.
    ui.world().Steps(15, 1.0 / 60.0);  // 0.25 s: half way
    // For sizeDelta.x running from 100 to 300 this is 200; for a colour part from 0.2 to 0.8 it is
    // 0.5.
    const float half = (c.from + c.to) / 2;
    EXPECT_NEAR(c.read(w), half, 1e-4f);
    if (c.derived) {
        EXPECT_NEAR(c.derived(w), half, 1e-4f) << "derived state";
    }
    // Thirty-five frames in all are 0.583 s, past the 0.5 s end, so the field must equal the last
    // key exactly. Derived values keep a tolerance because they pass through further arithmetic.
    ui.world().Steps(20, 1.0 / 60.0);
    EXPECT_EQ(c.read(w), c.to);
    if (c.untouched) c.untouched(w);
    if (c.derived) {
        EXPECT_NEAR(c.derived(w), c.to, 1e-4f) << "derived state";
    }
    EXPECT_TRUE(ui.world().Errors().empty());
}

// Looks the target up by name from the root, the same way down the hierarchy that the track's path
// takes.
RectTransform& UiTarget(KindWorld& w) {
    auto* rect = w.root->GetTransform().Find("Target")->GetSceneObject().GetComponent<RectTransform>();
    return *rect;
}
// The object must be called "Target", as the test's track uses that path. The caller adds further
// components such as an image.
void MakeUiTarget(KindWorld& w) {
    w.target = SceneObject::Create("Target", &w.root->GetTransform());
    w.target->AddComponent<RectTransform>();
}
void MakePlainTarget(KindWorld& w) {
    // A parent offset, so that the world position shows whether the Transform took the write.
    SceneObject* holder = SceneObject::Create("Holder");
    // Each axis has its own offset, so a world position of 103 on x can only be read as the
    // holder's 100 plus a local 3.
    holder->GetTransform().SetLocalPosition({100, 200, 300});
    // From here on the holder is the root, and the test puts the animator on it; the UI root made
    // earlier plays no further part in the case.
    w.root = holder;
    w.target = SceneObject::Create("Target", &holder->GetTransform());
}
Image& ImageOf(KindWorld& w) { return *w.target->GetComponent<Image>(); }
// Reads one colour part from the first vertex of the image's mesh, so a colour written without
// rebuilding the mesh would show as the old value. The at() call throws if the mesh is empty.
float MeshColor(KindWorld& w, float Color::*part) { return ImageOf(w).Mesh().vertices.at(0).color.*part; }

// Builds the case for one colour part. The lambdas capture the member pointer by value because the
// case outlives this call and runs when the test does.
KindCase ColorCase(const char* name, const char* field, float Color::*part) {
    return {name,
            "Image",
            field,
            0.2f,
            0.8f,
            [](KindWorld& w) {
                MakeUiTarget(w);
                w.target->AddComponent<Image>();
            },
            [part](KindWorld& w) { return ImageOf(w).color.*part; },
            [part](KindWorld& w) { return MeshColor(w, part); }};
}

// Builds the case for one axis of position or scale, chosen by the flag. The offset is the
// holder's position on that axis, and is not used for scale.
KindCase TransformCase(const char* name, const char* field, bool scale, float Vector3::*axis, float offset) {
    KindCase c{name, "Transform", field, 1.0f, 3.0f, MakePlainTarget, nullptr, nullptr};
    c.read = [scale, axis](KindWorld& w) {
        const Transform& t = w.target->GetTransform();
        return (scale ? t.LocalScale() : t.LocalPosition()).*axis;
    };
    // World position minus the holder's offset must give the written number back: 103 - 100 = 3.
    // The holder is not scaled, so the lossy scale equals the local one.
    c.derived = [scale, axis, offset](KindWorld& w) {
        const Transform& t = w.target->GetTransform();
        return scale ? t.LossyScale().*axis : t.Position().*axis - offset;
    };
    // Compares both vectors whole. After the localPosition.x case the position must be (3, 20, 30)
    // and the scale still (1, 1, 1), so a write that touched a second axis or the other vector
    // fails.
    c.untouched = [scale, axis](KindWorld& w) {
        const Transform& t = w.target->GetTransform();
        Vector3 expected = scale ? Vector3(1, 1, 1) : Vector3(10, 20, 30);
        // Repeats the end value given to the case above; change the two together.
        expected.*axis = 3.0f;
        EXPECT_EQ(t.LocalPosition(), scale ? Vector3(10, 20, 30) : expected);
        EXPECT_EQ(t.LocalScale(), scale ? expected : Vector3(1, 1, 1));
    };
    return c;
}

// Each row reads the field through its component and, where there is something to derive, the
// result from another place: the Transform, the laid-out rect, the image's group state or its
// mesh. The fill amount has no derived reader.
INSTANTIATE_TEST_SUITE_P(
    Fields, TrackKinds,
    ::testing::Values(KindCase{"rect_anchored_x", "RectTransform", "anchoredPosition.x", -50, 150,
                               MakeUiTarget, [](KindWorld& w) { return UiTarget(w).AnchoredPosition().x; },
                               [](KindWorld& w) { return w.target->GetTransform().LocalPosition().x; }},
                      KindCase{"rect_anchored_y", "RectTransform", "anchoredPosition.y", 300, -100,
                               MakeUiTarget, [](KindWorld& w) { return UiTarget(w).AnchoredPosition().y; },
                               [](KindWorld& w) { return w.target->GetTransform().LocalPosition().y; }},
                      KindCase{"rect_size_delta_x", "RectTransform", "sizeDelta.x", 100, 300, MakeUiTarget,
                               [](KindWorld& w) { return UiTarget(w).SizeDelta().x; },
                               [](KindWorld& w) { return UiTarget(w).GetRect().width; }},
                      KindCase{"canvas_group_alpha", "CanvasGroup", "alpha", 0, 1,
                               [](KindWorld& w) {
                                   // The image is added beside the group so there is a graphic
                                   // whose group state can be read.
                                   MakeUiTarget(w);
                                   w.target->AddComponent<CanvasGroup>();
                                   w.target->AddComponent<Image>();
                               },
                               [](KindWorld& w) { return w.target->GetComponent<CanvasGroup>()->alpha; },
                               [](KindWorld& w) { return ImageOf(w).GroupState().alpha; }},
                      ColorCase("image_color_r", "color.r", &Color::r),
                      ColorCase("image_color_g", "color.g", &Color::g),
                      ColorCase("image_color_b", "color.b", &Color::b),
                      ColorCase("image_color_a", "color.a", &Color::a),
                      KindCase{"image_fill_amount", "Image", "fillAmount", 0, 1,
                               [](KindWorld& w) {
                                   MakeUiTarget(w);
                                   w.target->AddComponent<Image>();
                               },
                               [](KindWorld& w) { return ImageOf(w).fillAmount; }, nullptr},
                      TransformCase("local_position_x", "localPosition.x", false, &Vector3::x, 100),
                      TransformCase("local_position_y", "localPosition.y", false, &Vector3::y, 200),
                      TransformCase("local_position_z", "localPosition.z", false, &Vector3::z, 300),
                      TransformCase("local_scale_x", "localScale.x", true, &Vector3::x, 0),
                      TransformCase("local_scale_y", "localScale.y", true, &Vector3::y, 0),
                      TransformCase("local_scale_z", "localScale.z", true, &Vector3::z, 0)),
    [](const auto& info) { return std::string(info.param.name); });

// --- Paths --------------------------------------------------------------------------------------

TEST(PropertyTrackPaths, ReachTheNamedDescendantAndOnlyIt) {
    TestWorld world;
    SceneObject* root = world.Make("Menu");
    // Two "Panel" children: the first has no "Title", so the path goes on to the second.
    SceneObject* first = world.Make("Panel", root);
    // A "Title" one level too high: a search by the last name alone could pick this one.
    SceneObject* decoy = world.Make("Title", root);
    SceneObject* second = world.Make("Panel", root);
    SceneObject* title = world.Make("Title", second);
    (void)first;
    AnimationClip clip("Paths");
    // The second track has an empty path, so one clip drives both a grandchild and the animator's
    // own object.
    clip.tracks = {Track("Panel/Title", "Transform", "localScale.x", AnimationCurve::Linear(0, 0, 1, 2)),
                   Track("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 5))};
    AnimatorController controller("Paths");
    controller.states = {State("Play", 1, &clip)};
    auto* animator = root->AddComponent<Animator>();
    animator->controller = &controller;
    // Four frames of 0.3 s make 1.2 s, past the 1 s end, so the values below are the exact last
    // keys.
    world.Steps(4, 0.3);
    EXPECT_EQ(title->GetTransform().LocalScale().x, 2.0f);
    // The untouched scale is 1, which differs from every end value of the scale track, so a write
    // to the wrong object would show.
    EXPECT_EQ(decoy->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(second->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(root->GetTransform().LocalPosition().y, 5.0f);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(PropertyTrackPaths, AreLookedForAgainWhenTheAnimatorIsEnabledOrTheirStateEntered) {
    TestWorld world;
    SceneObject* root = world.Make("Menu");
    SceneObject* old = world.Make("Badge", root);
    AnimationClip clip("Badge");
    clip.tracks = {Track("Badge", "Transform", "localScale.y", AnimationCurve::Linear(0, 0, 1, 4))};
    AnimatorController controller("Badge");
    controller.parameters = {{"Pop", Type::Trigger, 0, 0, false}};
    controller.states = {State("Idle", 0), State("Pop", 1, &clip)};
    controller.transitions = {OnTrigger("Pop")};
    // "Pop" has no way back to "Idle", so the second trigger arrives while the animator is still
    // in it. Without this flag the state would not be entered again and its path would not be
    // looked up anew.
    controller.transitions[0].canTransitionToSelf = true;
    auto* animator = root->AddComponent<Animator>();
    animator->controller = &controller;
    // Lets the animator run once with the old badge in place, before the hierarchy changes under
    // it.
    world.Step();

    // Moved out and replaced while the menu is hidden: the new badge is found when it shows
    // again, though the old one is still alive.
    root->SetActive(false);
    // Without a parent the old badge becomes a root object and lives on, so a kept pointer to it
    // would still be valid and would be written without an error.
    old->GetTransform().SetParent(nullptr);
    SceneObject* replaced = world.Make("Badge", root);
    root->SetActive(true);
    animator->SetTrigger("Pop");
    world.Steps(5, 0.3);  // entered, then 0.9 and 1.2 s
    EXPECT_EQ(replaced->GetTransform().LocalScale().y, 4.0f);
    // Still at its default scale, so the animation did not go to the badge found earlier.
    EXPECT_EQ(old->GetTransform().LocalScale().y, 1.0f);

    // Destroyed and made again while active: found when the state is entered again.
    DestroyImmediate(replaced);
    SceneObject* again = world.Make("Badge", root);
    // "Pop" has already finished, so this frame writes nothing and must also get past the
    // destroyed target without an error.
    world.Step();
    EXPECT_EQ(again->GetTransform().LocalScale().y, 1.0f);
    animator->SetTrigger("Pop");
    world.Steps(5, 0.3);  // entered, then 0.9 and 1.2 s
    EXPECT_EQ(again->GetTransform().LocalScale().y, 4.0f);
    EXPECT_TRUE(world.Errors().empty());
}

// --- The active flag ----------------------------------------------------------------------------

TEST(PropertyTrackActive, SetsTheFlagThroughTheSceneSoHooksRun) {
    Journal journal;  // outlives the world, whose teardown still runs the probe's hooks
    TestWorld world;
    SceneObject* root = world.Make("Menu");
    SceneObject* badge = world.Make("Badge", root);
    auto* probe = badge->AddComponent<Probe>(journal, "badge");
    // Leaves out the per-frame lines, so the journal can be compared with the exact list of enable
    // and disable hooks.
    probe->recordTicks = false;
    AnimationClip blink("Blink");
    // Active above 0.5: on for the first half of each second, off for the second.
    blink.tracks = {
        Track("Badge", "SceneObject", "active",
              AnimationCurve({Keyframe(0, 1), Keyframe(0.49f, 1), Keyframe(0.51f, 0), Keyframe(1, 0)}))};
    AnimatorController controller("Blink");
    controller.states = {State("Blink", 1, &blink, true)};
    auto* animator = root->AddComponent<Animator>();
    animator->controller = &controller;
    // Brings the looping state to 0.25 s, where the curve is 1 and the badge is still on. The
    // journal is cleared next to drop the lines from setting up.
    world.Step(0.25);
    journal.Clear();

    // The first of these frames falls on 0.5 s, in the steep part of the curve, so the flag is
    // checked only after the second. Whichever frame switches it, there must be a single
    // OnDisable.
    world.Steps(2, 0.25);  // 0.75: off
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_THAT(journal.lines, ElementsAre("badge:OnDisable"));
    // The loop wraps 1.25 s back to 0.25 s, where the curve is 1 again.
    world.Steps(2, 0.25);  // 1.25: on again
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_THAT(journal.lines, ElementsAre("badge:OnDisable", "badge:OnEnable"));
    world.Step(0.1);  // 1.35: still on, nothing runs
    // The curve is sampled in this frame too, but the flag already has that value, so no hook runs
    // a second time.
    EXPECT_EQ(journal.lines.size(), 2u);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(PropertyTrackActive, DeactivatingTheAnimatorsOwnObjectEndsTheUpdateSafely) {
    TestWorld world;
    std::vector<std::string> calls;
    SceneObject* panel = world.Make("Panel");
    AnimationClip clip("Off");
    // The flag's track is listed before the scale on purpose: the scale must still get its last
    // value, so the order in the clip must not decide the order of writing.
    clip.tracks = {Track("", "SceneObject", "active", AnimationCurve::Linear(0, 1, 0.3f, 0)),
                   Track("", "Transform", "localScale.x", AnimationCurve::Linear(0, 1, 0.3f, 0))};
    // The panel has no component with such a method, so sending this event would leave a warning,
    // which the test looks for at the end.
    clip.events = {Event(0.3f, "Never")};
    AnimatorController controller("Off");
    controller.states = {State("Off", 0.3f, &clip)};
    auto* animator = panel->AddComponent<Animator>();
    animator->controller = &controller;
    // At 0.05 s the flag's line is at 1 - 0.05 / 0.3 = 0.83, above the 0.5 threshold, so the panel
    // stays active.
    world.Step(0.05);
    EXPECT_TRUE(panel->ActiveSelf());
    world.Step(0.3);  // past the end: the flag goes off before the end event would be sent
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetTransform().LocalScale().x, 0.0f);  // numbers first, then the flag
    EXPECT_TRUE(world.runtime().GetService<AnimationSystem>().Animators().empty());
    EXPECT_TRUE(world.log().Texts(LogLevel::Warning).empty()) << "the event after the flag is not sent";
    EXPECT_TRUE(world.Errors().empty());
}

// --- Bad tracks ---------------------------------------------------------------------------------

struct BadClip {
    // One faulty track as JSON text, with the place and the reason the resulting error must give.
    const char* name;
    const char* track;   // one entry of "tracks"
    const char* member;  // the member path the error names
    const char* cause;
};

class PropertyTrackBadData : public ::testing::TestWithParam<BadClip> {};

// Loads a clip made of one good track and one bad one, and checks the file, the member path and
// the cause in the DataError.
TEST_P(PropertyTrackBadData, IsADataErrorNamingTheFileAndTheMember) {
    AssetDatabase db(std::filesystem::path(SKIRMISH_TEST_DATA_DIR) / "platform/animation/data");
    // Comes first in the list, which puts the faulty track at index 1 in the member paths below.
    // It also serves as the first half of the duplicate case, which repeats its path, type and
    // field.
    const std::string good =
        R"({"path": "Panel", "type": "CanvasGroup", "field": "alpha", "curve": {"keys": [{"time": 0, "value": 1}]}})";
    db.AddFile("animation/Bad.json", std::string(R"({"type": "AnimationClip", "fields": {"tracks": [)") +
                                         good + ", " + GetParam().track + "]}}");
    try {
        (void)db.Load<AnimationClip>("animation/Bad.json");
        // Reached only when the load does not throw; without it an accepted bad clip would pass
        // the test silently.
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.Root().File(), "animation/Bad.json") << e.what();
        // The member must match exactly, while the cause is matched as a part of the text, so rows
        // can quote just the telling words.
        EXPECT_EQ(e.Root().Member(), GetParam().member) << e.what();
        EXPECT_THAT(e.Root().Cause(), HasSubstr(GetParam().cause)) << e.what();
    }
}

// A sound curve for rows whose fault lies elsewhere, so that the curve adds no error of its own.
// It is a string literal, joined to its neighbours by the compiler, and is undefined again after
// the table.
#define KEYS R"("curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})"
// The rows go from type to field to path to curve, then to faults between tracks and to unknown
// members. An unknown member is reported on the track itself, the rest on the member at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyTrackBadData,
    ::testing::Values(
        BadClip{"unknown_type", R"({"type": "CanvasGrup", "field": "alpha", )" KEYS "}",
                "fields.tracks[1].type", "'CanvasGrup' is no component type"},
        BadClip{"asset_type", R"({"type": "AnimatorController", "field": "defaultState", )" KEYS "}",
                "fields.tracks[1].type", "'AnimatorController' is no component type"},
        BadClip{"unknown_field", R"({"type": "CanvasGroup", "field": "opacity", )" KEYS "}",
                "fields.tracks[1].field", "CanvasGroup has no field 'opacity'"},
        BadClip{"unknown_part", R"({"type": "RectTransform", "field": "anchoredPosition.z", )" KEYS "}",
                "fields.tracks[1].field", "RectTransform has no field 'anchoredPosition.z'"},
        BadClip{"whole_vector", R"({"type": "RectTransform", "field": "anchoredPosition", )" KEYS "}",
                "fields.tracks[1].field", "RectTransform.anchoredPosition is a Vector2, not a float"},
        BadClip{"whole_colour", R"({"type": "Image", "field": "color", )" KEYS "}", "fields.tracks[1].field",
                "Image.color is a Color, not a float (animate one of .r, .g, .b, .a)"},
        BadClip{"bool_field", R"({"type": "CanvasGroup", "field": "interactable", )" KEYS "}",
                "fields.tracks[1].field", "CanvasGroup.interactable is a bool, not a float"},
        BadClip{"integer_field", R"({"type": "Image", "field": "fillOrigin", )" KEYS "}",
                "fields.tracks[1].field", "Image.fillOrigin is an integer, not a float"},
        BadClip{"reference_field", R"({"type": "Image", "field": "sprite", )" KEYS "}",
                "fields.tracks[1].field", "Image.sprite is a reference, not a float"},
        BadClip{"transform_rotation", R"({"type": "Transform", "field": "localRotation.x", )" KEYS "}",
                "fields.tracks[1].field", "animates localPosition.x"},
        BadClip{"transform_without_axis", R"({"type": "Transform", "field": "localScale", )" KEYS "}",
                "fields.tracks[1].field", "not 'localScale'"},
        BadClip{"scene_object_other_flag", R"({"type": "SceneObject", "field": "enabled", )" KEYS "}",
                "fields.tracks[1].field", "animates 'active', not 'enabled'"},
        BadClip{"empty_path_segment",
                R"({"path": "Panel//Title", "type": "CanvasGroup", "field": "alpha", )" KEYS "}",
                "fields.tracks[1].path", "'Panel//Title' has an empty object name"},
        BadClip{"trailing_slash", R"({"path": "Panel/", "type": "CanvasGroup", "field": "alpha", )" KEYS "}",
                "fields.tracks[1].path", "empty object name"},
        BadClip{"no_keys", R"({"type": "CanvasGroup", "field": "alpha", "curve": {"keys": []}})",
                "fields.tracks[1].curve", "the curve has no keys"},
        BadClip{"keys_out_of_order",
                R"({"type": "CanvasGroup", "field": "alpha", "curve": {"keys": [{"time": 1}, {"time": 0}]}})",
                "fields.tracks[1].curve", "key 1 is not after the key before it"},
        BadClip{"same_number_twice",
                R"({"path": "Panel", "type": "CanvasGroup", "field": "alpha", )" KEYS "}",
                "fields.tracks[1].field", "tracks[0] animates the same number"},
        BadClip{"unknown_member", R"({"type": "CanvasGroup", "field": "alpha", "ease": 1})",
                "fields.tracks[1]", "unknown member 'ease'"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef KEYS

// A track that cannot be bound or is refused by the animator, with the text expected after the
// clip's name and track index.
struct UnboundCase {
    const char* name;
    PropertyTrack track;
    const char* error;
};

class PropertyTrackUnbound : public ::testing::TestWithParam<UnboundCase> {};

// Unlike a fault in a file, which stops loading, a track that fails here costs only itself: the
// animator logs it and plays the rest.
TEST_P(PropertyTrackUnbound, IsLoggedOnceNamingTheAnimatorAndTheOtherTracksPlay) {
    UiWorld ui(1080, 1920);
    SceneObject& menu = ui.Make("Menu", {}).GetSceneObject();
    ui.Make("Panel", {}, &menu).GetSceneObject().AddComponent<CanvasGroup>();
    AnimationClip clip("ui/Show.json");
    // The faulty track is first, so the message says tracks[0] and the sound track after it shows
    // that binding went on.
    clip.tracks = {GetParam().track,
                   Track("", "Transform", "localScale.x", AnimationCurve::Linear(0, 0, 0.5f, 2))};
    AnimatorController controller("Menu");
    controller.states = {State("Show", 0.5f, &clip)};
    auto* animator = menu.AddComponent<Animator>();
    animator->controller = &controller;
    // Forty frames are 0.667 s, past the 0.5 s end. An error logged per frame would give a long
    // list where exactly one entry is expected.
    ui.world().Steps(40);
    EXPECT_THAT(
        ui.world().Errors(),
        ElementsAre(std::string("Animator on 'Menu': clip 'ui/Show.json' tracks[0]: ") + GetParam().error));
    EXPECT_EQ(menu.GetTransform().LocalScale().x, 2.0f);
    // Shown again: looked for again, not reported again.
    menu.SetActive(false);
    // Enabling makes the animator look for its targets again, and Play enters the state again;
    // both are chances to repeat the error.
    menu.SetActive(true);
    animator->Play("Show");
    ui.world().Steps(3);
    EXPECT_EQ(ui.world().Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyTrackUnbound,
    ::testing::Values(UnboundCase{"unknown_path",
                                  Track("Panle", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0, 1, 1)),
                                  "no object at path 'Panle'"},
                      UnboundCase{"missing_component",
                                  Track("Panel", "Image", "color.a", AnimationCurve::Linear(0, 0, 1, 1)),
                                  "no Image on the object at path 'Panel'"},
                      UnboundCase{"own_object_missing_component",
                                  Track("", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0, 1, 1)),
                                  "no CanvasGroup on the animator's own object"},
                      // Clips made in code are not read, so the animator checks them as the reader would.
                      UnboundCase{
                          "bad_field_in_code",
                          Track("Panel", "CanvasGroup", "blocksRaycasts", AnimationCurve::Linear(0, 0, 1, 1)),
                          "CanvasGroup.blocksRaycasts is a bool, not a float"},
                      UnboundCase{"no_keys_in_code", Track("Panel", "CanvasGroup", "alpha", AnimationCurve()),
                                  "the curve has no keys"}),
    [](const auto& info) { return std::string(info.param.name); });

// A clip alone does not know how long its state lasts, so this can be checked only where the two
// meet, in the controller. Here the event at 0.5 s lies beyond the state's 0.3 s.
TEST(PropertyTrackEvents, AClipEventOutsideItsStateIsAControllerFault) {
    AnimationClip clip("ui/Hide.json");
    clip.events = {Event(0.5f, "DisableNow")};
    AnimatorController controller("Menu");
    controller.states = {State("Hide", 0.3f, &clip)};
    try {
        controller.Validate();
        // Fails the test if Validate returns normally, since the handler below would then not run.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("state 'Hide' has event 'DisableNow' of clip 'ui/Hide.json' outside"));
    }
}

// --- From data ----------------------------------------------------------------------------------

TEST(PropertyTrackData, AMenuReadFromFilesShowsAndHidesOnRealTime) {
    // Data refers to component types and methods by registered name, so this has to happen before
    // the scene is loaded.
    RegisterTestTypes();
    TestWorld world;
    // The same portrait size the UiWorld tests use, set by hand because this test starts from a
    // plain TestWorld.
    world.runtime().GetService<InputSystem>().SetScreenSize(1080, 1920);
    AssetDatabase db(std::filesystem::path(SKIRMISH_TEST_DATA_DIR) / "platform/animation/data");
    auto roots = db.LoadScene("scenes/Menu.json", world.runtime());
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& panel = roots[0]->GetTransform().Find("Menu/Panel")->GetSceneObject();
    auto* animator = panel.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The mode has to come from the data, as nothing in this test sets it; with scaled time the
    // animations below would barely move.
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    world.runtime().SetTimeScale(0.0001);

    animator->SetTrigger("Show");
    // One frame enters the state and eighteen advance it by 0.3 s, so the show ends exactly on the
    // last of them.
    world.Steps(19);
    EXPECT_EQ(panel.GetComponent<RectTransform>()->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 1.0f);
    animator->SetTrigger("Hide");
    world.Steps(19);
    // The same count again for the hide, whose end event switches the panel off. The components of
    // the inactive panel can still be read afterwards.
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_TRUE(world.Errors().empty());
    EXPECT_TRUE(world.log().Texts(LogLevel::Warning).empty());
}

// --- Steady frames ------------------------------------------------------------------------------

TEST_F(MenuTest, SteadyAnimationAllocatesNothing) {
    namespace Allocations = Skirmish::AllocationCounter;
    AnimationClip pulse("Pulse");
    // Five tracks of different kinds, so the check covers a vector part, a plain float, a colour
    // part, the Transform and the active flag. The flag's curve stays at 1, which samples it each
    // frame without switching the panel off.
    pulse.tracks = {
        Track("Panel", "RectTransform", "anchoredPosition.x", AnimationCurve::EaseInOut(0, -20, 1, 20)),
        Track("Panel", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0.5f, 1, 1)),
        Track("Panel", "Image", "color.g", AnimationCurve::Linear(0, 0, 1, 1)),
        Track("Panel", "Transform", "localScale.x", AnimationCurve::Linear(0, 1, 1, 1.2f)),
        Track("Panel", "SceneObject", "active", AnimationCurve::Linear(0, 1, 1, 1))};
    // Looping keeps the state writing for the whole measurement; a finished state would stop and
    // prove nothing.
    controller.states.push_back(State("Pulse", 1.0f, &pulse, true));
    Animator& animator = AddAnimator(menu->GetSceneObject());
    animator.Play("Pulse");
    world().runtime().SetTimeScale(0.0001);
    // Frames before the measurement, so that work done once, such as entering the state and
    // finding its targets, is not counted.
    world().Steps(8);

    std::vector<float> xs;
    // Room for all 90 samples is taken before counting starts, as growing the vector inside the
    // loop would be counted too.
    xs.reserve(90);
    Allocations::SetCounting(true);
    const std::int64_t before = Allocations::Count();
    // Ninety frames of 1/60 s are 1.5 s on a 1 s loop, so the wrap back to the start is measured
    // as well.
    for (int i = 0; i < 90; ++i) {  // one and a half loops
        world().Step();
        xs.push_back(panel->GetTransform().LocalPosition().x);
    }
    // The difference is taken before counting is switched off and before the assertions run.
    const std::int64_t allocations = Allocations::Count() - before;
    Allocations::SetCounting(false);

    EXPECT_EQ(allocations, 0);
    // It did animate meanwhile: the panel swung from one side to the other and back.
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -19.0f);
    // The curve runs from -20 to 20. Passing 19 on both sides, read from the Transform, shows that
    // the layout followed during the counted frames.
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 19.0f);
    EXPECT_TRUE(world().Errors().empty());
}

}  // namespace
}  // namespace Engine::Testing
