/*
 * Plays a round's menus by touch, one step per frame, and records how the revive offer and the ads
 * ended. The caller runs StartRound, then BeforeFrame ahead of each round frame while polling
 * VideoOut, then LeaveResult; StartRound and LeaveResult run frames themselves through the frame
 * callback. One finger serves all taps, and tapFrames_ tells whether it is down, so a new press
 * waits for the last lift. WatchAd is shared by the round and the way out, and its adSeen_ and
 * adWasSkipped_ flags are cleared at each request so that they describe that request's ad.
 */
#include "ScreenPlayer.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/app/AppController.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "game/ui/UIRootController.h"
#include "platform/ads/LocalAdsOverlay.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Skirmish {
namespace {

std::string WithinBound() {
    return " within " + std::to_string(static_cast<int>(ScreenPlayer::kAnswerBoundSeconds)) +
           " s of real time";
}

/// The autopilot's thumb is finger 0; the tapping finger is another one.
constexpr int kTapFinger = 1;

/// What a finger sees of the ads on screen: the substitute's overlay, when it made one.
Engine::LocalAdsOverlay* Overlay() {
    // With any other ads service the cast gives null, and WatchAd then reports no ad on screen.
    auto* local = dynamic_cast<Engine::LocalAdsService*>(&Engine::AdsService::Current());
    return local ? local->Overlay() : nullptr;
}

UIRootController& FindRoot(Engine::Runtime& runtime) {
    for (Engine::SceneObject* object : runtime.Roots())
        for (UIRootController* root : object->GetComponentsInChildren<UIRootController>(true)) return *root;
    throw std::runtime_error(
        "the scene has no UI root (UIRootController): the sim plays through the screens");
}

}  // namespace

const char* ScreenPlayer::Name(Rewarded outcome) {
    switch (outcome) {
        case Rewarded::None:
            return "none";
        case Rewarded::Unavailable:
            return "unavailable";
        case Rewarded::Declined:
            return "declined";
        case Rewarded::Watched:
            return "watched";
        case Rewarded::Skipped:
            return "skipped";
        case Rewarded::Failed:
            return "failed";
        case Rewarded::Unanswered:
            return "unanswered";
    }
    return "?";
}

const char* ScreenPlayer::Name(Interstitial outcome) {
    switch (outcome) {
        case Interstitial::None:
            return "none";
        case Interstitial::Watched:
            return "watched";
        case Interstitial::Skipped:
            return "skipped";
        case Interstitial::Unanswered:
            return "unanswered";
    }
    return "?";
}

ScreenPlayer::ScreenPlayer(Engine::Runtime& runtime, CoreController& core, AppController& app,
                           Engine::InputSystem& input, Vantu::Toolkit::Random::SubtractiveRandom& choices,
                           std::function<void()> frame)
    : core_(core),
      app_(app),
      input_(input),
      choices_(choices),
      frame_(std::move(frame)),
      root_(&FindRoot(runtime)) {
    if (!root_->mainMenu || !root_->coreGame || !root_->victory || !root_->gameOver)
        throw std::runtime_error(
            "the UI root has not all of its screens (mainMenu, coreGame, victory, gameOver): the sim plays "
            "through them");
    // The callback captures this, so the destructor has to remove it. The flag it sets is what
    // tells a watched video from a failed one.
    reviveListener_ = core_.onRevive.AddListener([this] { revived_ = true; });
}

ScreenPlayer::~ScreenPlayer() { core_.onRevive.RemoveListener(reviveListener_); }

bool ScreenPlayer::Shown(const Engine::Component* screen) {
    return screen && screen->GetSceneObject().ActiveInHierarchy();
}

