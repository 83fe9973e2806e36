#pragma once
// RoundRewards: what the round pays. Kills by the player's team raise the round's score (the
// player's own kills more), the player's kills win currency where the victim fell, and a victory
// adds a score and currency bonus. It only listens to the round and calls the score and currency
// controllers; the amounts are data.
//
// It must come before the application root in the scene: listeners of the round's victory run in
// the order they subscribed, and the bonus has to be in the score before the best score is saved.

#include "game/round/CoreController.h"
#include "platform/data/Limits.h"
#include "platform/scene/Behaviour.h"

class RoundRewards : public Engine::Behaviour {
public:
    Engine::Ref<CoreController> core;
    /// Score of a kill by a computer-controlled team-mate of the player.
    int teamKillScore = 0;
    /// Score of a kill by the player's own character.
    int playerKillScore = 0;
    /// Currency won at the victim's position for each kill by the player's own character.
    int playerKillCurrency = 0;
    /// Score and currency added when the round is won.
    int victoryScore = 0;
    int victoryCurrency = 0;

    template <class V>
    static void Fields(V& v) {
        v("core", &RoundRewards::core);
        // A round's coins, times the currency multiplier, stay within an int.
        v("teamKillScore", &RoundRewards::teamKillScore, Engine::Limits{0, 100000});
        v("playerKillScore", &RoundRewards::playerKillScore, Engine::Limits{0, 100000});
        v("playerKillCurrency", &RoundRewards::playerKillCurrency, Engine::Limits{0, 10000});
        v("victoryScore", &RoundRewards::victoryScore, Engine::Limits{0, 100000});
        v("victoryCurrency", &RoundRewards::victoryCurrency, Engine::Limits{0, 10000});
    }

protected:
    /// Throws std::runtime_error when core is not set.
    void Awake() override;

private:
    CoreController& Core();
    void OnGameStarted();
    void OnKill(Character* killer, Character* killed);
    void OnGameWon();
};
