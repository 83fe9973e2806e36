// Menus and their controller: the show and hide steps in their order, with and without an
// animator's "Show" and "Hide" triggers; the list of shown menus with its duplicates; the back key
// offered newest first; the menus collected at creation (inactive and nested ones included) and
// the default menu; parameter lookup only while the animator's own object is active; a menu
// without a controller is a logged set-up error; a menu read from data whose hide animation runs
// on real time at a near-zero time scale and ends by deactivating it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/ui/UIMenuBase.h"
#include "toolkit/ui/UIMenusController.h"

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorState;
using Engine::AnimatorTransition;
using Engine::KeyCode;
using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Type = Engine::AnimatorControllerParameterType;
using Vantu::Toolkit::UI::UIMenuBase;
using Vantu::Toolkit::UI::UIMenusController;

// 0.3 s are 18 frames of 1/60 s. The step counts below are chosen around that: 17 stays short of
// the end, while 19 and 20 pass it.
constexpr float kAnimLength = 0.3f;

/// A controller resting in "Hidden" that plays "Show" and "Hide" on the triggers of those names;
/// the hide ends with DisableNow. withHide false leaves the "Hide" trigger (and state) out.
void MakeMenuAnimation(AnimatorController& c, bool withHide) {
    c.parameters = {{"Show", Type::Trigger, 0, 0, false}};
    if (withHide) c.parameters.push_back({"Hide", Type::Trigger, 0, 0, false});
    // The resting state comes first in the list, with no length and no events, so nothing happens
    // until a trigger is set.
    AnimatorState hidden{"Hidden", 0.0f, false, {}, nullptr};
    AnimatorState shown{"Show", kAnimLength, false, {}, nullptr};
    AnimatorState hiding{"Hide", kAnimLength, false, {}, nullptr};
    Engine::AnimationEvent disable;
    // The event sits on the very end of the clip, so the menu stays active while the hide plays
    // and is switched off by DisableNow when it is over.
    disable.time = kAnimLength;
    disable.functionName = "DisableNow";
    hiding.events = {disable};
    c.states = {hidden, shown};
    if (withHide) c.states.push_back(hiding);
    // Trigger and target state share one name, so a single string fills both. No source state is
    // given: the hide is taken from "Hidden" at creation as well as from "Show" later.
    auto onTrigger = [](const std::string& to) {
        AnimatorTransition t;
        t.to = to;
        t.conditions = {{to, Engine::AnimatorConditionMode::If, 0}};
        return t;
    };
    c.transitions = {onTrigger("Show")};
    if (withHide) c.transitions.push_back(onTrigger("Hide"));
}

/// A controller object ("Menus", kept inactive until Activate) with menus built below it; every
/// menu's onShow and onHide are journalled as "show Name" / "hide Name".
struct MenusScene {
    TestWorld world;
    AnimatorController fullAnimation{"MenuFull"};
    AnimatorController showOnlyAnimation{"MenuShowOnly"};
    SceneObject* root = nullptr;
    UIMenusController* controller = nullptr;
    std::vector<std::string> journal;

    MenusScene() {
        Vantu::Toolkit::EnsureToolkitTypes();
        MakeMenuAnimation(fullAnimation, true);
        MakeMenuAnimation(showOnlyAnimation, false);
        root = world.Make("Menus");
        // The object is switched off before the controller is added, which holds back the creation
        // hook. Menus built afterwards are then all in place when Activate lets it collect them.
        root->SetActive(false);
        controller = root->AddComponent<UIMenusController>();
    }

    /// A menu below parent (the controller's object when none); T lets a test use a subclass.
    template <class T = UIMenuBase>
    T* Menu(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = world.Make(name, parent ? parent : root);
        T* menu = o->AddComponent<T>();
        // The listeners are attached at once, before activation, so the hides raised by the
        // creation hook can be recorded too.
        Journal(*menu);
        return menu;
    }
    void Journal(UIMenuBase& menu) {
        // The listeners hold the address of this scene, so it must stay where it is and outlive
        // the events of its menus.
        menu.onShow.AddListener([this](const std::string& n) { journal.push_back("show " + n); });
        menu.onHide.AddListener([this](const std::string& n) { journal.push_back("hide " + n); });
    }
    /// An unscaled animator on the menu's own object playing animation.
    Animator* Animate(UIMenuBase& menu, AnimatorController& animation) {
        auto* a = menu.GetSceneObject().AddComponent<Animator>();
        a->controller = &animation;
        // Unscaled time lets the clips run on real time, which the tests with a time scale of
        // 0.0001 rely on.
        a->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        menu.animator = a;
        return a;
    }
    /// The controller's creation hook runs: it collects and hides (or shows its default).
    void Activate() {
        root->SetActive(true);
        // Drops the hides raised while the menus were collected, so a test sees the events of its
        // own calls. A test about creation switches root on directly instead.
        journal.clear();
    }
    void ReleaseBackKey() {
        world.runtime().GetService<Engine::InputSystem>().PressKey(KeyCode::Escape);
        world.Steps(2);  // down on one frame, released on the next
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        // Names come in the order of the list, oldest first, with duplicates kept. An entry whose
        // menu no longer exists is named "(gone)" instead of being followed.
        for (const auto& m : controller->popupStack) names.push_back(m ? m->GetObjectName() : "(gone)");
        return names;
    }
};

