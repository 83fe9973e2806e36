/*
 * Turns round events into score and currency. Awake subscribes to the start and the victory of the
 * round; each start then subscribes to the destruction of the round's characters, which leads to
 * OnKill. Score is skipped when the round has no score controller, while currency is paid
 * regardless of it.
 */
#include "game/round/RoundRewards.h"

#include "game/characters/Character.h"
#include "platform/data/RequiredSetting.h"

CoreController& RoundRewards::Core() { return Engine::RequireSetting(*this, "core", core); }

void RoundRewards::Awake() {
    // Owned by this component: they stay harmless if it goes first.
    CoreController& c = Core();
    c.onGameStarted.AddListener(this, &RoundRewards::OnGameStarted);
    c.onGameWon.AddListener(this, &RoundRewards::OnGameWon);
}

void RoundRewards::OnGameStarted() {
    // The characters of this round exist since the warm-up; a new warm-up makes new ones.
    for (const auto& ref : Core().AllCharacters()) {
        Character* c = ref.Get();
        if (!c || !c->damageable) continue;
        // The event hands over the killer alone, so the listener has to carry the victim itself.
        const Engine::Ref<Character> killed = c;
        c->damageable->onDestroy.Add(
            this, [killed](RoundRewards& self, Character* killer) { self.OnKill(killer, killed.Get()); });
    }
}

void RoundRewards::OnKill(Character* killer, Character* killed) {
    CoreController& c = Core();
    // Kills after the round was decided (a projectile still in flight) pay nothing.
    if (c.GameStateMachine().CurrentState() != &c.GS_STARTED || !killer || !killed) return;
    Character* playerCharacter = c.PlayerCharacter();
    // Without a team on both sides there is nothing to compare, so the kill pays nothing.
    if (!playerCharacter || !killer->team || !playerCharacter->team) return;
    if (killer->team->TeamIdx() != playerCharacter->team->TeamIdx()) return;
    ScoreController* score = c.scoreController.Get();
    if (killer == playerCharacter) {
        if (score)
            score->IncScore(playerKillScore, &killed->GetTransform(),
                            ScoreController::ScoreType::DEFAULT_SCORE);
        // An amount of 0 makes no call, so currency listeners do not hear of an empty gain.
        if (playerKillCurrency > 0)
            c.CurrenciesController().WinCurrency(playerKillCurrency, &killed->GetTransform());
    } else if (score) {
        score->IncScore(teamKillScore, &killed->GetTransform(), ScoreController::ScoreType::DEFAULT_SCORE);
    }
}

void RoundRewards::OnGameWon() {
    CoreController& c = Core();
    Character* playerCharacter = c.PlayerCharacter();
    // The bonus is placed at the player's character; without one it is still paid, with a null
    // placement.
    Engine::Transform* at = playerCharacter ? &playerCharacter->GetTransform() : nullptr;
    if (ScoreController* score = c.scoreController.Get())
        score->IncScore(victoryScore, at, ScoreController::ScoreType::DEFAULT_SCORE);
    if (victoryCurrency > 0) c.CurrenciesController().WinCurrency(victoryCurrency, at);
}
