// The ads network's substitute: answers a frame or more after each request, on real time, with
// its fill drawn from the run's seed; its full-screen ad takes touches and the back key.
#include "platform/ads/LocalAdsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/LocalAdsOverlay.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;
using Engine::Testing::TempDataFolder;
using Engine::Testing::TestWorld;

// Collects the answers to Initialize as text in the order they come, so one comparison checks
// which callback ran, with what message, and how often.
struct InitRecorder : IAdsInitializationListener {
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("complete"); }
    void OnInitializationFailed(AdsInitializationError error, const std::string& message) override {
        heard.push_back("failed " + std::string(AdsInitializationErrorName(error)) + ": " + message);
    }
};

// Puts all four show callbacks into one list, so that a test checks their order against each other
// as well as their content: "start video" has to stand before "finish video finished".
struct ShowRecorder : IAdsShowListener {
    std::vector<std::string> heard;
    void OnAdsError(const std::string& message) override { heard.push_back("error " + message); }
    void OnAdsFinish(const std::string& placement, AdsShowResult result) override {
        heard.push_back("finish " + placement + " " + std::string(AdsShowResultName(result)));
    }
    void OnAdsStart(const std::string& placement) override { heard.push_back("start " + placement); }
    void OnAdsReady(const std::string& placement) override { heard.push_back("ready " + placement); }
};

// The frame length that the latencies are waited out in: one second is 60 of these frames.
constexpr double kFrame = 1.0 / 60.0;

// Use has to run before anything else in a test, as both service pointers are null until then.
// They don't own what they point to: Use hands the objects over to the current-service slots.
// Tests then call the service, step the world so that it can answer, and compare what the
// recorders heard.
class LocalAdsServiceTest : public ::testing::Test {
protected:
    TestWorld world;
    LocalAdsService* ads = nullptr;
    LocalAnalyticsService* analytics = nullptr;
    std::shared_ptr<InitRecorder> init = std::make_shared<InitRecorder>();
    std::shared_ptr<ShowRecorder> shows = std::make_shared<ShowRecorder>();

    // Installs a new ads service and a new analytics service and points the fixture at them. A
    // test may call it several times, once for each set of settings; each call starts from fresh
    // services, while the two recorders stay the same and keep what they heard until a test clears
    // them.
    void Use(LocalAdsSettings settings = {}) {
        auto made = std::make_unique<LocalAdsService>(settings);
        // Taken before the move, which leaves the unique_ptr empty.
        ads = made.get();
        AdsService::SetCurrent(std::move(made));
        auto local =
            std::make_unique<LocalAnalyticsService>(LocalAnalyticsSettings{"analytics.jsonl", {}, false});
        analytics = local.get();
        AnalyticsService::SetCurrent(std::move(local));
        ads->AddShowListener(shows);
    }
    /// Frames of kFrame until this much more real time has run.
    void RunReal(double seconds) {
        // The small allowance absorbs rounding: sixty additions of 1/60 may end just below 1.0,
        // and without it one more frame would run. A time that isn't a whole number of frames is
        // overrun by less than a frame.
        const double until = world.runtime().RealTime() + seconds - 1e-9;
        while (world.runtime().RealTime() < until) world.Step(kFrame);
    }
    /// Initialised, with a video placement loaded.
    void ReadyVideo() {
        // With the third argument false, asking IsReady is enough to start a load. The tests that
        // pass true have to call Load themselves.
        ads->Initialize("1234", true, false, init);
        RunReal(1.0);
        ASSERT_FALSE(ads->IsReady("video"));  // starts the load
        RunReal(1.1);
        ASSERT_TRUE(ads->IsReady("video"));
        // Drops the "ready video" that the load reported, so that tests see the show's answers
        // alone.
        shows->heard.clear();
    }
    // Turns the analytics events named "ad" into "status placement" lines, such as "shown video",
    // in recorded order. Other events are left out, so a test can compare the whole list.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> lines;
        for (const AnalyticsEvent& e : analytics->Events())
            if (e.event == "ad")
                lines.push_back(std::string(AdEventStatusName(e.adStatus)) + " " + e.placement);
        return lines;
    }
};

