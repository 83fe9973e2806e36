#include "game/characters/HealingBehaviour.h"

#include "platform/scene/Time.h"

void HealingBehaviour::Awake() {
    // Owned by this component: the hit points drop it once this is gone.
    if (Damageable* d = damageable.Get()) d->onHit.Add(this, &HealingBehaviour::OnHit);
}

void HealingBehaviour::OnHit(Engine::SceneObject* /*bullet*/, Character* /*other*/, int damages) {
    if (damages > 0) lastDamageTime = Engine::Time::GameTime();
}

void HealingBehaviour::Update() {
    Damageable* d = damageable.Get();
    if (!d) return;
    const CharacterDef& rules = RequireCoreDef().charactersCommon;
    const float now = Engine::Time::GameTime();

    const BodyCharacterController* body = bodyCharacterController.Get();
    const bool moving = body && body->IsMoving();
    const bool applies =
        d->CurrentHp() > 0 && ((rules.healOnStop && !moving) ||
                               (rules.healOnNoDamage && now - lastDamageTime > rules.healOnNoDamageDelay));
    if (applies) {
        TryHeal(rules, moving);
    } else {
        healing = false;
        // The first heal of the next healing period comes one full interval after it starts.
        lastHealTime = now;
    }
    UpdateFx();
}

void HealingBehaviour::TryHeal(const CharacterDef& rules, bool moving) {
    Damageable& d = *damageable;
    if (d.CurrentHp() >= d.initHp) {
        // lastHealTime stays: a character at full health that gets hit heals on its next tick
        // once the interval has passed since its last heal.
        healing = false;
        return;
    }
    // The step of the rule that made healing apply: standing still with healOnStop cleared is
    // the no-damage rule's doing, so it heals at that rule's pace, not at an unset one.
    const bool byStopRule = rules.healOnStop && !moving;
    const float interval = byStopRule ? rules.healOnStopDt : rules.healOnNoDamageDt;
    const int amount = byStopRule ? rules.healOnStopValue : rules.healOnNoDamageValue;
    healing = true;
    const float now = Engine::Time::GameTime();
    if (now - lastHealTime >= interval) {
        d.Heal(amount);
        lastHealTime = now;
    }
}

void HealingBehaviour::UpdateFx() {
    Vantu::Toolkit::FX* fx = healingFx.Get();
    if (!fx) return;
    // The first particle system of the effect stands for the whole effect.
    const Engine::ParticleSystem* first =
        fx->particlesArray.empty() ? nullptr : fx->particlesArray.front().Get();
    const bool playing = first && first->IsPlaying();
    if (playing && !healing)
        fx->StopParticles();
    else if (!playing && healing)
        fx->PlayParticles();
}
