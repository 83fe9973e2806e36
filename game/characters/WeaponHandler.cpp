/*
 * Swaps, drops and ticks the single weapon held in weapon_; a swap goes through ThrowWeapon first,
 * so the old instance is destroyed before a new one is made.
 */
#include "game/characters/WeaponHandler.h"

#include "platform/data/Instantiate.h"
#include "platform/data/RequiredSetting.h"
#include "platform/scene/Runtime.h"

void WeaponHandler::SetWeapon(const Weapon* weaponTemplate) {
    Engine::SceneObject* container = weaponCont.Get();
    // Checked before dropping the current weapon: a failed call leaves the character armed.
    if (weaponTemplate && !container) Engine::ThrowSettingNotSet(*this, "weaponCont");
    // Runs for a null template too, so SetWeapon(nullptr) just disarms.
    ThrowWeapon();
    if (weaponTemplate) weapon_ = Engine::Instantiate(*weaponTemplate, &container->GetTransform());
}

void WeaponHandler::ThrowWeapon() {
    if (Weapon* current = weapon_.Get()) Engine::Destroy(&current->GetSceneObject());
    weapon_.Reset();
}

void WeaponHandler::Update() {
    if (Weapon* current = weapon_.Get()) current->UpdateShoot();
}