// --- Show and hide -----------------------------------------------------------------------------

TEST(UIMenus, ShowAndHideRunTheirStepsInOrder) {
    MenusScene s;
    UIMenuBase* menu = s.Menu("Shop");
    SceneObject* extra = s.world.Make("Badge");
    Animator* animator = s.Animate(*menu, s.fullAnimation);
    s.Activate();  // hidden at creation: the object is active, its hide animation pending
    // 20 frames are 0.333 s and pass the 0.3 s of the hide clip, so its DisableNow has switched
    // the menu off. The check below makes sure the show starts from an inactive object.
    s.world.Steps(20);
    ASSERT_FALSE(menu->GetSceneObject().ActiveSelf());
    extra->SetActive(false);
    menu->toEnableOnShow = extra;

    // The listeners record the state at the moment of the event, which makes the order of the
    // steps inside Show and Hide visible and not just their result.
    std::vector<std::string> seen;
    menu->onShow.AddListener([&](const std::string& name) {
        seen.push_back(name + (menu->GetSceneObject().ActiveSelf() ? " active" : " inactive") +
                       (extra->ActiveSelf() ? ", extra active" : ", extra inactive") +
                       (animator->GetBool("Show") ? ", Show set" : ", Show clear") + ", listed " +
                       std::to_string(s.controller->popupStack.size()));
    });
    menu->onHide.AddListener([&](const std::string& name) {
        seen.push_back(name + (animator->GetBool("Show") ? " Show set" : " Show clear") +
                       (animator->GetBool("Hide") ? ", Hide set" : ", Hide clear") + ", listed " +
                       std::to_string(s.controller->popupStack.size()));
    });
    // A trigger stays set until a transition uses it. Left in place, this one would start the hide
    // clip during the show.
    animator->SetTrigger("Hide");  // left over: the show clears it before playing
    menu->Show();
    // No frame is stepped between the calls and the checks, so the animator has not used up the
    // triggers and they can still be read.
    EXPECT_FALSE(animator->GetBool("Hide"));
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_THAT(s.Shown(), ElementsAre("Shop"));
    menu->Hide();
    EXPECT_FALSE(animator->GetBool("Show"));
    EXPECT_TRUE(animator->GetBool("Hide"));
    // Show activates the menu and the extra object and sets the trigger, then raises the event,
    // and adds the menu to the list last (0 entries). Hide raises its event first: the old trigger
    // is still set, the new one is not, and the menu is still listed (1 entry).
    EXPECT_THAT(seen, ElementsAre("Shop active, extra active, Show set, listed 0",
                                  "Shop Show set, Hide clear, listed 1"));
    // The extra object is the menu's business no more.
    s.world.Steps(20);
    EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_TRUE(s.world.Errors().empty());
}

// activeRightAfterHide is expected directly after Hide and again 17 frames later.
// activeAfterTheAnimation is expected once the 18 frames of the clip have passed.
struct HideCase {
    const char* name;
    enum { None, Full, ShowOnly, InactiveAnimatorObject } animation;
    bool activeRightAfterHide;
    bool activeAfterTheAnimation;
};

void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class UIMenusHide : public ::testing::TestWithParam<HideCase> {};

