#pragma once
// Damageable: the hit points of anything that can be shot. It refuses damage while protected
// (after a respawn) and, with RestrictDamageAngle, from sources inside its frontal shield cone;
// it plays hit, shield and destruction effects and reports every landed hit, heal and death
// through its three callback lists, synchronously and in the order listeners were added.

#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/data/Limits.h"
#include "platform/scene/Component.h"
#include "toolkit/fx/FX.h"

class Character;

class Damageable : public Engine::Component {
public:
    /// Initial (and maximum) hit points.
    int initHp = 0;
    /// Played on a hit that damages without killing; also the shield effect without hitShieldFx.
    Engine::Ref<Vantu::Toolkit::FX> hitFx;
    /// Played when the shield cone blocks a hit.
    Engine::Ref<Vantu::Toolkit::FX> hitShieldFx;
    /// When set, the scene object is destroyed when the hit points reach 0.
    bool destroy = false;
    /// Played before that destruction.
    Engine::Ref<Vantu::Toolkit::FX> destroyFx;
    /// Enables the frontal shield.
    bool RestrictDamageAngle = false;
    /// Half-angle of the shield cone around the forward axis, in degrees.
    float angleNoDamage = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v("initHp", &Damageable::initHp, Engine::Limits{1, 100000});
        v("hitFx", &Damageable::hitFx);
        v("hitShieldFx", &Damageable::hitShieldFx);
        v("destroy", &Damageable::destroy);
        v("destroyFx", &Damageable::destroyFx);
        v("RestrictDamageAngle", &Damageable::RestrictDamageAngle);
        v("angleNoDamage", &Damageable::angleNoDamage, Engine::Limits{0, 180});
    }

    /// No damage is taken while the game time is below this; -1 until protected.
    float protectUntilTime = -1.0f;

    /// After every hit that neither protection nor the shield refused: (hitting object, attacker
    /// or nullptr, requested damage).
    Engine::CallbackList<Engine::SceneObject*, Character*, int> onHit;
    /// After every Heal, with the hit points actually added.
    Engine::CallbackList<int> onHeal;
    /// When the hit points reach 0, with the killer (nullptr when unknown).
    Engine::CallbackList<Character*> onDestroy;

    /// Current hit points, 0 to initHp in normal play.
    int CurrentHp() const { return currentHp_; }
    /// Writes the current hit points (a respawn, a hit-point bonus); raises nothing.
    void SetCurrentHp(int hp) { currentHp_ = hp; }
    int InitHp() const { return initHp; }
    /// CurrentHp / initHp; 0 when initHp is not positive.
    float HpRatio() const;
    [[nodiscard]] bool Alive() const { return currentHp_ > 0; }
    [[nodiscard]] bool AtMax() const { return currentHp_ >= initHp; }

    /// Sets both the initial and the current hit points.
    void SetInitHp(int hp);
    /// A hit coming from the object from, its direction taken from from's position to this one.
    int TakeDamages(int damages, Engine::SceneObject* from, Character* character, bool ignoreShield);
    /// A hit travelling along direction. Returns the hit points actually removed: 0 when dead,
    /// protected or blocked by the shield (then nothing is raised).
    int TakeDamages(int damages, Engine::SceneObject* from, Character* fromCharacter,
                    Engine::Vector3 direction, bool ignoreShield);
    /// Adds up to value hit points without passing initHp, raises onHeal with the amount (even
    /// 0) and returns it. It does not look at whether the object is alive.
    int Heal(int value);
    /// Back to full hit points.
    void Respawn() { currentHp_ = initHp; }
    /// Refuses damage for protectionDuration seconds of game time from now.
    void Protect(float protectionDuration);
    /// The death: raises onDestroy with killer, then, with destroy set, plays destroyFx and
    /// destroys the scene object.
    void ForceDestroy(Character* killer);

protected:
    void Awake() override { currentHp_ = initHp; }

private:
    int currentHp_ = 0;
    // Deaths raised so far: tells a hit whether a listener's re-entrant hit already raised its
    // death.
    unsigned deaths_ = 0;
};
