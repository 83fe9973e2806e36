#pragma once
// Why the game scene's round could not be set up, for the last line of play and sim: a broken
// set-up fails its step and the runtime only logs it, so the programs ask once the start hooks
// have run rather than end on whatever fails next.

#include <string>

#include "game/app/AppController.h"
#include "game/round/CoreController.h"

namespace Skirmish {

constexpr const char* kGameScene = "scenes/Game.json";

/// The error that kept the round from being warmed up, naming the file at fault; empty when the
/// round is ready.
inline std::string SetupFailure(const AppController* app, const CoreController& core) {
    if (!core.SetupError().empty()) return core.SetupError();  // names the definitions at fault
    const std::string own = app ? app->SetupError() : std::string();
    // The application root's own settings are in the scene file.
    return own.empty() ? own : std::string(kGameScene) + ": " + own;
}

}  // namespace Skirmish
