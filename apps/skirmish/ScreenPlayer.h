#pragma once
// ScreenPlayer: the sim's finger on the game's screens, as a player's would be. It taps the main
// menu's Play to start a round, answers the in-game screen's revive offer (Revive or NoThanks),
// watches each full-screen ad to its end or taps its Skip, and leaves a result through the
// victory screen's Continue or the game-over screen's Retry, which ask for an interstitial
// before the round is left. Every choice (take the offer one time in two, skip an ad one time in
// two) comes from the autopilot's seeded choice generator; every tap is a touch through the input
// system and the UI's event path, on the control found by its object's name.

#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "toolkit/random/SubtractiveRandom.h"

namespace Engine {
class Button;
class Component;
class InputSystem;
class Runtime;
}  // namespace Engine
class AppController;
class CoreController;
class UIRootController;

namespace Skirmish {

class ScreenPlayer {
public:
    /// What became of a round's revive offer.
    enum class Rewarded {
        None,         ///< no offer: the player did not fall, the revive was spent or the team is out
        Unavailable,  ///< the screen made no offer: the facade had no rewarded video
        Declined,     ///< the finger tapped NoThanks
        Watched,      ///< watched to its end: the player came back
        Skipped,      ///< skipped: no revive
        Failed,       ///< asked for, answered without a revive and without a skip
        Unanswered,   ///< the video's answer never came
    };
    /// What became of leaving a round's result.
    enum class Interstitial {
        None,        ///< left with no ad on screen (the frequency rule said no, or none was ready)
        Watched,     ///< an ad played to its end
        Skipped,     ///< an ad was skipped
        Unanswered,  ///< the main menu never came back
    };
    static const char* Name(Rewarded outcome);
    static const char* Name(Interstitial outcome);

    /// One in two, as a thumb would.
    static constexpr double kTakeOfferChance = 0.5;
    static constexpr double kSkipChance = 0.5;
    /// The longest ad the substitute plays, plus a minute: an answer missing after this much
    /// simulated real time is not coming.
    static constexpr double kAnswerBoundSeconds = 3660.0;
    /// Real time the main menu's Play may take to start a round.
    static constexpr double kStartBoundSeconds = 10.0;

    /// The controls the finger looks for, by their objects' names.
    static constexpr const char* kPlay = "Play";
    static constexpr const char* kRevive = "Revive";
    static constexpr const char* kNoThanks = "NoThanks";
    static constexpr const char* kContinue = "Continue";
    static constexpr const char* kRetry = "Retry";
    static constexpr const char* kQuit = "Quit";

    /// frame runs one frame of the session; every object must outlive the player. Throws
    /// std::runtime_error when the scene has no UI root (UIRootController) with its screens.
    ScreenPlayer(Engine::Runtime& runtime, CoreController& core, AppController& app,
                 Engine::InputSystem& input, Vantu::Toolkit::Random::SubtractiveRandom& choices,
                 std::function<void()> frame);
    ~ScreenPlayer();
    ScreenPlayer(const ScreenPlayer&) = delete;
    ScreenPlayer& operator=(const ScreenPlayer&) = delete;

    /// Taps Play on the main menu and runs frames until the round has started. Throws
    /// std::runtime_error when no round starts within kStartBoundSeconds of real time.
    void StartRound();
    /// Call before each frame of the round: answers the revive offer, watches or skips what is
    /// on screen. False while the offer, an ad or a tap holds the screen (the thumb stays off the
    /// game).
    bool BeforeFrame();
    /// A rewarded video asked for by the offer has not answered yet (false once the bound passed).
    [[nodiscard]] bool VideoOut();
    /// Leaves the decided round through its result screen, running frames until the main menu is
    /// back (bounded). A timed-out round is left through the in-game screen's Quit.
    void LeaveResult();

    [[nodiscard]] Rewarded RewardedOutcome() const { return rewarded_; }
    [[nodiscard]] Interstitial InterstitialOutcome() const { return interstitial_; }
    /// What went wrong in this round (an answer that never came, a control not found), or empty.
    [[nodiscard]] const std::string& Problem() const { return problem_; }

private:
    /// Presses the active control called name, lifting the finger at the next frame; false when
    /// no such control is on screen or the finger is busy.
    bool Tap(const char* name);
    /// Lifts a finger that has been down for its frame.
    void LiftFinger();
    /// The finger on a full-screen ad: decides once per ad, then taps Skip or lets it play.
    /// True while an ad is on screen.
    bool WatchAd();
    void PressOn(Engine::Button& button);
    /// The screen is set and its object active.
    [[nodiscard]] static bool Shown(const Engine::Component* screen);

    CoreController& core_;
    AppController& app_;
    Engine::InputSystem& input_;
    Vantu::Toolkit::Random::SubtractiveRandom& choices_;
    std::function<void()> frame_;
    Engine::Ref<UIRootController> root_;
    Engine::ListenerId reviveListener_;

    bool fallen_ = false;        // the player's fall has been answered
    bool videoPending_ = false;  // Revive was tapped and its video has not answered
    int settleFrames_ = 0;       // frames until the tapped Revive is sure to have been clicked
    bool revived_ = false;       // the round raised its revive since the video was asked for
    double videoAsked_ = 0;
    Rewarded rewarded_ = Rewarded::None;
    Interstitial interstitial_ = Interstitial::None;
    std::string problem_;

    // The ad on screen, as the finger sees it.
    bool adOnScreen_ = false;
    bool adSkips_ = false;       // the draw for the ad on screen
    bool adWasSkipped_ = false;  // the last ad ended by the finger's tap
    bool adSeen_ = false;        // an ad came on screen since the request
    int tapFrames_ = 0;          // the finger is down for this many more frames
};

}  // namespace Skirmish