// Corners 0 and 2 are opposite, so their midpoint is the control's centre: (100, 40) and (300,
// 100) give (200, 70). The button must have a RectTransform, which Tap checks first.
void ScreenPlayer::PressOn(Engine::Button& button) {
    // A screen-space canvas's world space is screen pixels, as touches are.
    const auto corners = button.GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
    input_.TouchDown({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, kTapFinger);
    tapFrames_ = 1;
}

// Returns true for a press, not yet for a click: that needs the lift one frame later. A control
// that is disabled or not interactable is passed over, and the search goes on to others of the
// same name.
bool ScreenPlayer::Tap(const char* name) {
    if (tapFrames_ > 0) return false;
    for (Engine::Button* button : root_->GetSceneObject().GetComponentsInChildren<Engine::Button>()) {
        if (button->GetSceneObject().GetName() != name || !button->IsActiveAndEnabled() ||
            !button->IsInteractable())
            continue;
        if (!button->GetSceneObject().GetComponent<Engine::RectTransform>()) continue;
        PressOn(*button);
        return true;
    }
    return false;
}

// Runs once before each frame and ahead of any new press. A press sets tapFrames_ to 1, one frame
// sees the finger down, and the next call brings the count to 0 and lifts it.
void ScreenPlayer::LiftFinger() {
    // The finger stays down one frame: the event system clicks on its lift over the same control.
    if (tapFrames_ > 0 && --tapFrames_ == 0) input_.TouchUp(kTapFinger);
}

void ScreenPlayer::StartRound() {
    fallen_ = false;
    videoPending_ = false;  // an answer still due belongs to the round left
    revived_ = false;
    rewarded_ = Rewarded::None;
    interstitial_ = Interstitial::None;
    problem_.clear();
    const double asked = Engine::Time::RealTimeD();
    while (core_.GameStateMachine().CurrentState() == &core_.GS_WARMUP) {
        if (Engine::Time::RealTimeD() - asked > kStartBoundSeconds)
            throw std::runtime_error(std::string("the main menu's ") + kPlay + " did not start a round");
        LiftFinger();
        if (Shown(root_->mainMenu.Get())) Tap(kPlay);
        frame_();
    }
    // A pass that lifts the finger presses Play again while the menu is still shown, so the loop
    // can end with the finger down.
    LiftFinger();
}

// Asking is also what applies the time limit: BeforeFrame does not check it, so the caller has to
// poll this for a silent video to be given up.
bool ScreenPlayer::VideoOut() {
    if (videoPending_ && Engine::Time::RealTimeD() - videoAsked_ > kAnswerBoundSeconds) {
        videoPending_ = false;
        rewarded_ = Rewarded::Unanswered;
        problem_ = "the rewarded video's answer did not come" + WithinBound();
    }
    return videoPending_;
}

bool ScreenPlayer::BeforeFrame() {
    LiftFinger();
    const bool adUp = WatchAd();
    UICoreGame* screen = root_->coreGame.Get();
    Engine::SceneObject* offer = screen ? screen->respawnCont.Get() : nullptr;
    const bool offerUp = offer && offer->ActiveInHierarchy();

    Character* me = core_.PlayerCharacter();
    const bool dead = me && me->damageable && !me->damageable->Alive();
    // Being alive again rearms the answer, so a second fall after a revive is handled as a new
    // one.
    if (!dead) fallen_ = false;
    if (dead && !fallen_) {
        // The screen has answered the fall already, inside the death: with an offer or without.
        fallen_ = true;
        if (offerUp) {
            if (choices_.NextDouble() < kTakeOfferChance) {
                Tap(kRevive);
                videoPending_ = true;
                settleFrames_ = 2;  // down now, clicked on the lift next frame
                revived_ = false;
                adSeen_ = false;
                adWasSkipped_ = false;
                videoAsked_ = Engine::Time::RealTimeD();
            } else {
                Tap(kNoThanks);
                rewarded_ = Rewarded::Declined;
            }
        } else if (core_.CanRevive()) {
            rewarded_ = Rewarded::Unavailable;
        }
    }
    if (videoPending_) {
        // The count falls from 2 to 1 in the call that taps and to 0 in the next, which lifts the
        // finger. Only the third call reads isShowingRewardedVideo, after the click's frame has
        // run; read earlier, the flag could still be unset and pass for a finished video.
        if (settleFrames_ > 0) {
            --settleFrames_;
        } else if (!screen || !screen->isShowingRewardedVideo) {
            videoPending_ = false;
            // The revive is tested first, so a player who came back counts as Watched even if Skip
            // was tapped.
            rewarded_ = revived_ ? Rewarded::Watched : adWasSkipped_ ? Rewarded::Skipped : Rewarded::Failed;
        }
    }
    return !offerUp && !videoPending_ && !adUp && tapFrames_ == 0;
}

void ScreenPlayer::LeaveResult() {
    interstitial_ = Interstitial::None;
    adSeen_ = false;
    adWasSkipped_ = false;
    // A timed-out round has no result screen: the in-game screen's Quit leaves it.
    const char* control = Shown(root_->victory.Get())    ? kContinue
                          : Shown(root_->gameOver.Get()) ? kRetry
                                                         : kQuit;
    const double asked = Engine::Time::RealTimeD();
    bool tapped = false;
    // All three conditions are needed: the control was pressed, the menu is visible and the next
    // round is warming up.
    while (!tapped || !Shown(root_->mainMenu.Get()) ||
           core_.GameStateMachine().CurrentState() != &core_.GS_WARMUP) {
        if (Engine::Time::RealTimeD() - asked > kAnswerBoundSeconds) {
            interstitial_ = Interstitial::Unanswered;
            problem_ = std::string("the main menu did not come back after ") + control + WithinBound();
            // Quitting directly replaces the screen's own way out, so the session is not left in
            // the old round.
            app_.Quit();
            break;
        }
        LiftFinger();
        WatchAd();
        if (!tapped) {
            tapped = Tap(control);
            // A failed tap with the finger up means the control is missing. With the finger down,
            // for example on an ad's Skip, the tap is tried again next frame.
            if (!tapped && tapFrames_ == 0) {
                problem_ = std::string("no ") + control + " control on screen to leave the result";
                interstitial_ = Interstitial::Unanswered;
                app_.Quit();
                break;
            }
        }
        frame_();
    }
    // The loop can end during a press, so the finger is released here and the closing frame lets
    // the input system see it.
    if (tapFrames_ > 0) {
        tapFrames_ = 0;
        input_.TouchUp(kTapFinger);
    }
    // A give-up keeps its outcome, and with no ad seen the outcome stays None.
    if (interstitial_ != Interstitial::Unanswered && adSeen_)
        interstitial_ = adWasSkipped_ ? Interstitial::Skipped : Interstitial::Watched;
    frame_();
}

bool ScreenPlayer::WatchAd() {
    Engine::LocalAdsOverlay* overlay = Overlay();
    const bool visible = overlay && overlay->AdVisible();
    if (!visible) {
        adOnScreen_ = false;
        return false;
    }
    Engine::Button* skip = overlay->SkipButton();
    const bool canSkip = skip && skip->GetSceneObject().ActiveInHierarchy();
    // Only the frame on which an ad appears makes the draw; later frames reuse adSkips_. Without a
    // Skip control the && stops before NextDouble, so no number is taken from the seeded sequence
    // and later choices do not shift.
    if (!adOnScreen_) {
        adOnScreen_ = true;
        adSeen_ = true;
        // Nothing to choose without a Skip control: the ad plays out.
        adSkips_ = canSkip && choices_.NextDouble() < kSkipChance;
    }
    // A busy finger delays the tap to a later frame, and adWasSkipped_ prevents a second press
    // while the ad closes.
    if (adSkips_ && canSkip && tapFrames_ == 0 && !adWasSkipped_) {
        PressOn(*skip);
        adWasSkipped_ = true;
    }
    return true;
}

}  // namespace Skirmish
