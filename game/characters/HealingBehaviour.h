#pragma once
// HealingBehaviour: heals its character over time by the healing rules of the definitions:
// while it stands still (healOnStop) and once it has taken no damage for a while
// (healOnNoDamage), one step of hit points per interval, with healing particles while it heals.

#include "game/characters/BodyCharacterController.h"
#include "game/characters/Damageable.h"
#include "game/round/CoreBehaviour.h"
#include "toolkit/fx/FX.h"

class HealingBehaviour : public CoreBehaviour {
public:
    Engine::Ref<Damageable> damageable;
    Engine::Ref<BodyCharacterController> bodyCharacterController;
    /// The healing effect placed on the character; its particles play while healing.
    Engine::Ref<Vantu::Toolkit::FX> healingFx;

    template <class V>
    static void Fields(V& v) {
        v("damageable", &HealingBehaviour::damageable);
        v("bodyCharacterController", &HealingBehaviour::bodyCharacterController);
        v("healingFx", &HealingBehaviour::healingFx);
    }

    /// A heal cycle is under way.
    bool healing = false;
    /// Game time of the last damaging hit.
    float lastDamageTime = 0.0f;
    /// Game time of the last heal, or of the last frame in which healing did not apply.
    float lastHealTime = 0.0f;

    /// Listener of the Damageable's onHit: a damaging hit restarts the no-damage delay.
    void OnHit(Engine::SceneObject* bullet, Character* other, int damages);

protected:
    void Awake() override;
    void Update() override;

private:
    void TryHeal(const CharacterDef& rules, bool moving);
    void UpdateFx();
};
