#pragma once
// PauseController: pauses the game when the app goes to the background and resumes it, by itself
// when autoResume is set, optionally after a countdown of resumingCountdown real seconds. It only
// raises its events and keeps its flags: the scene's listeners decide what pausing means (it
// changes no time scale). Pausing needs a started game (StartGame) and an enabled controller.
//
// Inside the editor the app pause hook is ignored unless pauseInEditor is set; the calls that
// data may bind (StartGame, StopGame, Pause, Resume, Resumed) always work.

#include "platform/core/Event.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class PauseController : public Engine::Behaviour {
public:
    /// Also pause when the app goes to the background inside the editor.
    bool pauseInEditor = false;
    /// Real seconds counted down before play resumes; 0 or less resumes at once.
    int resumingCountdown = 0;
    /// Resume by itself when the app returns to the foreground.
    bool autoResume = false;
    Engine::Event<> onGamePaused;
    Engine::Event<> onGameResuming;
    Engine::Event<> onGameResumed;

    template <class V>
    static void Fields(V& v) {
        v("pauseInEditor", &PauseController::pauseInEditor);
        v("resumingCountdown", &PauseController::resumingCountdown, Engine::Limits{-3600, 3600});
        v("autoResume", &PauseController::autoResume);
        v("onGamePaused", &PauseController::onGamePaused);
        v("onGameResuming", &PauseController::onGameResuming);
        v("onGameResumed", &PauseController::onGameResumed);
    }
    /// Calls that data may bind: StartGame, StopGame, Pause, Resume, Resumed.
    static void Methods(Engine::MethodList<PauseController>& m);

    /// Real-time clock when the countdown began.
    float resumingTime = 0.0f;

    [[nodiscard]] bool Started() const { return started_; }
    void SetStarted(bool started) { started_ = started; }
    [[nodiscard]] bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool Resuming() const { return resuming_; }
    void SetResuming(bool resuming) { resuming_ = resuming; }

    /// Started, neither paused nor resuming.
    void StartGame();
    /// Neither started, paused nor resuming.
    void StopGame();
    /// When enabled and started: abandons any countdown, raises onGamePaused and is paused.
    void Pause();
    /// Starts the countdown (onGameResuming) when resumingCountdown >= 1, else Resumed at once.
    void Resume();
    /// Ends the pause: raises onGameResumed and is no longer paused.
    void Resumed();
    /// Real seconds left of the countdown begun last, 0 once it has run out.
    [[nodiscard]] float ResumingRemainingTime() const;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool started_ = false;
    bool paused_ = false;
    bool resuming_ = false;
};

}  // namespace Vantu::Toolkit
