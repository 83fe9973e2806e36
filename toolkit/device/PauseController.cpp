/*
 * Keeps three flags that decide which events fire. The app's pause hook and bound calls enter
 * through Pause and Resume; Resume either ends the pause at once or leaves resuming_ set, and
 * Update then calls Resumed when the countdown has run out.
 */
#include "toolkit/device/PauseController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace Vantu::Toolkit {

void PauseController::Methods(Engine::MethodList<PauseController>& m) {
    m("StartGame", &PauseController::StartGame);
    m("StopGame", &PauseController::StopGame);
    m("Pause", &PauseController::Pause);
    m("Resume", &PauseController::Resume);
    m("Resumed", &PauseController::Resumed);
}

void PauseController::StartGame() {
    started_ = true;
    paused_ = false;
    resuming_ = false;
}

void PauseController::StopGame() {
    started_ = false;
    paused_ = false;
    resuming_ = false;
}

void PauseController::OnApplicationPause(bool paused) {
    if (Engine::Application::IsEditor() && !pauseInEditor) return;
    if (paused) {
        if (!paused_ && started_) Pause();
    } else if (paused_ && started_ && autoResume) {
        Resume();
    }
}

void PauseController::Pause() {
    if (!IsEnabled() || !started_) return;
    // Dropping the countdown first keeps Update from ending this new pause. paused_ changes only
    // after the event, so listeners of onGamePaused still read the previous Paused().
    resuming_ = false;
    onGamePaused.Invoke();
    paused_ = true;
}

void PauseController::Resume() {
    if (resumingCountdown >= 1) {
        resuming_ = true;
        onGameResuming.Invoke();
        resumingTime = Engine::Time::RealTime();
    } else {
        Resumed();
    }
}

void PauseController::Resumed() {
    resuming_ = false;
    onGameResumed.Invoke();
    paused_ = false;
}

void PauseController::Update() {
    // The comparison is strict: with a countdown of 3, Resumed comes at the first Update more than
    // 3 real seconds after resumingTime.
    if (resuming_ && Engine::Time::RealTime() - resumingTime > static_cast<float>(resumingCountdown))
        Resumed();
}

float PauseController::ResumingRemainingTime() const {
    const float elapsed = Engine::Time::RealTime() - resumingTime;
    const auto countdown = static_cast<float>(resumingCountdown);
    return elapsed <= countdown ? countdown - elapsed : 0.0f;
}

}  // namespace Vantu::Toolkit
