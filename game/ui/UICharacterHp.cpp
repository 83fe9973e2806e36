/*
 * Carries a character's health ratio into a gauge: Start sets it outright, then Update only moves
 * its target, and does nothing once the health component is gone.
 */
#include "game/ui/UICharacterHp.h"

#include "platform/data/RequiredSetting.h"

void UICharacterHp::Start() {
    const float ratio = Engine::RequireSetting(*this, "damageable", damageable).HpRatio();
    Engine::RequireSetting(*this, "gauge", gauge).QuickResetToLevel(0, ratio);
}

void UICharacterHp::Update() {
    Damageable* hp = damageable.Get();
    if (!hp) return;
    if (auto* bar = gauge.Get()) bar->SetTargetValue(hp->HpRatio(), 0);
    if (Engine::SceneObject* shown = cont.Get()) {
        const bool alive = hp->CurrentHp() > 0;
        // Switched only when the state differs, not on each tick.
        if (shown->ActiveSelf() != alive) shown->SetActive(alive);
    }
}
