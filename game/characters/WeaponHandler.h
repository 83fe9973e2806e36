#pragma once
// WeaponHandler: owns the character's weapon instance (a plain copy of a weapon template under
// weaponCont) and gives it its frame tick.

#include "game/characters/Weapon.h"
#include "game/round/CoreBehaviour.h"

class WeaponHandler : public CoreBehaviour {
public:
    /// The object the weapon instance lives under.
    Engine::Ref<Engine::SceneObject> weaponCont;

    template <class V>
    static void Fields(V& v) {
        v("weaponCont", &WeaponHandler::weaponCont);
    }

    /// The current weapon instance, or nullptr.
    Weapon* weapon() const { return weapon_.Get(); }
    /// Destroys the current weapon, then, with a template, copies it under weaponCont. Throws
    /// std::runtime_error when a template is given and weaponCont is not set.
    void SetWeapon(const Weapon* weaponTemplate);
    /// Destroys the current weapon.
    void ThrowWeapon();

protected:
    void Update() override;

private:
    Engine::Ref<Weapon> weapon_;
};
