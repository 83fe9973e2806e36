#pragma once
// ScreensStandIn: what the sim does in place of the in-game and result screens until they are in
// the scene. It asks the publisher facade for ads as those screens do: a revive offer when the
// player falls (a rewarded video, the game nearly frozen meanwhile, a real-time countdown), and
// an interstitial when a result is left, with the round's quit as its completion. The player's
// choices (take the offer one time in two, watch each full-screen ad to its end or skip it one
// time in two) come from the autopilot's seeded choice generator; a skip is a finger on the
// overlay's Skip control, through the input system and the UI's event path.

#include <functional>
#include <memory>
#include <string>

#include "toolkit/random/SubtractiveRandom.h"

namespace Engine {
class InputSystem;
}
class AppController;
class CoreController;

namespace Skirmish {

class ScreensStandIn {
public:
    /// What became of a round's revive offer.
    enum class Rewarded {
        None,         ///< no offer: the player did not fall, the revive was spent or the team is out
        Unavailable,  ///< the facade had no rewarded video
        Declined,     ///< the autopilot let the offer go
        Watched,      ///< watched to its end: the player came back
        Skipped,      ///< skipped: no revive
        Failed,       ///< asked for, answered false without a skip (no ad played, or it broke off)
        Unanswered,   ///< the facade never answered
    };
    /// What became of leaving a round's result.
    enum class Interstitial {
        None,        ///< completed with no ad on screen (the frequency rule said no, or none was ready)
        Watched,     ///< an ad played to its end
        Skipped,     ///< an ad was skipped
        Unanswered,  ///< the completion never came
    };
    static const char* Name(Rewarded outcome);
    static const char* Name(Interstitial outcome);

    /// One in two, as a thumb would.
    static constexpr double kTakeOfferChance = 0.5;
    static constexpr double kSkipChance = 0.5;
    /// The longest ad the substitute plays, plus a minute: an answer missing after this much
    /// simulated real time is not coming.
    static constexpr double kAnswerBoundSeconds = 3660.0;

    /// frame runs one frame of the session; every object must outlive the stand-in.
    ScreensStandIn(CoreController& core, AppController& app, Engine::InputSystem& input,
                   Vantu::Toolkit::Random::SubtractiveRandom& choices, std::function<void()> frame);
    /// Answers that come later are dropped.
    ~ScreensStandIn();
    ScreensStandIn(const ScreensStandIn&) = delete;
    ScreensStandIn& operator=(const ScreensStandIn&) = delete;

    /// Call at the start of a round.
    void BeginRound();
    /// Call before each frame of the round: opens the offer once the player has fallen, runs its
    /// countdown, and watches or skips what is on screen. False while the offer or an ad holds
    /// the screen (the thumb stays off the game).
    bool BeforeFrame();
    /// A rewarded video is out and its answer has not come.
    [[nodiscard]] bool VideoOut() const { return videoOut_; }
    /// Leaves the decided round as the result screens do, running frames until the completion
    /// (bounded). The error, when the completion never came, is in Problem().
    void LeaveResult();

    [[nodiscard]] Rewarded RewardedOutcome() const { return rewarded_; }
    [[nodiscard]] Interstitial InterstitialOutcome() const { return interstitial_; }
    /// What went wrong in this round (an answer that never came), or empty.
    [[nodiscard]] const std::string& Problem() const { return problem_; }

private:
    void ShowRespawn();
    void NoThanks();
    void Revive();
    void OnVideoResult(bool watched);
    /// The finger on a full-screen ad: decides once per ad, then taps Skip or lets it play.
    /// True while an ad is on screen.
    bool WatchAd();

    CoreController& core_;
    AppController& app_;
    Engine::InputSystem& input_;
    Vantu::Toolkit::Random::SubtractiveRandom& choices_;
    std::function<void()> frame_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool fallen_ = false;     // the player's fall has been handled
    bool offerOpen_ = false;  // the revive panel is up
    bool videoOut_ = false;
    double showTime_ = 0;  // real time the offer opened
    double gaugeDuration_ = 0;
    double videoAsked_ = 0;
    Rewarded rewarded_ = Rewarded::None;
    Interstitial interstitial_ = Interstitial::None;
    std::string problem_;

    // The ad on screen, as the finger sees it.
    bool adOnScreen_ = false;
    bool adSkips_ = false;       // the draw for the ad on screen
    bool adWasSkipped_ = false;  // the last ad ended by the finger's tap
    bool adSeen_ = false;        // an ad came on screen since the request
    int tapFrames_ = 0;          // the finger is down on Skip for this many more frames
};

}  // namespace Skirmish