// Each case sets a latency of zero, and the answer still has to wait for the next frame: nothing
// may be heard when Initialize returns, one answer after one step, and no second one in ten more.
TEST_F(LocalAdsServiceTest, InitialisationAnswersOnceOnALaterFrame) {
    struct Case {
        const char* settings;
        const char* gameId;
        const char* heard;
    };
    const Case cases[] = {
        {"initLatency=0", "1234", "complete"},
        {"initLatency=0,initFailure=internal", "1234", "failed INTERNAL_ERROR: the network refused to start"},
        {"initLatency=0,initFailure=adBlocker", "1234",
         "failed AD_BLOCKER_DETECTED: the network refused to start"},
        {"initLatency=0,supported=false", "1234", "failed INVALID_ARGUMENT: not supported on this device"},
        {"initLatency=0", "", "failed INVALID_ARGUMENT: no game id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + std::string(" / '") + c.gameId + "'");
        LocalAdsSettings settings;
        // ApplyList returns the problem as text, so an empty string means that the whole list was
        // accepted.
        ASSERT_EQ(settings.ApplyList(c.settings), "");
        Use(settings);
        // The recorder is shared by all the cases, so the answer of the case before has to go
        // first.
        init->heard.clear();
        ads->Initialize(c.gameId, false, false, init);
        EXPECT_TRUE(init->heard.empty()) << "answered inside the request";
        world.Step(kFrame);
        ASSERT_EQ(init->heard, std::vector<std::string>{c.heard});
        world.Steps(10, kFrame);
        EXPECT_EQ(init->heard.size(), 1u);
        // A failure is an answer too, but it must leave the service uninitialised.
        EXPECT_EQ(ads->IsInitialized(), std::string(c.heard) == "complete");
    }
}

TEST_F(LocalAdsServiceTest, InitialisationWaitsItsLatencyOfRealTimeWhateverTheTimeScale) {
    LocalAdsSettings settings;
    settings.initLatency = 2.0;
    Use(settings);
    // At this scale the 2.1 real seconds below are about 0.0002 seconds of game time, so a wait
    // counted in game time would not end within the test.
    world.runtime().SetTimeScale(0.0001);
    ads->Initialize("1234", false, false, init);
    // The two waits stand on either side of the 2 second latency: nothing at 1.9, the answer by
    // 2.1.
    RunReal(1.9);
    EXPECT_TRUE(init->heard.empty());
    RunReal(0.2);
    EXPECT_EQ(init->heard, std::vector<std::string>{"complete"});
}

// Follows one ad from request to finish with game time almost stopped. The recorder, the overlay
// and the analytics events are each checked, as they report the same ad by separate ways.
TEST_F(LocalAdsServiceTest, AnAdPlaysItsLengthOnRealTimeAndFinishes) {
    LocalAdsSettings settings;
    settings.adLength = 5.0;
    Use(settings);
    ReadyVideo();
    world.runtime().SetTimeScale(0.0001);
    const double gameStart = world.runtime().GameTime();
    ads->Show("video");
    EXPECT_TRUE(shows->heard.empty()) << "answered inside the request";
    world.Step(kFrame);
    EXPECT_EQ(shows->heard, std::vector<std::string>{"start video"});
    ASSERT_NE(ads->Overlay(), nullptr);
    EXPECT_TRUE(ads->Overlay()->AdVisible());
    // Half of the 5 seconds is over. With about 2.5 left the text says 3, and the bar may be off
    // by 0.02, which is 0.1 seconds or six frames of this ad.
    RunReal(2.5);
    EXPECT_EQ(ads->Overlay()->CountdownText()->text, "Ad ends in 3");
    EXPECT_NEAR(ads->Overlay()->ProgressImage()->fillAmount, 0.5f, 0.02f);
    // That makes about 4.95 seconds, just short of the end, so "start" is still the only answer.
    // The next 0.1 takes the ad past 5 seconds.
    RunReal(2.45);
    EXPECT_EQ(shows->heard.size(), 1u);
    RunReal(0.1);
    EXPECT_EQ(shows->heard, (std::vector<std::string>{"start video", "finish video finished"}));
    EXPECT_FALSE(ads->Overlay()->AdVisible());
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"requested video", "shown video", "finished video"}));
    // Game time barely moved: the ad ran on real time.
    EXPECT_LT(world.runtime().GameTime() - gameStart, 0.01);
}

