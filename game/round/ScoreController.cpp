#include "game/round/ScoreController.h"

void ScoreController::IncScore(int64_t inc, Engine::Transform* obj, ScoreType type) {
    score_ += inc;
    // The low 32 bits, read as a signed int.
    onScore.Invoke(static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(inc))), obj, type);
}
