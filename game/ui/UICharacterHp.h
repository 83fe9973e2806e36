#pragma once
// UICharacterHp: a character's health bar. It starts on the health ratio at once, then every
// frame tick heads the gauge for the ratio at level 0 and shows cont exactly while the character
// has hit points left. It belongs above cont (on the bar's canvas, say): cont hidden, it keeps
// ticking, and brings the bar back when the character respawns.

#include "game/characters/Damageable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/ui/UIIncrementableGauge.h"

class UICharacterHp : public Engine::Behaviour {
public:
    /// The character's hit points.
    Engine::Ref<Damageable> damageable;
    Engine::Ref<Vantu::Toolkit::UI::UIIncrementableGauge> gauge;
    /// The object holding the bar, hidden while the character is dead.
    Engine::Ref<Engine::SceneObject> cont;

    template <class V>
    static void Fields(V& v) {
        v("damageable", &UICharacterHp::damageable);
        v("gauge", &UICharacterHp::gauge);
        v("cont", &UICharacterHp::cont);
    }

protected:
    /// Throws std::runtime_error naming the field when damageable or gauge is not set.
    void Start() override;
    void Update() override;
};
