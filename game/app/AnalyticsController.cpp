/*
 * Turns the round's three events into analytics calls. Start subscribes the handlers, and they
 * look the round up again through app whenever they run, so no pointer to it is kept here.
 */
#include "game/app/AnalyticsController.h"

#include <cstdint>

#include "platform/data/RequiredSetting.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialService.h"
#include "toolkit/version/VersionUtils.h"

using Engine::AnalyticsService;
using Engine::ProgressionStatus;

CoreController& AnalyticsController::Core() {
    AppController& a = Engine::RequireSetting(*this, "app", app);
    return Engine::RequireSetting(a, "coreGame", a.coreGame);
}

void AnalyticsController::Start() {
    // Owned by this component: the round drops them once it is gone.
    CoreController& core = Core();
    // Core() has already resolved both references, so a missing one throws before anything is
    // subscribed or initialised.
    core.onGameStarted.AddListener(this, &AnalyticsController::OnGameStarted);
    core.onGameWon.AddListener(this, &AnalyticsController::OnGameWon);
    core.onGameOver.AddListener(this, &AnalyticsController::OnGameOver);
    Engine::SocialService::Current().Initialize();
    AnalyticsService::Current().ConfigureBuild(
        Vantu::Toolkit::VersionUtils::GetVersionData().GetVersionName());
}

std::string AnalyticsController::GetLevelTrackingIndex() {
    // The index counts from 0 and the reported level from 1: index 0 gives "1", sent as "level_1".
    return std::to_string(Core().CurrentLevelIdx() + 1);
}

int AnalyticsController::TrackedScore() {
    CoreController& core = Core();
    // Wraps instead of clamping: 4294967297 (2^32 + 1) is reported as 1, and 2147483648 as
    // -2147483648.
    const int64_t full = Engine::RequireSetting(core, "scoreController", core.scoreController).Score();
    // The SDK takes an int: keep the low 32 bits, as a cast on the device does.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(full)));
}

void AnalyticsController::OnGameStarted() {
    AnalyticsService& analytics = AnalyticsService::Current();
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "level_" + GetLevelTrackingIndex());
}

void AnalyticsController::OnGameWon() {
    AnalyticsService& analytics = AnalyticsService::Current();
    // Read before the first event, so a missing score controller throws with nothing sent, and
    // both events carry the same score.
    const int score = TrackedScore();
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "game", score);
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "level_" + GetLevelTrackingIndex(), score);
}

void AnalyticsController::OnGameOver() {
    AnalyticsService& analytics = AnalyticsService::Current();
    const int score = TrackedScore();
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "game", score);
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "level_" + GetLevelTrackingIndex(), score);
}
