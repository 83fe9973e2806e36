#pragma once
// AppController: the application root. It links the round controller to the saved data: at
// launch (start hook) it warms a round up at the saved level index; it starts, restarts and
// leaves rounds on the UI's request; a won round advances and saves the level index; every round
// end records a new best score; the currency won in a round is paid into the saved balance. Its
// own events tell the UI.
//
// It holds no state but needRestart: the level index, best score and balance live in the saved
// record and are read again on every use. The editor keys (R restart, Q quit, U next level) work
// only when the run is in editor mode.

#include <cstdint>
#include <string>

#include "game/app/SavedDataController.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDef.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

namespace Engine {
template <class T>
class MethodList;
}

class AppController : public Engine::Behaviour {
public:
    // Settings
    Engine::Ref<CoreController> coreGame;
    Engine::Ref<SavedDataController> savedDataController;
    /// Not read; the scene carries it for later use.
    Engine::Ref<MetaDef> metaDef;
    /// When set, the next frame tick restarts the round and clears it (editor key R, a section's
    /// test command).
    bool needRestart = false;

    template <class V>
    static void Fields(V& v) {
        v("coreGame", &AppController::coreGame);
        v("savedDataController", &AppController::savedDataController);
        v("metaDef", &AppController::metaDef);
        v("needRestart", &AppController::needRestart);
    }
    /// Calls that data may bind (menu buttons, debug screen): Quit, Restart, Go, ResetData,
    /// DebugNextLevel, DebugRich, DebugPoor, WinCurrencies.
    static void Methods(Engine::MethodList<AppController>& m);

    // Events
    /// Raised by Quit before the warm-up (the main menu shows).
    Engine::Event<> onGameExited;
    /// Raised after every change of the saved currency balance.
    Engine::Event<> onCurrenciesChanged;
    /// Raised by ResetData and DebugNextLevel.
    Engine::Event<> onLevelChanged;
    /// Raised after a won round, once the next level index is saved (the victory screen shows).
    Engine::Event<> onLevelCleared;
    /// Raised after a new best score was saved.
    Engine::Event<> onBestScoreChanged;

    /// Raises onGameExited, then warms the round up at the saved level index.
    void Quit();
    /// Why the last Quit could not warm a round up, or empty: a fault of this component's own
    /// settings (no round controller, unusable saved data) or the round controller's SetupError.
    std::string SetupError() const;
    /// Quit, then starts the round at once.
    void Restart();
    /// Starts the warmed-up round.
    void Go();

    /// The saved level index (0 for the first level).
    int64_t GetPlayerLevel();
    /// The saved best score.
    int64_t GetBestScore();
    /// The saved currency balance.
    int64_t GetCurrencies();
    /// Adds count to the saved balance, saves, raises onCurrenciesChanged.
    void WinCurrencies(int count);
    /// Saves the round's score as the best and raises onBestScoreChanged when it is strictly
    /// greater than the saved best; otherwise does nothing.
    void RegisterBestScore();
    /// Erases the preferences store and the saved record, raises onCurrenciesChanged and
    /// onLevelChanged, then Quit (a warm-up at level 0).
    void ResetData();

    /// Test commands: the next level (up to SavedData::kMaxLevelIdx; saved, then Quit), +100000
    /// coins, no coins.
    void DebugNextLevel();
    void DebugRich();
    void DebugPoor();

    // Listeners of the round (subscribed on creation)
    void OnGameStarted();
    /// A won round: level index + 1 (up to SavedData::kMaxLevelIdx), best score, save, then
    /// onLevelCleared.
    void OnGameEnded();
    /// A lost round: only the best score; the level index stays.
    void OnGameOver();
    /// A currency win of the round; fromObj (where it happened) is not used here.
    void OnWinCurrency(int count, Engine::Transform* fromObj);

protected:
    /// Asks for 60 frames per second, turns the physics world's automatic transform sync off and
    /// subscribes to the round. Throws std::runtime_error when coreGame is not set.
    void Awake() override;
    void Start() override { Quit(); }
    void Update() override;

private:
    CoreController& Core();
    SavedData& Saved();
    SavedDataController& Store();
    /// Level index + 1, unless it is at SavedData::kMaxLevelIdx already.
    void AdvanceLevel();

    std::string setupError_;
};
