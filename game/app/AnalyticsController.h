#pragma once
// AnalyticsController: reports each round's start and outcome to the analytics service, as
// progression events "game" and "level_N" (N the round's level index + 1), with the round's
// score cut to 32 bits on completion and failure. On its start hook it subscribes to the round
// of its application root (so the root, subscribed on creation, hears a victory first),
// initialises the social service and names the build after the version data.

#include <string>

#include "game/app/AppController.h"
#include "platform/scene/Behaviour.h"

class AnalyticsController : public Engine::Behaviour {
public:
    Engine::Ref<AppController> app;

    template <class V>
    static void Fields(V& v) {
        v("app", &AnalyticsController::app);
    }

    /// The round controller's current level index + 1, in decimal. Read from the round, so after
    /// a victory it still names the level just played.
    std::string GetLevelTrackingIndex();

    /// Status start for "game", then for "level_N".
    void OnGameStarted();
    /// Status complete with the score for "game", then for "level_N".
    void OnGameWon();
    /// Status fail with the score for "game", then for "level_N".
    void OnGameOver();

protected:
    /// Throws std::runtime_error when app or its coreGame is not set.
    void Start() override;

private:
    CoreController& Core();
    /// The round's score, its low 32 bits as a signed int. Throws std::runtime_error when the round
    /// has no score controller.
    int TrackedScore();
};
