#pragma once
// ScoreController: the round's score. Every increment raises onScore with the amount cut to its
// low 32 bits; listeners read Score() for the 64-bit total.

#include <cstdint>

#include "game/round/CoreBehaviour.h"
#include "platform/core/Event.h"
#include "platform/scene/Transform.h"

class ScoreController : public CoreBehaviour {
public:
    enum class ScoreType { DEFAULT_SCORE = 0 };
    /// (amount, placement of the gain, type)
    using ScoreEvent = Engine::Event<int, Engine::Transform*, ScoreType>;

    int64_t Score() const { return score_; }
    ScoreEvent onScore;

    void Setup() { score_ = 0; }
    void IncScore(int64_t inc, Engine::Transform* obj, ScoreType type);
    void Reset() { score_ = 0; }

private:
    int64_t score_ = 0;
};
