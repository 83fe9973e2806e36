#include "ScreensStandIn.h"

#include <memory>
#include <utility>

#include "bridge/MetaSorbo.h"
#include "game/app/AppController.h"
#include "game/characters/Character.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDef.h"
#include "platform/ads/LocalAdsOverlay.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Skirmish {
namespace {

/// Nearly frozen, not stopped: the round's routines still wake up.
constexpr float kOfferTimeScale = 0.0001f;
/// The autopilot's thumb is finger 0; the skipping finger is another one.
constexpr int kSkipFinger = 1;

Vantu::MetaSorbo* Facade() { return Vantu::MetaSorbo::Instance().Get(); }

/// What a finger sees of the ads on screen: the substitute's overlay, when it made one.
Engine::LocalAdsOverlay* Overlay() {
    auto* local = dynamic_cast<Engine::LocalAdsService*>(&Engine::AdsService::Current());
    return local ? local->Overlay() : nullptr;
}

}  // namespace

const char* ScreensStandIn::Name(Rewarded outcome) {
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

const char* ScreensStandIn::Name(Interstitial outcome) {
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

ScreensStandIn::ScreensStandIn(CoreController& core, AppController& app, Engine::InputSystem& input,
                               Vantu::Toolkit::Random::SubtractiveRandom& choices,
                               std::function<void()> frame)
    : core_(core), app_(app), input_(input), choices_(choices), frame_(std::move(frame)) {}

ScreensStandIn::~ScreensStandIn() = default;

void ScreensStandIn::BeginRound() {
    videoOut_ = false;  // an answer still due belongs to the round left: it revives nobody
    fallen_ = false;
    offerOpen_ = false;
    rewarded_ = Rewarded::None;
    interstitial_ = Interstitial::None;
    problem_.clear();
}

bool ScreensStandIn::BeforeFrame() {
    const bool adUp = WatchAd();
    Character* me = core_.PlayerCharacter();
    const bool dead = me && me->damageable && !me->damageable->Alive();
    if (!dead) fallen_ = false;
    if (dead && !fallen_) {
        fallen_ = true;
        gaugeDuration_ = core_.def ? core_.def->maxReviveDuration : CoreDef{}.maxReviveDuration;
        ShowRespawn();
    }
    // The countdown runs in real time, whatever the time scale; a video out keeps its answer.
    if (offerOpen_ && 1.0 - (Engine::Time::RealTimeD() - showTime_) / gaugeDuration_ <= 0.0) NoThanks();
    if (videoOut_ && Engine::Time::RealTimeD() - videoAsked_ > kAnswerBoundSeconds) {
        videoOut_ = false;
        rewarded_ = Rewarded::Unanswered;
        problem_ = "the rewarded video's answer did not come";
        NoThanks();
    }
    return !offerOpen_ && !videoOut_ && !adUp;
}

void ScreensStandIn::ShowRespawn() {
    showTime_ = Engine::Time::RealTimeD();
    if (!core_.CanRevive()) {
        NoThanks();
        return;
    }
    Vantu::MetaSorbo* sorbo = Facade();
    if (!sorbo || !sorbo->IsRewardedVideoAvailable()) {
        rewarded_ = Rewarded::Unavailable;
        NoThanks();
        return;
    }
    Engine::Time::SetTimeScale(kOfferTimeScale);
    offerOpen_ = true;
    if (choices_.NextDouble() < kTakeOfferChance) {
        Revive();
    } else {
        rewarded_ = Rewarded::Declined;
        NoThanks();
    }
}

void ScreensStandIn::NoThanks() {
    offerOpen_ = false;
    if (!videoOut_) Engine::Time::SetTimeScale(1.0f);
}

void ScreensStandIn::Revive() {
    videoOut_ = true;
    videoAsked_ = Engine::Time::RealTimeD();
    adSeen_ = false;
    adWasSkipped_ = false;
    // The answer may come at once (no ad ready) or frames later, even after this stand-in.
    Facade()->ShowRewardedVideo([this, alive = std::weak_ptr<bool>(alive_)](bool watched) {
        if (alive.lock()) OnVideoResult(watched);
    });
}

void ScreensStandIn::OnVideoResult(bool watched) {
    if (!videoOut_) return;  // given up on already
    videoOut_ = false;
    // A round decided meanwhile has its result screen up: nothing to revive into.
    if (watched && !core_.RoundDecided()) {
        rewarded_ = Rewarded::Watched;
        offerOpen_ = false;
        core_.Revive();
        Engine::Time::SetTimeScale(1.0f);
        return;
    }
    rewarded_ = watched ? Rewarded::Watched : adWasSkipped_ ? Rewarded::Skipped : Rewarded::Failed;
    NoThanks();
}

void ScreensStandIn::LeaveResult() {
    interstitial_ = Interstitial::None;
    adSeen_ = false;
    adWasSkipped_ = false;
    auto done = std::make_shared<bool>(false);
    const double asked = Engine::Time::RealTimeD();
    auto quit = [this, done, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock() || *done) return;
        *done = true;
        app_.Quit();  // as the result screens' quit: the next round warms up at the saved level
    };
    if (Vantu::MetaSorbo* sorbo = Facade())
        sorbo->ShowInterstitial(quit);
    else
        quit();
    while (!*done) {
        if (Engine::Time::RealTimeD() - asked > kAnswerBoundSeconds) {
            interstitial_ = Interstitial::Unanswered;
            problem_ = "the interstitial's completion did not come";
            quit();
            break;
        }
        WatchAd();
        frame_();
    }
    if (tapFrames_ > 0) {
        tapFrames_ = 0;
        input_.TouchUp(kSkipFinger);
    }
    if (interstitial_ != Interstitial::Unanswered && adSeen_)
        interstitial_ = adWasSkipped_ ? Interstitial::Skipped : Interstitial::Watched;
    frame_();
}

bool ScreensStandIn::WatchAd() {
    // The finger stays down one frame: the event system clicks on its lift over the same control.
    if (tapFrames_ > 0 && --tapFrames_ == 0) input_.TouchUp(kSkipFinger);
    Engine::LocalAdsOverlay* overlay = Overlay();
    const bool visible = overlay && overlay->AdVisible();
    if (!visible) {
        adOnScreen_ = false;
        return false;
    }
    Engine::Button* skip = overlay->SkipButton();
    const bool canSkip = skip && skip->GetSceneObject().ActiveInHierarchy();
    if (!adOnScreen_) {
        adOnScreen_ = true;
        adSeen_ = true;
        // Nothing to choose without a Skip control: the ad plays out.
        adSkips_ = canSkip && choices_.NextDouble() < kSkipChance;
    }
    if (adSkips_ && canSkip && tapFrames_ == 0 && !adWasSkipped_) {
        const auto corners = skip->GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        input_.TouchDown({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, kSkipFinger);
        tapFrames_ = 1;
        adWasSkipped_ = true;
    }
    return true;
}

}  // namespace Skirmish