TEST_P(UIMenusHide, EndsAtOnceUnlessAHideTriggerLetsTheAnimationEndIt) {
    const HideCase& c = GetParam();
    MenusScene s;
    UIMenuBase* menu = s.Menu("Popup");
    Animator* animator = nullptr;
    switch (c.animation) {
        case HideCase::Full:
            animator = s.Animate(*menu, s.fullAnimation);
            break;
        case HideCase::ShowOnly:
            animator = s.Animate(*menu, s.showOnlyAnimation);
            break;
        case HideCase::InactiveAnimatorObject: {
            // On an object of its own that is switched off: as if there were no animator.
            SceneObject* holder = s.world.Make("Anim", &menu->GetSceneObject());
            // The holder is switched off itself, below a menu that becomes active, so the
            // animator's own object decides the outcome.
            holder->SetActive(false);
            animator = holder->AddComponent<Animator>();
            animator->controller = &s.fullAnimation;
            menu->animator = animator;
            break;
        }
        case HideCase::None:
            break;
    }
    s.Activate();
    // Lets a hide animation started at creation run out before the time scale drops, so the show
    // starts from rest.
    s.world.Steps(20);
    s.world.runtime().SetTimeScale(0.0001);
    menu->Show();
    s.world.Steps(20);
    ASSERT_TRUE(menu->GetSceneObject().ActiveSelf());
    ASSERT_THAT(s.Shown(), ElementsAre("Popup"));

    menu->Hide();
    // The list is left at once in every case, even while a hide animation keeps the object active.
    EXPECT_THAT(s.Shown(), IsEmpty());
    EXPECT_EQ(menu->GetSceneObject().ActiveSelf(), c.activeRightAfterHide);
    s.world.Steps(17);  // 0.283 s of real time
    EXPECT_EQ(menu->GetSceneObject().ActiveSelf(), c.activeRightAfterHide);
    // Frame 19 after the hide lies past the 0.3 s. On scaled time it would be about 0.00003 s, and
    // the animated menu would still be active.
    s.world.Steps(2);
    EXPECT_EQ(menu->GetSceneObject().ActiveSelf(), c.activeAfterTheAnimation);
    if (c.animation == HideCase::InactiveAnimatorObject) {
        EXPECT_FALSE(animator->GetBool("Show")) << "no trigger was set on it";
        EXPECT_FALSE(animator->GetBool("Hide"));
    }
    // One hide event per Hide: the DisableNow at the end of the clip raises none of its own.
    EXPECT_THAT(s.journal, ElementsAre("show Popup", "hide Popup"));
    EXPECT_TRUE(s.world.Errors().empty());
    // With a "Show" trigger only, Hide must not try to set "Hide": the animator would log a
    // warning about the unknown name.
    EXPECT_TRUE(s.world.log().Texts(LogLevel::Warning).empty());
}

