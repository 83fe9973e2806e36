// The placeholder video screen: its length is counted on the real-time clock whatever the time
// scale, the skip button works only with canSkip, and every request is answered exactly once.
#include "toolkit/ads/UIFakeVideoAd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeAdsScene.h"
#include "platform/scene/Time.h"

namespace {

using AdsTesting::Answers;
using AdsTesting::FakeAdsScene;
using AdsTesting::Screen;
using Vantu::Toolkit::Ads::AdResult;

// Frames of a quarter second: exact in binary, so 20 of them are 5 s to the last bit.
constexpr double kFrame = 0.25;

// The length must be counted in real time, so the same frames are run at three time scales. A
// count on game time would fail here: at scale 0.0001 the 6 s watched amount to 0.0006 s of game
// time, and at 0 to none. Reaching the end only brings up the finish button; the answer waits for
// the tap.
TEST(UIFakeVideoAdTest, TheRewardedVideoRunsFiveSecondsOfRealTimeAtAnyTimeScale) {
    struct Case {
        const char* name;
        double timeScale;
    };
    const std::vector<Case> cases = {{"normal speed", 1.0}, {"near zero", 0.0001}, {"stopped", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAdsScene s;
        s.world.runtime().SetTimeScale(c.timeScale);
        s.world.Step(kFrame);
        const double gameStart = Engine::Time::GameTimeD();
        Answers answers;
        s.controller->ShowRewardedAd(answers.Callback());
        ASSERT_TRUE(s.rewarded.Shown());
        EXPECT_FALSE(s.video.Shown()) << "only the rewarded screen";
        // No frame runs between the show and this line, so the two times must match exactly.
        EXPECT_EQ(s.rewarded.ad->startTime, Engine::Time::RealTime());
        EXPECT_EQ(s.rewarded.gauge->fillAmount, 0.0f);

        struct Check {
            int frames;  // since the show
            float fill;
            bool finishShown;
        };
        // The table counts frames from the show, so each pass steps only the difference: 1, 9, 9,
        // 1 and 4. The fill is elapsed time over length, 10 * 0.25 / 5 = 0.5, and it is not
        // capped: 24 frames are 6 s and give 1.2.
        int done = 0;
        for (const Check& k : std::vector<Check>{{1, 0.05f, false},
                                                 {10, 0.5f, false},
                                                 {19, 0.95f, false},
                                                 {20, 1.0f, true},
                                                 {24, 1.2f, true}}) {
            s.world.Steps(k.frames - done, kFrame);
            done = k.frames;
            EXPECT_NEAR(s.rewarded.gauge->fillAmount, k.fill, 1e-5f) << k.frames << " frames";
            EXPECT_EQ(s.rewarded.FinishShown(), k.finishShown) << k.frames << " frames";
        }
        EXPECT_LE(Engine::Time::GameTimeD() - gameStart, 6.0 * c.timeScale + 1e-9)
            << "game time went by at the time scale";
        EXPECT_TRUE(answers.got.empty()) << "nothing answers before the finish button is pressed";

        s.Tap(FakeAdsScene::kFinishButton, kFrame);
        EXPECT_EQ(answers.got, std::vector<AdResult>{AdResult::Finished});
        EXPECT_FALSE(s.rewarded.Shown());
        // Two more seconds and a direct call to Finish, past the button that is now hidden: the
        // first answer used the request up, so the list must not grow.
        s.world.Steps(8, kFrame);
        s.rewarded.ad->Finish();
        EXPECT_EQ(answers.got, std::vector<AdResult>{AdResult::Finished}) << "answered once";
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

// Each screen runs once with the setting it has in the scene and once with the opposite, which
// shows that canSkip decides and not the kind of screen. The time scale is near zero, so the taps
// must work while game time almost stands still.
TEST(UIFakeVideoAdTest, TheSkipButtonWorksOnlyWithCanSkip) {
    struct Case {
        const char* name;
        bool rewarded;  // which screen of the scene
        bool canSkip;
        std::vector<AdResult> afterSkip;
        bool shownAfterSkip;
    };
    const std::vector<Case> cases = {
        {"rewarded as set up", true, false, {}, true},
        {"interstitial as set up", false, true, {AdResult::Skipped}, false},
        {"rewarded allowed to skip", true, true, {AdResult::Skipped}, false},
        {"interstitial kept from skipping", false, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAdsScene s;
        s.world.runtime().SetTimeScale(0.0001);
        const Screen& screen = c.rewarded ? s.rewarded : s.video;
        screen.ad->canSkip = c.canSkip;
        Answers answers;
        if (c.rewarded)
            s.controller->ShowRewardedAd(answers.Callback());
        else
            s.controller->ShowVideoAd(answers.Callback());
        s.world.Steps(4, kFrame);
        s.Tap(FakeAdsScene::kSkipButton, kFrame);
        EXPECT_EQ(answers.got, c.afterSkip);
        EXPECT_EQ(screen.Shown(), c.shownAfterSkip);
        // Calls the method without the button. In the rows without canSkip it must refuse by
        // itself; in the others the request is already answered and there is nothing left to skip.
        screen.ad->Skip();
        EXPECT_EQ(answers.got, c.afterSkip) << "a second skip changes nothing";

        // A screen that stayed plays on to its end.
        s.world.Steps(20, kFrame);
        // 4 frames, 2 for the tap and 20 more make 26 * 0.25 = 6.5 s, so a screen that refused the
        // skip is past its 5 s end.
        if (c.shownAfterSkip) {
            EXPECT_TRUE(screen.FinishShown());
            s.Tap(FakeAdsScene::kFinishButton, kFrame);
            EXPECT_EQ(answers.got, std::vector<AdResult>{AdResult::Finished});
        }
        EXPECT_FALSE(screen.Shown());
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

// Calls the screen's methods directly in different orders, with one answer list per request, so an
// answer that goes to the wrong callback shows up as well as a missing or doubled one.
TEST(UIFakeVideoAdTest, EveryRequestIsAnsweredExactlyOnce) {
    enum class Op { ShowA, ShowB, Finish, Skip, Wait };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::vector<AdResult> a;
        std::vector<AdResult> b;
        bool shownAtEnd;
    };
    // Showing over an open request answers the older one with Failed. Finish does not check that
    // the video has ended: rows without Wait get Finished straight after the show. With no request
    // open, Finish answers nobody and does not spoil the show that follows.
    const std::vector<Case> cases = {
        {"finish twice", {Op::ShowA, Op::Finish, Op::Finish}, {AdResult::Finished}, {}, false},
        {"skip twice", {Op::ShowA, Op::Skip, Op::Skip}, {AdResult::Skipped}, {}, false},
        {"skip then finish", {Op::ShowA, Op::Skip, Op::Finish}, {AdResult::Skipped}, {}, false},
        {"finish then skip", {Op::ShowA, Op::Wait, Op::Finish, Op::Skip}, {AdResult::Finished}, {}, false},
        {"shown again while open",
         {Op::ShowA, Op::ShowB, Op::Finish},
         {AdResult::Failed},
         {AdResult::Finished},
         false},
        {"shown again while open, mid-way", {Op::ShowA, Op::Wait, Op::ShowB}, {AdResult::Failed}, {}, true},
        {"shown again once answered",
         {Op::ShowA, Op::Finish, Op::ShowB, Op::Skip},
         {AdResult::Finished},
         {AdResult::Skipped},
         false},
        {"finish before any show", {Op::Finish, Op::ShowA}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAdsScene s;
        Vantu::Toolkit::Ads::UIFakeVideoAd& ad = *s.video.ad;  // canSkip
        Answers a, b;
        for (Op op : c.ops) {
            switch (op) {
                case Op::ShowA:
                    ad.Show(a.Callback());
                    break;
                case Op::ShowB:
                    ad.Show(b.Callback());
                    break;
                case Op::Finish:
                    ad.Finish();
                    break;
                case Op::Skip:
                    ad.Skip();
                    break;
                case Op::Wait:
                    // 6 s, longer than the video. Reaching the end does not answer a request by
                    // itself, so a show after this still finds the first one open and fails it.
                    s.world.Steps(6, 1.0);
                    break;
            }
        }
        EXPECT_EQ(a.got, c.a);
        EXPECT_EQ(b.got, c.b);
        EXPECT_EQ(s.video.Shown(), c.shownAtEnd);
        EXPECT_EQ(static_cast<bool>(ad.callback), c.shownAtEnd) << "an open request keeps its callback";
    }
}

// The new request is made while the old one is still being answered. If the screen hid itself or
// cleared its callback after calling out, it would wipe out the second request, so that work has
// to come before the call.
TEST(UIFakeVideoAdTest, ACallbackThatShowsTheScreenAgainKeepsItOpenForItsOwnRequest) {
    FakeAdsScene s;
    Vantu::Toolkit::Ads::UIFakeVideoAd& ad = *s.video.ad;
    Answers second;
    std::vector<AdResult> first;
    ad.Show([&](AdResult r) {
        first.push_back(r);
        ad.Show(second.Callback());
    });
    s.world.Steps(21, kFrame);
    ASSERT_TRUE(s.video.FinishShown());
    s.Tap(FakeAdsScene::kFinishButton, kFrame);
    EXPECT_EQ(first, std::vector<AdResult>{AdResult::Finished});
    EXPECT_TRUE(second.got.empty());
    EXPECT_TRUE(s.video.Shown()) << "the second video plays";
    // The second show happened in the last frame of the tap, so one more frame gives 0.25 / 5 =
    // 0.05. A start time kept from the first video would leave the gauge above 1 and the finish
    // button showing.
    s.world.Step(kFrame);
    EXPECT_FALSE(s.video.FinishShown()) << "and starts from its beginning";
    EXPECT_NEAR(s.video.gauge->fillAmount, 0.05f, 1e-5f);
    ad.Skip();
    EXPECT_EQ(second.got, std::vector<AdResult>{AdResult::Skipped});
    // Showing from inside the callback must not fail the request being answered, which would call
    // the first callback again.
    EXPECT_EQ(first.size(), 1u);
    EXPECT_FALSE(s.video.Shown());
}

// The panel is destroyed in the middle of Finish, Skip or Show, so those methods must not touch
// the screen once the callback returns. In the last row Show fails the first request, whose
// callback destroys the screen, and the second request then has no screen to play on and gets
// Failed too.
TEST(UIFakeVideoAdTest, ACallbackThatDestroysTheScreenEndsItsRequestAndTheNextOneFails) {
    struct Case {
        const char* name;
        std::function<void(Vantu::Toolkit::Ads::UIFakeVideoAd&, Answers&)> then;
        std::vector<AdResult> first;
        std::vector<AdResult> second;
    };
    const std::vector<Case> cases = {
        {"finished", [](auto& ad, Answers&) { ad.Finish(); }, {AdResult::Finished}, {}},
        {"skipped", [](auto& ad, Answers&) { ad.Skip(); }, {AdResult::Skipped}, {}},
        {"shown again",
         [](auto& ad, Answers& second) { ad.Show(second.Callback()); },
         {AdResult::Failed},
         {AdResult::Failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAdsScene s;
        Vantu::Toolkit::Ads::UIFakeVideoAd& ad = *s.video.ad;
        // Turns false once the component is destroyed, unlike the plain reference ad, which is not
        // used after the call under test.
        const Engine::Ref<Vantu::Toolkit::Ads::UIFakeVideoAd> screen(&ad);
        std::vector<AdResult> first;
        Answers second;
        ad.Show([&](AdResult r) {
            first.push_back(r);
            Engine::DestroyImmediate(&s.video.Panel());
        });
        s.world.Step(kFrame);
        c.then(ad, second);
        EXPECT_FALSE(screen);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second.got, c.second);
        s.world.Steps(2, kFrame);
    }
}

// A length of zero must not be divided by: 0.25 / 0 would give an infinite fill, where a full
// gauge of exactly 1 is wanted. Without a gauge the length still counts, so the finish button
// comes at frame 20 and not at 19.
TEST(UIFakeVideoAdTest, AScreenWithoutLengthOrGaugeCanBeFinishedAtOnce) {
    FakeAdsScene s;
    Vantu::Toolkit::Ads::UIFakeVideoAd& ad = *s.rewarded.ad;
    ad.duration = 0.0f;
    Answers answers;
    ad.Show(answers.Callback());
    s.world.Step(kFrame);
    EXPECT_TRUE(s.rewarded.FinishShown());
    EXPECT_EQ(s.rewarded.gauge->fillAmount, 1.0f);

    ad.gaugeImage = nullptr;
    ad.duration = 5.0f;
    // Closes the first request before the next show, which would otherwise answer it with Failed.
    ad.Finish();
    ad.Show(answers.Callback());
    s.world.Steps(19, kFrame);
    EXPECT_FALSE(s.rewarded.FinishShown());
    s.world.Step(kFrame);
    EXPECT_TRUE(s.rewarded.FinishShown());
    s.Tap(FakeAdsScene::kFinishButton, kFrame);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(answers.got, (std::vector<AdResult>{AdResult::Finished, AdResult::Finished}));
    EXPECT_TRUE(s.world.Errors().empty());
}

}  // namespace