TEST_F(LocalAdsServiceTest, SkipClosesTheAdAsSkippedOnlyWhenItCanBeSkipped) {
    for (const bool canSkip : {true, false}) {
        SCOPED_TRACE(canSkip ? "can skip" : "cannot skip");
        LocalAdsSettings settings;
        settings.canSkip = canSkip;
        settings.adLength = 3.0;
        Use(settings);
        ReadyVideo();
        ads->Show("video");
        // Show is answered on a later frame, so the ad has to be given frames to start before its
        // skip control can be looked at.
        world.Steps(2, kFrame);
        EXPECT_EQ(ads->Overlay()->SkipButton()->GetSceneObject().ActiveSelf(), canSkip);
        // Called in both cases. Where skipping is off the call must change nothing: no answer
        // comes, and the ad runs its 3 seconds to "finished".
        ads->Skip();
        world.Steps(2, kFrame);
        if (canSkip) {
            EXPECT_EQ(shows->heard, (std::vector<std::string>{"start video", "finish video skipped"}));
            EXPECT_EQ(AdEvents().back(), "skipped video");
        } else {
            EXPECT_EQ(shows->heard, std::vector<std::string>{"start video"});
            RunReal(3.0);
            EXPECT_EQ(shows->heard.back(), "finish video finished");
        }
        // More frames after the end show that the ad is finished once: one start and one finish,
        // however it closed.
        world.Steps(2, kFrame);
        EXPECT_EQ(shows->heard.size(), 2u);
        shows->heard.clear();
    }
}

