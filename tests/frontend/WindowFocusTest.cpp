// The window's focus and minimising reach the scene's components as the application focus and
// pause hooks, from window events queued as the system would queue them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowEventSupport.h"
#include "frontend/GameWindow.h"
#include "platform/scene/Component.h"
#include "support/TestWorld.h"

namespace {

using FrontendTesting::PushWindowEvent;
using ::testing::ElementsAreArray;

/// Writes each application hook it receives.
class AppHooksRecorder : public Engine::Component {
public:
    // Words pile up in the order the hooks run, so the vector shows both which hooks ran and their
    // sequence. The test empties it after the first step.
    std::vector<std::string> heard;

protected:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// One row of the table: the events are queued in order before a single step, and heard is the
// exact sequence of words that step must produce. An empty heard means no hook may run.
struct FocusCase {
    const char* name;
    std::vector<Uint8> events;
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FrontendWindowEvents : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FrontendWindowEvents, RaiseTheFocusAndPauseHooksWithTheirValues) {
    const FocusCase& c = GetParam();
    Engine::Testing::TestWorld world;
    AppHooksRecorder* listener = world.Make("Listener")->AddComponent<AppHooksRecorder>();
    Engine::SceneObject* asleep = world.Make("Inactive");
    AppHooksRecorder* inactive = asleep->AddComponent<AppHooksRecorder>();
    // Deactivated before the window exists, so every word it could record would come from a hook
    // delivered to an inactive object.
    asleep->SetActive(false);
    Frontend::GameWindow window(world.runtime(), FrontendTesting::QuietOffscreen());
    window.Step(1.0 / 60.0);  // whatever the system queued for the new window
    listener->heard.clear();

    // The whole sequence is queued before one step, so that step has to work through several
    // events in order rather than act on the last one alone.
    for (Uint8 event : c.events) PushWindowEvent(event);
    EXPECT_TRUE(listener->heard.empty()) << "raised before the window read its events";
    window.Step(1.0 / 60.0);
    // Order and count both matter here: a repeated "pause" or a swapped pair fails just as a
    // missing word does.
    EXPECT_THAT(listener->heard, ElementsAreArray(c.heard));
    EXPECT_TRUE(inactive->heard.empty()) << "an inactive object hears no application hook";
}

// In RepeatsAreOneChange six events give three words, because the second event of each pair finds
// the state already changed. No "focus" follows, since focus is not regained.
// MinimisedAndBackMaximised shows that leaving the minimised state by maximising counts as a
// resume too.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FrontendWindowEvents,
    ::testing::Values(FocusCase{"FocusLostAndRegained",
                                {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                {"unfocus", "focus"}},
                      FocusCase{"MinimisedAndRestored",
                                {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                {"pause", "resume"}},
                      FocusCase{"ToTheBackgroundAndBack",
                                {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                 SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                {"unfocus", "pause", "resume", "focus"}},
                      // Repeats change nothing; a restore from maximised is no return from the background.
                      FocusCase{
                          "RepeatsAreOneChange",
                          {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                           SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED},
                          {"unfocus", "pause", "resume"}},
                      FocusCase{"UnmaximisedOnly", {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED}, {}},
                      FocusCase{"MinimisedAndBackMaximised",
                                {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
                                {"pause", "resume"}},
                      FocusCase{"OtherWindowEventsSayNothing",
                                {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_ENTER,
                                 SDL_WINDOWEVENT_LEAVE},
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
