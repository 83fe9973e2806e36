// The input model: touch phases frame by frame, the order of fingers, key and button edges, the
// feed's checks, the facade without input, and the UI event system's registration.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "support/TestWorld.h"

namespace {

using Engine::InputSystem;
using Engine::KeyCode;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Testing::TestWorld;

// The switch has no default, so a compiler that checks enum switches can point out a phase added
// later. The "?" covers a value outside the enum.
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

/// The touches of this frame as read through the facade: "finger:phase@x,y" each.
std::string Frame() {
    // Touches are written in the order the facade gives them, so comparing this text checks the
    // order of fingers as well as their phases.
    std::string out;
    for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
        const Touch t = Engine::Input::GetTouch(i);
        if (!out.empty()) out += " ";
        // Coordinates are cut to whole numbers to keep the expected texts short; the scripts feed
        // only whole numbers, so nothing is lost.
        out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y));
    }
    // A frame without touches reads "-", which is easier to see in a failure message than an empty
    // text.
    return out.empty() ? "-" : out;
}

/// What is fed before one frame, and what that frame must show.
struct ScriptedFrame {
    // Called just before the frame's step and may feed several events or none.
    std::function<void(InputSystem&)> feed;
    std::string expected;
};
// The frames of a case run one after another in the same world, so each expected text depends on
// all that was fed before it.
struct TouchCase {
    const char* name;
    std::vector<ScriptedFrame> frames;
};
// Lets gtest print the case by name; the functions inside it have no readable form.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// For frames in which no new input arrives. An empty std::function would throw when called.
void Nothing(InputSystem&) {}

class TouchPhasesTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhasesTest, EachFrameShowsItsPhases) {
    TestWorld world;
    // Asking for the service creates it. Reading through the facade does not, so it has to be
    // fetched before the first step.
    InputSystem& input = world.runtime().GetService<InputSystem>();
    int index = 0;
    for (const ScriptedFrame& frame : GetParam().frames) {
        // Fed before the step because the step is what turns waiting events into the touches of
        // that frame.
        frame.feed(input);
        world.Step();
        // The frame number tells which entry of the script failed, and the loop goes on to show
        // the later ones.
        EXPECT_EQ(Frame(), frame.expected) << "frame " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchPhasesTest,
    ::testing::Values(TouchCase{"RestingFingerIsStationary",
                                {{[](InputSystem& in) {
                                      // No finger is named here, so the touch gets finger 0, as
                                      // the expected text shows.
                                      in.TouchDown({10, 20});
                                  },
                                  "0:Began@10,20"},
                                 {Nothing, "0:Stationary@10,20"},
                                 {Nothing, "0:Stationary@10,20"},
                                 {[](InputSystem& in) { in.TouchUp(); }, "0:Ended@10,20"},
                                 {Nothing, "-"}}},
                      TouchCase{"TapFedBetweenTwoFramesIsSeenOverTwo",
                                {{[](InputSystem& in) {
                                      // Both events arrive before one frame, but a finger shows a
                                      // single phase per frame. Began comes first and the lift
                                      // waits for the next frame, so a quick tap is not lost.
                                      in.TouchDown({5, 6});
                                      in.TouchUp();
                                  },
                                  "0:Began@5,6"},
                                 {Nothing, "0:Ended@5,6"},
                                 {Nothing, "-"}}},
                      TouchCase{"MovesBetweenFramesMergeIntoTheLast",
                                {{[](InputSystem& in) {
                                      in.TouchDown({0, 0});
                                  },
                                  "0:Began@0,0"},
                                 {[](InputSystem& in) {
                                      in.TouchMove({3, 4});
                                      // Only the last of the two positions is shown; the stop at
                                      // 3,4 never appears in a frame.
                                      in.TouchMove({30, 40});
                                  },
                                  "0:Moved@30,40"},
                                 {[](InputSystem& in) {
                                      // A move to the place where the finger already rests changes
                                      // nothing, so the phase is Stationary and not Moved.
                                      in.TouchMove({30, 40});
                                  },
                                  "0:Stationary@30,40"},
                                 {[](InputSystem& in) {
                                      in.TouchMove({50, 60});
                                      // The lift does not wait for a frame of its own after a
                                      // move: one frame shows Ended, already at the new position
                                      // 50,60.
                                      in.TouchUp();
                                  },
                                  "0:Ended@50,60"}}},
                      TouchCase{"CancelLastsOneFrameAndSendsNoEnd",
                                {{[](InputSystem& in) {
                                      // After this the cancel shows for one frame at the last
                                      // position, and the next frame is empty with no Ended in
                                      // between.
                                      in.TouchDown({1, 1});
                                  },
                                  "0:Began@1,1"},
                                 {[](InputSystem& in) { in.TouchCancel(); }, "0:Canceled@1,1"},
                                 {Nothing, "-"}}},
                      TouchCase{"LiftAndDownAgainKeepOneFrameEach",
                                {{[](InputSystem& in) {
                                      in.TouchDown({1, 1});
                                  },
                                  "0:Began@1,1"},
                                 {[](InputSystem& in) {
                                      in.TouchUp();
                                      // The same finger comes down again before the frame that
                                      // shows its lift. That frame still reads Ended at the old
                                      // place 1,1, and the new touch begins at 9,9 one frame
                                      // later.
                                      in.TouchDown({9, 9});
                                  },
                                  "0:Ended@1,1"},
                                 {Nothing, "0:Began@9,9"},
                                 {Nothing, "0:Stationary@9,9"}}},
                      TouchCase{"OldestFingerStaysFirst",
                                {{[](InputSystem& in) {
                                      // The older touch has the higher finger number, so sorting
                                      // by number would put the second finger first and fail the
                                      // case.
                                      in.TouchDown({1, 1}, 3);
                                  },
                                  "3:Began@1,1"},
                                 {[](InputSystem& in) {
                                      in.TouchDown({2, 2}, 0);
                                  },
                                  "3:Stationary@1,1 0:Began@2,2"},
                                 {[](InputSystem& in) { in.TouchUp(3); }, "3:Ended@1,1 0:Stationary@2,2"},
                                 {Nothing, "0:Stationary@2,2"}}},
                      TouchCase{"FingersBeginningTogetherKeepTheFeedOrder",
                                {{[](InputSystem& in) {
                                      // Both begin in the same frame, so age by frame cannot order
                                      // them; the order of the two calls decides, and 5 stays
                                      // before 1.
                                      in.TouchDown({7, 7}, 5);
                                      in.TouchDown({8, 8}, 1);
                                  },
                                  "5:Began@7,7 1:Began@8,8"},
                                 {[](InputSystem& in) {
                                      // Fed in the reverse order this time. The touches keep the
                                      // places they took when they began, whatever order later
                                      // events come in.
                                      in.TouchUp(1);
                                      in.TouchMove({70, 70}, 5);
                                  },
                                  "5:Moved@70,70 1:Ended@8,8"}}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST(InputSystemTest, TouchDeltaIsTheMoveSinceThePreviousFrame) {
    TestWorld world;
    InputSystem& input = world.runtime().GetService<InputSystem>();
    input.TouchDown({10, 10});
    world.Step();
    // A new touch has no earlier position, so its delta is zero and not the distance from the
    // origin.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
    input.TouchMove({13, 6});
    world.Step();
    // From 10,10 to 13,6 the move is 13 - 10 = 3 and 6 - 10 = -4.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(3, -4));
    world.Step();
    // With no new move the delta falls back to zero; it is not carried over from the frame before.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
}

/// Key edges per frame: held, down this frame, up this frame.
struct KeyFrame {
    // Called before the frame's step, as in the touch scripts.
    std::function<void(InputSystem&)> feed;
    // Held is the state during the frame, while down and up mark the frame in which it changed.
    bool held, down, up;
};
// A script for the one key the test watches, Escape; its frames share one world and so build on
// each other.
struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyEdgesTest : public ::testing::TestWithParam<KeyCase> {};

// Reads all three answers after each step, so an edge that lasts too long or comes late shows up
// as a wrong value in a particular frame.
TEST_P(KeyEdgesTest, EachEdgeLastsOneFrame) {
    TestWorld world;
    InputSystem& input = world.runtime().GetService<InputSystem>();
    int index = 0;
    for (const KeyFrame& frame : GetParam().frames) {
        frame.feed(input);
        world.Step();
        EXPECT_EQ(Engine::Input::GetKey(KeyCode::Escape), frame.held) << "frame " << index;
        EXPECT_EQ(Engine::Input::GetKeyDown(KeyCode::Escape), frame.down) << "frame " << index;
        EXPECT_EQ(Engine::Input::GetKeyUp(KeyCode::Escape), frame.up) << "frame " << index;
        // Another key is never disturbed.
        EXPECT_FALSE(Engine::Input::GetKey(KeyCode::R) || Engine::Input::GetKeyDown(KeyCode::R) ||
                     Engine::Input::GetKeyUp(KeyCode::R));
        ++index;
    }
}

// PressKey is a hold and a release in one call, spread over two frames: held and down in the
// first, up in the second. HoldKey keeps the key held until ReleaseKey, with the down edge in the
// first frame only.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyEdgesTest,
    ::testing::Values(KeyCase{"PressIsDownThenUp",
                              {{[](InputSystem& in) { in.PressKey(KeyCode::Escape); }, true, true, false},
                               {[](InputSystem&) {}, false, false, true},
                               {[](InputSystem&) {}, false, false, false}}},
                      KeyCase{"HoldAndRelease",
                              {{[](InputSystem& in) { in.HoldKey(KeyCode::Escape); }, true, true, false},
                               {[](InputSystem&) {}, true, false, false},
                               {[](InputSystem& in) { in.ReleaseKey(KeyCode::Escape); }, false, false, true},
                               {[](InputSystem&) {}, false, false, false}}},
                      KeyCase{"TwoPressesBeforeOneFrameAreFourFrames",
                              {{[](InputSystem& in) {
                                    // The two presses are not merged. Each needs a down frame and
                                    // an up frame, so the reading goes down, up, down, up, and
                                    // both presses can be counted.
                                    in.PressKey(KeyCode::Escape);
                                    in.PressKey(KeyCode::Escape);
                                },
                                true, true, false},
                               {[](InputSystem&) {}, false, false, true},
                               {[](InputSystem&) {}, true, true, false},
                               {[](InputSystem&) {}, false, false, true}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(InputSystemTest, PointerButtonEdgesAndPositionApplyAtTheInputStep) {
    TestWorld world;
    InputSystem& input = world.runtime().GetService<InputSystem>();
    // The position is fed as two numbers and read back as a Vector3 whose z stays 0.
    input.MovePointer({120, 340});
    input.HoldPointerButton(0);
    EXPECT_EQ(Engine::Input::mousePosition(), Engine::Vector3(0, 0, 0)) << "not before the input step";
    EXPECT_FALSE(Engine::Input::GetMouseButton(0));
    world.Step();
    EXPECT_EQ(Engine::Input::mousePosition(), Engine::Vector3(120, 340, 0));
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));
    EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
    // Holding button 0 must leave the other buttons untouched.
    EXPECT_FALSE(Engine::Input::GetMouseButton(1));
    input.ReleasePointerButton(0);
    world.Step();
    EXPECT_FALSE(Engine::Input::GetMouseButton(0));
    EXPECT_FALSE(Engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
    // A further step with nothing fed ends the up edge, which lasts one frame like a key's.
    world.Step();
    EXPECT_FALSE(Engine::Input::GetMouseButtonUp(0));
}

/// Records what the facade shows during a frame tick: the input step runs before them.
class TouchReader : public Engine::Behaviour {
public:
    // One entry per Update, and so one per frame while the component is enabled.
    std::vector<std::string> seen;

protected:
    void Update() override { seen.push_back(Frame()); }
};

TEST(InputSystemTest, FrameTicksReadTheInputOfTheirOwnFrame) {
    TestWorld world;
    auto* reader = world.Make("Reader")->AddComponent<TouchReader>();
    InputSystem& input = world.runtime().GetService<InputSystem>();
    input.TouchDown({4, 4});
    // Update runs inside this step and must already see the touch fed before it; if the input step
    // came after the ticks, the first entry would be "-".
    world.Step();
    input.TouchUp();
    world.Step();
    world.Step();
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"0:Began@4,4", "0:Ended@4,4", "-"}));
}

// A wrong use of the feed and a part of the message it must cause.
struct FeedFault {
    const char* name;
    std::function<void(InputSystem&)> feed;
    const char* message;
};
// Prints the name, as for the other case types.
void PrintTo(const FeedFault& c, std::ostream* os) { *os << c.name; }

// Each case gets a new input system, so no finger or key is left down by an earlier one.
class FeedFaultTest : public ::testing::TestWithParam<FeedFault> {};

TEST_P(FeedFaultTest, ThrowsNamingTheFault) {
    // Made directly, with no runtime and no step: the checks happen in the feeding call itself, so
    // the fault surfaces where it was made and not a frame later.
    InputSystem input;
    try {
        GetParam().feed(input);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        // Only a part is compared, since the cases give just the words that name the fault; the
        // full text is printed if that part is not found.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The checks follow what has been fed so far, not what a frame has shown, since no frame runs
// here. The cases also mark limits: finger -1, button 3, a height of 0 and KeyCode::None are each
// refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, FeedFaultTest,
    ::testing::Values(
        FeedFault{"DownTwice",
                  [](InputSystem& in) {
                      in.TouchDown({0, 0}, 2);
                      in.TouchDown({1, 1}, 2);
                  },
                  "finger 2 is already down"},
        FeedFault{"MoveWithoutDown",
                  [](InputSystem& in) {
                      in.TouchMove({0, 0}, 1);
                  },
                  "finger 1 is not down"},
        FeedFault{"UpAfterUp",
                  [](InputSystem& in) {
                      in.TouchDown({0, 0});
                      in.TouchUp();
                      // The first lift is accepted although its touch was never shown in a frame;
                      // this second one finds finger 0 already up.
                      in.TouchUp();
                  },
                  "finger 0 is not down"},
        FeedFault{"CancelWithoutDown", [](InputSystem& in) { in.TouchCancel(); }, "finger 0 is not down"},
        FeedFault{"NegativeFinger",
                  [](InputSystem& in) {
                      in.TouchDown({0, 0}, -1);
                  },
                  "finger -1 is negative"},
        FeedFault{"HeldKeyHeldAgain",
                  [](InputSystem& in) {
                      in.HoldKey(KeyCode::Q);
                      // Unlike two presses in a row, which are allowed because each one also
                      // releases the key, this press meets a key still held by HoldKey.
                      in.PressKey(KeyCode::Q);
                  },
                  "is already held"},
        FeedFault{"ReleaseOfAnIdleKey", [](InputSystem& in) { in.ReleaseKey(KeyCode::U); }, "is not held"},
        FeedFault{"NoneIsNotAKey", [](InputSystem& in) { in.PressKey(KeyCode::None); }, "is not a key"},
        FeedFault{"ButtonOutOfRange", [](InputSystem& in) { in.HoldPointerButton(3); }, "pointer button 3"},
        FeedFault{"EmptyScreen", [](InputSystem& in) { in.SetScreenSize(1080, 0); }, "is not a screen size"}),
    [](const ::testing::TestParamInfo<FeedFault>& info) { return std::string(info.param.name); });

TEST(InputSystemTest, WithoutInputTheFacadeReadsNothingAndTheDefaultScreen) {
    // The same expectations serve both situations below, as the facade must not let a caller tell
    // them apart. An index into the empty touch list still throws.
    auto expectIdle = [] {
        EXPECT_EQ(Engine::Input::TouchCount(), 0);
        EXPECT_THROW(Engine::Input::GetTouch(0), std::out_of_range);
        EXPECT_FALSE(Engine::Input::GetKeyDown(KeyCode::Escape));
        EXPECT_FALSE(Engine::Input::GetMouseButton(0));
        EXPECT_EQ(Engine::Input::mousePosition(), Engine::Vector3(0, 0, 0));
        EXPECT_EQ(Engine::Screen::Width(), InputSystem::kDefaultScreenWidth);
        EXPECT_EQ(Engine::Screen::Height(), InputSystem::kDefaultScreenHeight);
    };
    {
        // This block has to come before the TestWorld below is made.
        SCOPED_TRACE("no runtime");
        expectIdle();
    }
    TestWorld world;
    {
        SCOPED_TRACE("a runtime that made no input system");
        world.Step();
        expectIdle();
        // FindService only looks, while GetService would create the system and hide what is
        // checked here.
        EXPECT_EQ(world.runtime().FindService<InputSystem>(), nullptr) << "reading must not make one";
    }
    // Read back without a step in between: the screen size applies at once, unlike touches, keys
    // and the pointer.
    world.runtime().GetService<InputSystem>().SetScreenSize(720, 1280);
    EXPECT_EQ(Engine::Screen::Width(), 720);
    EXPECT_EQ(Engine::Screen::Height(), 1280);
}

TEST(InputSystemTest, GetTouchOutsideTheTouchesThrows) {
    TestWorld world;
    InputSystem& input = world.runtime().GetService<InputSystem>();
    input.TouchDown({1, 2});
    world.Step();
    EXPECT_NO_THROW(Engine::Input::GetTouch(0));
    EXPECT_THROW(Engine::Input::GetTouch(1), std::out_of_range);
    // A negative index is refused in the same way as one past the end.
    EXPECT_THROW(Engine::Input::GetTouch(-1), std::out_of_range);
}

/// A stand-in UI event system that reports one object under every position.
class FakeEventSystem : public Engine::Component, public Engine::IPointerRaycaster {
public:
    // Ignores the event data and adds its own object to the results without clearing them.
    void RaycastAll(const Engine::PointerEventData&, std::vector<Engine::RaycastResult>& results) override {
        results.push_back({&GetSceneObject(), 0});
    }
};

TEST(InputSystemTest, UIEventSystemReadsEmptyOnceDestroyedAndAnOlderOneLeavingKeepsTheNewer) {
    TestWorld world;
    InputSystem& input = world.runtime().GetService<InputSystem>();
    auto* older = world.Make("Older")->AddComponent<FakeEventSystem>();
    auto* newer = world.Make("Newer")->AddComponent<FakeEventSystem>();
    input.SetUIEventSystem(older);
    input.SetUIEventSystem(newer);
    // The older one is no longer registered, so clearing it must change nothing. This allows two
    // systems to overlap: the new one registers before the old one leaves.
    input.ClearUIEventSystem(older);
    // The class has two bases, so its IPointerRaycaster part may lie at another address than the
    // object; the cast gives the pointer the type that is returned.
    EXPECT_EQ(input.UIEventSystem(), static_cast<Engine::IPointerRaycaster*>(newer));
    // Destroyed without being cleared first, so the input system itself has to notice that its
    // target is gone.
    Engine::DestroyImmediate(&newer->GetSceneObject());
    EXPECT_EQ(input.UIEventSystem(), nullptr);

    auto* plain = world.Make("Plain")->AddComponent<Engine::Behaviour>();
    // A component that does not implement IPointerRaycaster is refused on registration, before
    // anyone could ask it for a raycast.
    EXPECT_THROW(input.SetUIEventSystem(plain), std::invalid_argument);
}

}  // namespace