// Escape closes the ad as skipped, and game code reading Input must not see that press. The same
// key pressed after the ad has closed must reach the game again.
TEST_F(LocalAdsServiceTest, TheBackKeyReachesTheAdNotTheGame) {
    Use();
    InputSystem& input = world.runtime().GetService<InputSystem>();
    ReadyVideo();
    ads->Show("video");
    world.Steps(2, kFrame);
    input.PressKey(KeyCode::Escape);
    bool gameSawBack = false;
    for (int i = 0; i < 3; ++i) {
        world.Step(kFrame);
        // Gathered over the frames, as GetKeyDown tells of a press in the current frame alone and
        // one look after the loop could miss it.
        gameSawBack = gameSawBack || Input::GetKeyDown(KeyCode::Escape);
    }
    EXPECT_FALSE(gameSawBack);
    EXPECT_EQ(shows->heard, (std::vector<std::string>{"start video", "finish video skipped"}));
    // Once the ad is gone the key is the game's again.
    input.PressKey(KeyCode::Escape);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(LocalAdsServiceTest, TheAdTakesEveryRayCastAndItsSkipControlSkips) {
    Use();
    InputSystem& input = world.runtime().GetService<InputSystem>();
    // Fixes the screen that the touch points below are worked out for, one pixel to each overlay
    // unit.
    input.SetScreenSize(1080, 1920);
    ReadyVideo();
    ads->Show("video");
    world.Steps(2, kFrame);
    ASSERT_NE(EventSystem::Current(), nullptr);
    std::vector<RaycastResult> hits;
    // A point away from the skip control: the first hit, which is the one that would receive the
    // touch, has to be the ad's backdrop.
    EventSystem::Current()->RaycastAll(Vector2(540, 900), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->GetName(), "Backdrop");
    // The Skip control sits at the top right (60 units in from both edges, 260 x 110).
    input.TouchDown(Vector2(1080 - 60 - 130, 1920 - 60 - 55));
    // Gives the press a frame of its own before the release, so that the two arrive as separate
    // steps of a click.
    world.Step(kFrame);
    input.TouchUp();
    world.Steps(3, kFrame);
    EXPECT_EQ(shows->heard, (std::vector<std::string>{"start video", "finish video skipped"}));
}

// Covers two kinds of failure. Without initialisation or a fill the ad doesn't start and one error
// is heard; with a playback failure "start" comes first and then an error or a failed finish.
// Analytics ends with "failed video" in all four.
TEST_F(LocalAdsServiceTest, ShowsThatCannotPlayAnswerWithAnErrorOnALaterFrame) {
    struct Case {
        const char* name;
        const char* settings;
        bool initialise;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"before initialisation", "", false, {"error not initialised"}},
        {"no fill", "fillRate=0", true, {"error placement video is not ready"}},
        {"playback error", "showFailure=error", true, {"start video", "error playback of video failed"}},
        {"playback failed", "showFailure=failed", true, {"start video", "finish video failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdsSettings settings;
        // The comma is added only when the case has settings of its own, because ApplyList refuses
        // a list that ends in a comma.
        ASSERT_EQ(settings.ApplyList(std::string("loadLatency=0.5") + (*c.settings ? "," : "") + c.settings),
                  "");
        Use(settings);
        if (c.initialise) {
            ads->Initialize("1234", false, false, init);
            RunReal(1.0);
            (void)ads->IsReady("video");
            RunReal(1.0);
        }
        shows->heard.clear();
        ads->Show("video");
        EXPECT_TRUE(shows->heard.empty());
        world.Steps(3, kFrame);
        EXPECT_EQ(shows->heard, c.heard);
        EXPECT_EQ(AdEvents().back(), "failed video");
        // Where no ad came to be shown there may be no overlay, so the pointer is tested before it
        // is used.
        EXPECT_TRUE(ads->Overlay() == nullptr || !ads->Overlay()->AdVisible());
    }
}

// Writes 24 load results as a string of F and - for each seed. The same seed has to repeat the
// string and another has to change it. At a rate of 0.5 the string must also hold both signs, or
// equal strings would prove nothing.
TEST_F(LocalAdsServiceTest, FillsComeFromTheRunsSeed) {
    auto fills = [this](uint32_t seed) {
        LocalAdsSettings settings;
        settings.fillRate = 0.5;
        settings.loadLatency = 0.1;
        settings.seed = seed;
        Use(settings);
        // The third argument leaves loading to the explicit Load calls below, so that each turn
        // asks for its own fill.
        ads->Initialize("1234", false, true, init);
        RunReal(1.0);
        std::string pattern;
        for (int i = 0; i < 24; ++i) {
            ads->Load("video");
            RunReal(0.2);
            const bool ready = ads->IsReady("video");
            pattern += ready ? 'F' : '-';
            if (ready) {
                // Plays the filled ad and skips it, so that the next turn's result comes from a
                // new load and not from an ad still waiting.
                ads->Show("video");
                world.Step(kFrame);
                ads->Skip();
                world.Steps(3, kFrame);
            }
        }
        return pattern;
    };
    const std::string first = fills(7);
    // Use builds a new service inside the call, so the draws start again from the seed.
    EXPECT_EQ(fills(7), first);
    EXPECT_NE(fills(8), first);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

// With the third argument true, asking IsReady starts nothing: the placement is still not ready
// two seconds later. One Load then gives one "ready video".
TEST_F(LocalAdsServiceTest, PerPlacementLoadLoadsOnlyWhatIsAskedFor) {
    Use();
    ads->Initialize("1234", false, true, init);
    RunReal(1.0);
    EXPECT_FALSE(ads->IsReady("video"));
    RunReal(2.0);
    EXPECT_FALSE(ads->IsReady("video"));
    ads->Load("video");
    RunReal(1.1);
    EXPECT_TRUE(ads->IsReady("video"));
    EXPECT_EQ(shows->heard, std::vector<std::string>{"ready video"});
}

TEST_F(LocalAdsServiceTest, BannerLoadsShowsAtTheBottomHidesAndComesBackWithoutALoad) {
    Use();
    ads->Initialize("1234", false, false, init);
    RunReal(1.0);
    std::vector<std::string> heard;
    ads->SetBannerPosition(AdsBannerPosition::BottomCenter);
    ads->LoadBanner(
        "banner", [&] { heard.push_back("loaded"); },
        [&](const std::string& m) { heard.push_back("error " + m); });
    // The load is answered later, as for a video, so the banner can't be ready yet.
    EXPECT_FALSE(ads->IsReady("banner"));
    RunReal(1.1);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ads->IsReady("banner"));
    // Showing and hiding a banner act at once: no frame is stepped between these calls and the
    // checks.
    ads->ShowBanner("banner");
    ASSERT_NE(ads->Overlay(), nullptr);
    EXPECT_TRUE(ads->Overlay()->BannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(ads->Overlay()->BannerVisible());
    ads->ShowBanner("banner");
    EXPECT_TRUE(ads->Overlay()->BannerVisible());
    int loads = 0;
    // Adds one for each recorded LoadBanner, as the comparison counts as 0 or 1. A total of 1
    // means that the second ShowBanner used the banner already loaded.
    for (const AdsCall& call : ads->Calls()) loads += call.name == "LoadBanner";
    EXPECT_EQ(loads, 1);
}

TEST_F(LocalAdsServiceTest, AFailingBannerReportsItsErrorAndNeverShows) {
    LocalAdsSettings settings;
    settings.bannerFailure = true;
    Use(settings);
    ads->Initialize("1234", false, false, init);
    RunReal(1.0);
    std::vector<std::string> heard;
    ads->LoadBanner(
        "banner", [&] { heard.push_back("loaded"); },
        [&](const std::string& m) { heard.push_back("error " + m); });
    RunReal(1.1);
    EXPECT_EQ(heard, std::vector<std::string>{"error no banner to show for banner"});
    // Asking for a banner whose load failed is allowed and has no effect.
    ads->ShowBanner("banner");
    EXPECT_FALSE(ads->BannerVisible());
}

// With every latency at zero each step takes one frame: Initialize in frame 1 is answered in 2,
// IsReady in 2 brings Ready in 3, Show in 3 brings Start in 4 and Finish in 5. The last Ready, in
// 6, is the placement loading again by itself. IsReady leaves no record of its own.
TEST_F(LocalAdsServiceTest, EveryRequestAndAnswerIsRecordedWithItsFrame) {
    LocalAdsSettings settings;
    settings.initLatency = 0.0;
    settings.loadLatency = 0.0;
    settings.adLength = 0.0;
    Use(settings);
    world.Step(kFrame);
    ads->Initialize("1234", true, false, init);
    world.Step(kFrame);
    (void)ads->IsReady("video");
    world.Step(kFrame);
    ads->Show("video");
    world.Steps(3, kFrame);
    std::vector<std::string> calls;
    int previousFrame = 0;
    for (const AdsCall& call : ads->Calls()) {
        calls.push_back(std::string(call.kind == AdsCall::Kind::Request ? "> " : "< ") + call.name + " " +
                        call.placement + "@" + std::to_string(call.frame));
        // Calls are kept in the order they happened, so frame numbers may repeat but not fall.
        EXPECT_GE(call.frame, previousFrame);
        previousFrame = call.frame;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"> Initialize @1", "< InitializationComplete @2",
                                               "< Ready video@3", "> Show video@3", "< Start video@4",
                                               "< Finish video@5", "< Ready video@6"}));
}

TEST(LocalAdsSettingsTest, KeysAndValuesAreCheckedByName) {
    struct Case {
        const char* list;
        const char* problem;
    };
    // An empty problem means the list is accepted. Limits are inclusive, so 0 and 3600 seconds
    // pass and -1 doesn't. A trailing comma counts as one more, empty setting, while a wholly
    // empty list has its own message.
    const Case cases[] = {
        {"fillRate=0.25,adLength=12,canSkip=false", ""},
        {"initFailure=invalidArgument,showFailure=error,bannerFailure=true,supported=true", ""},
        {"initLatency=0,loadLatency=3600", ""},
        {"fill=1", "unknown ads setting 'fill'"},
        {"fillRate=1.5", "ads setting fillRate needs a number from 0 to 1"},
        {"fillRate=x", "ads setting fillRate needs a number from 0 to 1"},
        {"adLength=-1", "ads setting adLength needs seconds from 0 to 3600"},
        {"canSkip=yes", "ads setting canSkip needs true or false"},
        {"initFailure=boom",
         "ads setting initFailure needs none, unknown, internal, invalidArgument or adBlocker"},
        {"showFailure=maybe", "ads setting showFailure needs none, error or failed"},
        {"adLength", "ads setting 'adLength' needs the form key=value"},
        {"canSkip=true,", "ads setting '' needs the form key=value"},
        {"", "ads settings need key=value pairs"},
    };
    for (const Case& c : cases) {
        LocalAdsSettings settings;
        EXPECT_EQ(settings.ApplyList(c.list), c.problem) << c.list;
    }
    LocalAdsSettings settings;
    ASSERT_EQ(settings.ApplyList("fillRate=0.25,adLength=12,canSkip=false,initFailure=internal"), "");
    EXPECT_DOUBLE_EQ(settings.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(settings.adLength, 12.0);
    EXPECT_FALSE(settings.canSkip);
    // One key fills two fields: initFails says that starting fails, and initFailure holds the
    // error to report.
    EXPECT_TRUE(settings.initFails);
    EXPECT_EQ(settings.initFailure, AdsInitializationError::InternalError);
}

TEST(LocalAdsSettingsTest, TheDataFolderFileUsesTheSameKeys) {
    Runtime run;
    TempDataFolder folder;
    LocalAdsSettings settings;
    EXPECT_EQ(settings.ApplyDataFolderFile(), "") << "no file: the defaults";
    folder.Write("ads.json",
                 R"({"fillRate": 0.5, "canSkip": false, "showFailure": "failed", "adLength": 8})");
    EXPECT_EQ(settings.ApplyDataFolderFile(), "");
    EXPECT_DOUBLE_EQ(settings.fillRate, 0.5);
    EXPECT_FALSE(settings.canSkip);
    EXPECT_EQ(settings.showFailure, LocalAdsSettings::ShowFailure::Failed);
    EXPECT_DOUBLE_EQ(settings.adLength, 8.0);
    // Keys are matched by case, so "fillrate" is unknown. A problem found in the file is the same
    // text as for a list, with the file's path in front.
    folder.Write("ads.json", R"({"fillrate": 0.5})");
    EXPECT_EQ(settings.ApplyDataFolderFile(),
              (folder.Path() / "ads.json").string() + ": unknown ads setting 'fillrate'");
    // An array can't be read as a setting's value, so it is refused before the check for true or
    // false.
    folder.Write("ads.json", R"({"canSkip": [1]})");
    EXPECT_EQ(settings.ApplyDataFolderFile(),
              (folder.Path() / "ads.json").string() +
                  ": ads setting canSkip needs a number, true, false or a name");
}

}  // namespace