// Only the full animation keeps the menu active after Hide, because its clip ends in DisableNow.
// Without a usable "Hide" trigger nothing would switch the object off later, so Hide does it at
// once.
INSTANTIATE_TEST_SUITE_P(Cases, UIMenusHide,
                         ::testing::Values(HideCase{"without_an_animator", HideCase::None, false, false},
                                           HideCase{"with_a_hide_trigger", HideCase::Full, true, false},
                                           HideCase{"with_a_show_trigger_only", HideCase::ShowOnly, false,
                                                    false},
                                           HideCase{"with_its_animator_object_inactive",
                                                    HideCase::InactiveAnimatorObject, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIMenus, HidingAHiddenMenuRepeatsItsSteps) {
    MenusScene s;
    UIMenuBase* plain = s.Menu("Plain");
    // The animator on an object of its own that stays on, so the hidden menu still has it.
    UIMenuBase* animated = s.Menu("Animated");
    // The holder has no parent, so hiding the menu or its controller's object does not switch it
    // off, and the animator's parameters remain reachable.
    SceneObject* holder = s.world.Make("Anim");
    auto* animator = holder->AddComponent<Animator>();
    animator->controller = &s.fullAnimation;
    animated->animator = animator;
    s.Activate();
    // Collecting the menus has already hidden them and set this trigger. Clearing it means that a
    // set trigger below comes from the second Hide.
    animator->ResetTrigger("Hide");
    plain->Hide();
    animated->Hide();
    // Hide does not ask whether the menu is shown: event and trigger are repeated on a menu that
    // is already inactive.
    EXPECT_THAT(s.journal, ElementsAre("hide Plain", "hide Animated"));
    EXPECT_TRUE(animator->GetBool("Hide")) << "set again";
    EXPECT_FALSE(plain->GetSceneObject().ActiveSelf());
}

// --- The list of shown menus ---------------------------------------------------------------------

TEST(UIMenus, AMenuShownTwiceStandsTwiceAndOneHideRemovesEveryEntry) {
    MenusScene s;
    UIMenuBase* a = s.Menu("A");
    UIMenuBase* b = s.Menu("B");
    s.Activate();
    a->Show();
    b->Show();
    // Showing a listed menu adds a second entry and leaves the older one in its place.
    a->Show();
    EXPECT_THAT(s.Shown(), ElementsAre("A", "B", "A"));
    // Every entry of A goes, on both sides of B. One left behind would still be offered the back
    // key after the menu is hidden.
    a->Hide();
    EXPECT_THAT(s.Shown(), ElementsAre("B"));
    EXPECT_FALSE(a->GetSceneObject().ActiveSelf());

    // Works on the list alone, without Show or Hide. B is still listed, so the pushes give B, A,
    // B, A. Removing A takes out both entries and keeps the order of the others.
    s.controller->PushPopup(*a);
    s.controller->PushPopup(*b);
    s.controller->PushPopup(*a);
    s.controller->PopPopup(*a);
    EXPECT_THAT(s.Shown(), ElementsAre("B", "B"));
    s.controller->PopPopup(*a);  // not there: nothing changes
    EXPECT_THAT(s.Shown(), ElementsAre("B", "B"));
}

// --- The back key --------------------------------------------------------------------------------

/// A menu that, offered the back key, hides another menu and declines it; it counts the offers.
class HidesOtherOnBack : public UIMenuBase {
public:
    UIMenuBase* other = nullptr;
    bool OnBack() override {
        if (other) other->Hide();
        // False means the key was not taken, so the walk goes on to the older menus although
        // another menu has just been hidden.
        return false;
    }
};

/// Counts the offers of the back key.
class CountsBack : public UIMenuBase {
public:
    int offers = 0;
    bool OnBack() override {
        ++offers;
        // The base still decides through hideOnBack, so counting does not change the outcome.
        return UIMenuBase::OnBack();
    }
};

// The length of hideOnBack sets how many menus are built. In expectedOffers a menu older than the
// one that took the key stands at 0, because the walk stops there.
struct BackCase {
    const char* name;
    std::vector<bool> hideOnBack;  // of menus M0, M1, M2, ...
    std::vector<int> showOrder;    // indices, oldest first
    int releases;
    std::vector<std::string> expectedShown;
    std::vector<std::string> expectedJournal;  // after the shows
    std::vector<int> expectedOffers;           // per menu
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class UIMenusBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(UIMenusBack, GoesToTheNewestShownMenuThatTakesIt) {
    const BackCase& c = GetParam();
    MenusScene s;
    std::vector<CountsBack*> menus;
    for (size_t i = 0; i < c.hideOnBack.size(); ++i) {
        // Menus are created in index order, which fixes their order in the hierarchy. showOrder is
        // separate, so a case can make the two disagree.
        menus.push_back(s.Menu<CountsBack>("M" + std::to_string(i)));
        menus.back()->hideOnBack = c.hideOnBack[i];
    }
    s.Activate();
    for (int i : c.showOrder) menus[i]->Show();
    // The journal is emptied after the shows, so expectedJournal holds just what the back key
    // caused.
    s.journal.clear();
    for (int i = 0; i < c.releases; ++i) s.ReleaseBackKey();
    EXPECT_EQ(s.Shown(), c.expectedShown);
    EXPECT_EQ(s.journal, c.expectedJournal);
    std::vector<int> offers;
    for (CountsBack* m : menus) offers.push_back(m->offers);
    EXPECT_EQ(offers, c.expectedOffers);
    const std::vector<std::string> shown = s.Shown();
    for (CountsBack* m : menus) {
        const bool listed = std::find(shown.begin(), shown.end(), m->GetObjectName()) != shown.end();
        // List and objects must agree: a menu is active exactly when it is still listed. No
        // animators are used here, so a hide takes effect at once.
        EXPECT_EQ(m->GetSceneObject().ActiveSelf(), listed) << m->GetObjectName();
    }
    EXPECT_TRUE(s.world.Errors().empty());
}

// In the first case M2 and M1 decline and M0 takes the key, so each is offered it once. With two
// releases, M1 takes the first and leaves the list, so the second goes to M0 and M1 is not asked
// again: one offer each.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIMenusBack,
    ::testing::Values(BackCase{"only_the_oldest_of_three_hides_on_back",
                               {true, false, false},
                               {0, 1, 2},
                               1,
                               {"M1", "M2"},
                               {"hide M0"},
                               {1, 1, 1}},
                      BackCase{"two_menus_hide_on_back_the_newer_goes_first",
                               {true, true},
                               {0, 1},
                               1,
                               {"M0"},
                               {"hide M1"},
                               {0, 1}},
                      BackCase{"two_menus_hide_on_back_one_per_release",
                               {true, true},
                               {0, 1},
                               2,
                               {},
                               {"hide M1", "hide M0"},
                               {1, 1}},
                      BackCase{"the_order_of_showing_counts_not_the_hierarchy",
                               {true, true},
                               {1, 0},
                               1,
                               {"M1"},
                               {"hide M0"},
                               {1, 0}},
                      BackCase{"nothing_shown", {true, true}, {}, 1, {}, {}, {0, 0}},
                      BackCase{
                          "no_shown_menu_takes_it", {false, false}, {0, 1}, 1, {"M0", "M1"}, {}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIMenus, TheBackKeyActsOnItsReleaseOnly) {
    MenusScene s;
    UIMenuBase* menu = s.Menu("Popup");
    menu->hideOnBack = true;
    s.Activate();
    menu->Show();
    auto& input = s.world.runtime().GetService<Engine::InputSystem>();
    // Three frames with the key down must not hide anything. An action on the press, or on every
    // frame held, would show here.
    input.HoldKey(KeyCode::Escape);
    s.world.Steps(3);
    EXPECT_THAT(s.Shown(), ElementsAre("Popup")) << "held, not released";
    input.ReleaseKey(KeyCode::Escape);
    s.world.Step();
    EXPECT_THAT(s.Shown(), IsEmpty());
    // A further frame after the release shows that it is used once. The journal still holds the
    // show because this test does not clear it.
    s.world.Step();
    EXPECT_THAT(s.journal, ElementsAre("show Popup", "hide Popup")) << "one release, one hide";
}

TEST(UIMenus, TheBackKeyWalksACopySoAMenuHiddenOnTheWayIsStillOffered) {
    MenusScene s;
    CountsBack* oldest = s.Menu<CountsBack>("Oldest");
    oldest->hideOnBack = true;
    CountsBack* middle = s.Menu<CountsBack>("Middle");
    auto* newest = s.Menu<HidesOtherOnBack>("Newest");
    // Newest changes the list of shown menus in the middle of the walk by hiding Middle, which
    // stands next in line.
    newest->other = middle;
    s.Activate();
    oldest->Show();
    middle->Show();
    newest->Show();
    s.journal.clear();
    s.ReleaseBackKey();
    // The walk goes over Oldest, Middle, Newest from the back. Newest hides Middle and declines,
    // Middle is offered the key though no longer listed and declines as well, and Oldest takes it.
    // Walking the live list would mean removing entries from it while stepping through.
    EXPECT_EQ(middle->offers, 1) << "hidden by the newest, still offered on the copy";
    EXPECT_EQ(oldest->offers, 1);
    EXPECT_THAT(s.journal, ElementsAre("hide Middle", "hide Oldest"));
    EXPECT_THAT(s.Shown(), ElementsAre("Newest"));
}

// --- Collecting the menus at creation ----------------------------------------------------------

struct CreationCase {
    const char* name;
    // Matched against the object names below. With nullptr the controller's defaultMenu stays
    // unset.
    const char* defaultMenu;  // nullptr: none
    std::vector<std::string> expectedJournal;
    std::vector<std::string> expectedShown;
};

void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

class UIMenusCreation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(UIMenusCreation, CollectsEveryMenuBelowInHierarchyOrderAndHidesAllButTheDefault) {
    const CreationCase& c = GetParam();
    MenusScene s;
    // On the controller's own object, then its children depth first; Settings is switched off
    // and Deep sits below an object that is not a menu.
    auto* own = s.root->AddComponent<UIMenuBase>();
    s.Journal(*own);
    UIMenuBase* main = s.Menu("Main");
    UIMenuBase* settings = s.Menu("Settings");
    // Settings is off by itself and takes Nested with it. A search limited to active objects would
    // miss both.
    settings->GetSceneObject().SetActive(false);
    UIMenuBase* nested = s.Menu("Nested", &settings->GetSceneObject());
    SceneObject* group = s.world.Make("Group", s.root);
    UIMenuBase* deep = s.Menu("Deep", group);
    // A menu under another root lies outside the controller's reach: it is not collected, and its
    // menuController stays empty.
    UIMenuBase* elsewhere = s.Menu("Elsewhere", s.world.Make("OtherRoot"));
    const std::vector<UIMenuBase*> all = {own, main, settings, nested, deep};
    for (UIMenuBase* m : all)
        if (c.defaultMenu && m->GetObjectName() == c.defaultMenu) s.controller->defaultMenu = m;

    // Activate is avoided here because it would clear the journal, which holds the hides and the
    // show to be checked.
    s.root->SetActive(true);
    std::vector<UIMenuBase*> collected;
    for (const auto& m : s.controller->AllSubMenus()) collected.push_back(m.Get());
    EXPECT_EQ(collected, all);
    // Collecting also gives each menu its controller, which Show and Hide need to keep the list.
    for (UIMenuBase* m : all) EXPECT_EQ(m->menuController.Get(), s.controller) << m->GetObjectName();
    EXPECT_EQ(elsewhere->menuController.Get(), nullptr);
    EXPECT_EQ(s.journal, c.expectedJournal);
    EXPECT_EQ(s.Shown(), c.expectedShown);
    for (UIMenuBase* m : all) {
        if (m == own) continue;  // hiding it switches the controller's object off too
        EXPECT_EQ(m->GetSceneObject().ActiveSelf(), m == s.controller->defaultMenu.Get())
            << m->GetObjectName();
    }
    EXPECT_TRUE(s.world.Errors().empty());
}

// The default menu is shown before the others are hidden, and is then left out of the hiding.
// Settings starts switched off, so being the default also has to switch it on. "hide Menus" comes
// first of the hides because the controller's own object leads the hierarchy, and the remaining
// menus are still hidden after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIMenusCreation,
    ::testing::Values(CreationCase{"without_a_default_menu",
                                   nullptr,
                                   {"hide Menus", "hide Main", "hide Settings", "hide Nested", "hide Deep"},
                                   {}},
                      CreationCase{"with_a_default_menu",
                                   "Settings",
                                   {"show Settings", "hide Menus", "hide Main", "hide Nested", "hide Deep"},
                                   {"Settings"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIMenus, HideAllExceptKeepsOneMenuAndWithoutOneHidesThemAll) {
    MenusScene s;
    std::vector<UIMenuBase*> menus = {s.Menu("A"), s.Menu("B"), s.Menu("C")};
    s.Activate();
    for (UIMenuBase* m : menus) m->Show();
    s.journal.clear();
    // B keeps its list entry and its object, and no event is raised for it.
    s.controller->HideAllExcept(menus[1]);
    EXPECT_THAT(s.journal, ElementsAre("hide A", "hide C"));
    EXPECT_THAT(s.Shown(), ElementsAre("B"));
    EXPECT_TRUE(menus[1]->GetSceneObject().ActiveSelf());

    // B is still listed, so the list becomes B, A, B, C. The hiding below goes over the collected
    // menus and not over the list: B's hide is raised once, and both of its entries go.
    for (UIMenuBase* m : menus) m->Show();
    s.journal.clear();
    s.controller->HideAllExcept(nullptr);
    EXPECT_THAT(s.journal, ElementsAre("hide A", "hide B", "hide C"));
    EXPECT_THAT(s.Shown(), IsEmpty());
    for (UIMenuBase* m : menus) EXPECT_FALSE(m->GetSceneObject().ActiveSelf()) << m->GetObjectName();

    s.journal.clear();
    // HideAll does not skip menus that are already hidden, so listeners must expect a hide without
    // a show before it.
    s.controller->HideAll();
    EXPECT_THAT(s.journal, ElementsAre("hide A", "hide B", "hide C")) << "hidden again, raised again";
    s.controller->ShowDebug(true);  // a hook for debug screens: changes nothing
    EXPECT_THAT(s.journal, ElementsAre("hide A", "hide B", "hide C"));
}

// --- Animator parameters ---------------------------------------------------------------------

struct LookupCase {
    const char* name;
    bool animator;
    bool animatorObjectActive;
    bool parentActive;  // of the animator's object
    const char* parameter;
    bool found;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class UIMenusLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(UIMenusLookup, FindsAParameterByExactNameOnlyWhileTheAnimatorsOwnObjectIsActive) {
    const LookupCase& c = GetParam();
    MenusScene s;
    UIMenuBase* menu = s.Menu("Menu");
    s.Activate();
    SceneObject* parent = s.world.Make("Parent");
    SceneObject* holder = s.world.Make("Holder", parent);
    if (c.animator) {
        auto* a = holder->AddComponent<Animator>();
        a->controller = &s.fullAnimation;
        menu->animator = a;
    }
    // Both switches are set after the animator is in place and before the lookup. No frame runs in
    // between, so the answer rests on the flags as they are at the call.
    holder->SetActive(c.animatorObjectActive);
    parent->SetActive(c.parentActive);
    const std::optional<int> hash = menu->GetAnimParameter(c.parameter);
    // An assertion, so that a missing result ends the test before the hash is read.
    ASSERT_EQ(hash.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(*hash, Animator::StringToHash(c.parameter));
    }
}

// "only_the_parent_inactive" is still found: the object's own flag counts, not whether it is
// active in the hierarchy. "show" is not found because names are compared with their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIMenusLookup,
    ::testing::Values(LookupCase{"found", true, true, true, "Hide", true},
                      LookupCase{"first_parameter", true, true, true, "Show", true},
                      LookupCase{"no_animator", false, true, true, "Show", false},
                      LookupCase{"animator_object_inactive", true, false, true, "Show", false},
                      LookupCase{"only_the_parent_inactive", true, true, false, "Show", true},
                      LookupCase{"other_case", true, true, true, "show", false},
                      LookupCase{"unknown", true, true, true, "Open", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIMenus, ResettingATriggerTheAnimatorDoesNotHaveDoesNothing) {
    MenusScene s;
    UIMenuBase* menu = s.Menu("Menu");
    Animator* animator = s.Animate(*menu, s.showOnlyAnimation);
    s.Activate();
    // Show also makes the menu's object active, and with it the animator's, without which the
    // lookup behind ResetTrigger would find nothing.
    menu->Show();
    ASSERT_TRUE(animator->GetBool("Show"));
    // Emptied here, so an entry found below can come only from the resets.
    s.world.log().Clear();
    menu->ResetTrigger("Hide");
    menu->ResetTrigger("Close");
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_TRUE(s.world.log().Entries().empty()) << "not even the animator's unknown-name warning";
    // The counter-check: a trigger the animator does have is cleared, so the silence above does
    // not come from ResetTrigger doing nothing at all.
    menu->ResetTrigger("Show");
    EXPECT_FALSE(animator->GetBool("Show"));

    UIMenuBase* bare = s.Menu("Bare");
    bare->ResetTrigger("Show");  // no animator at all
    EXPECT_TRUE(s.world.log().Entries().empty());
}

// --- Interactions, back answers, DisableNow ---------------------------------------------------

TEST(UIMenus, InteractionsBackAnswersAndDisableNow) {
    MenusScene s;
    UIMenuBase* menu = s.Menu("Shop");
    s.Activate();
    std::vector<std::string> interactions;
    menu->onInteraction.AddListener(
        [&](const std::string& name, const std::string& id) { interactions.push_back(name + ":" + id); });
    // The event carries the object's name and the id as given. An empty id is passed on and not
    // filtered out.
    menu->OnInteraction("buy");
    menu->OnInteraction("");
    EXPECT_THAT(interactions, ElementsAre("Shop:buy", "Shop:"));

    menu->Show();
    // hideOnBack is off by default, so the key is declined and the menu stays as it is.
    EXPECT_FALSE(menu->OnBack());
    EXPECT_TRUE(menu->GetSceneObject().ActiveSelf());
    menu->hideOnBack = true;
    // With hideOnBack set, OnBack hides the menu and reports the key as taken, which ends the
    // controller's walk.
    EXPECT_TRUE(menu->OnBack());
    EXPECT_FALSE(menu->GetSceneObject().ActiveSelf());
    EXPECT_THAT(s.Shown(), IsEmpty());

    menu->Show();
    s.journal.clear();
    // DisableNow switches the object off and does nothing else. That suits the end of a hide clip,
    // where Hide has already raised the event and taken the menu off the list. Called alone, it
    // leaves the entry standing.
    menu->DisableNow();
    EXPECT_FALSE(menu->GetSceneObject().ActiveSelf());
    EXPECT_THAT(s.journal, IsEmpty()) << "not a hide: no event";
    EXPECT_THAT(s.Shown(), ElementsAre("Shop")) << "and still listed";
}

// --- Set-up errors ------------------------------------------------------------------------------

TEST(UIMenus, AMenuWithoutAControllerIsASetUpErrorNamingItsObject) {
    struct Case {
        const char* name;
        std::function<void(UIMenuBase&)> act;
        // Also gives the starting state, which is set to the opposite, so a call that did nothing
        // would fail the check.
        bool activeAfter;
        const char* error;
    };
    // The back case expects the error of hide, because OnBack with hideOnBack set goes through
    // Hide.
    const std::vector<Case> cases = {
        {"show", [](UIMenuBase& m) { m.Show(); }, true,
         "UIMenuBase on 'Loose': shown without a menuController"},
        {"hide", [](UIMenuBase& m) { m.Hide(); }, false,
         "UIMenuBase on 'Loose': hidden without a menuController"},
        {"back", [](UIMenuBase& m) { (void)m.OnBack(); }, false,
         "UIMenuBase on 'Loose': hidden without a menuController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene per case, so errors and events of one case do not count in the next.
        MenusScene s;
        // The parent lies outside the controller's object, so no controller collects this menu and
        // menuController stays empty.
        UIMenuBase* loose = s.Menu("Loose", s.world.Make("NoController"));
        loose->hideOnBack = true;
        loose->GetSceneObject().SetActive(c.activeAfter ? false : true);
        c.act(*loose);
        EXPECT_EQ(loose->GetSceneObject().ActiveSelf(), c.activeAfter) << "the menu still shows or hides";
        // Exactly one error is expected, and the match includes the object's name, so the log
        // tells which menu is set up wrongly.
        EXPECT_THAT(s.world.Errors(), ElementsAre(HasSubstr(c.error)));
        EXPECT_EQ(s.journal.size(), 1u) << "its event still raised";
    }
}

// --- From data ----------------------------------------------------------------------------------

// tests/toolkit/ui/data/scenes/Menus.json: a controller with the main menu as its default and a
// popup that takes the back key, whose Hide clip fades its canvas group on real time and calls
// DisableNow at its end.
TEST(UIMenusData, APopupReadFromDataHidesOnRealTimeAtANearZeroTimeScaleAndEndsInactive) {
    Vantu::Toolkit::EnsureToolkitTypes();
    TestWorld world;
    // The scene is read from the source tree, so the test does not depend on the directory it is
    // run from.
    Engine::AssetDatabase db(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "tests/toolkit/ui/data");
    auto roots = db.LoadScene("scenes/Menus.json", world.runtime());
    ASSERT_EQ(roots.size(), 1u);
    auto* controller = roots[0]->GetComponent<UIMenusController>();
    ASSERT_NE(controller, nullptr);
    SceneObject& mainObject = roots[0]->GetTransform().Find("Main")->GetSceneObject();
    SceneObject& popupObject = roots[0]->GetTransform().Find("Popup")->GetSceneObject();
    auto* popup = popupObject.GetComponent<UIMenuBase>();
    auto* group = popupObject.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(group, nullptr);
    // The assertions up to here guard the pointers and sizes used below. Loading alone has run the
    // creation hook: the default menu is already shown and listed before any frame.
    ASSERT_EQ(controller->AllSubMenus().size(), 2u);
    EXPECT_TRUE(mainObject.ActiveSelf());
    EXPECT_FALSE(popupObject.ActiveSelf());
    ASSERT_EQ(controller->popupStack.size(), 1u);
    EXPECT_EQ(controller->popupStack[0].Get(), mainObject.GetComponent<UIMenuBase>());

    // From here on 19 frames are about 0.00003 s of scaled time, so any progress of the fades
    // comes from real time.
    world.runtime().SetTimeScale(0.0001);
    popup->Show();
    world.Steps(19);  // 0.317 s of real time: shown through
    EXPECT_EQ(group->alpha, 1.0f);
    ASSERT_EQ(controller->popupStack.size(), 2u);

    // The popup is the newest entry and is offered the key first. It takes it, so the main menu
    // stays shown and listed.
    world.runtime().GetService<Engine::InputSystem>().PressKey(KeyCode::Escape);
    world.Steps(2);  // released on the second frame: the popup starts hiding
    EXPECT_EQ(controller->popupStack.size(), 1u) << "the popup left the list at once";
    EXPECT_TRUE(popupObject.ActiveSelf());
    // Eight frames on, the hide is under way: the alpha lies strictly between its ends, so the
    // clip fades the group and does not jump.
    world.Steps(8);
    EXPECT_TRUE(popupObject.ActiveSelf());
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    // Ten more frames make 18 since the release was handled, 0.3 s in all. The group has reached 0
    // and the event at the end of the clip has switched the popup off.
    world.Steps(10);
    EXPECT_FALSE(popupObject.ActiveSelf()) << "DisableNow ended the hide";
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(mainObject.ActiveSelf());
    EXPECT_TRUE(world.Errors().empty());
    EXPECT_TRUE(world.log().Texts(LogLevel::Warning).empty());
}

}  // namespace
