/*
 * Steers a character from joystick input and prepares its aim at the start. Start follows the
 * references from the character through its weapon and launcher to the projectile template, whose
 * speed the aim takes over. InputDown has to come before InputMove, because it sets the centre the
 * drag is measured from; InputMove and InputUp then write the body's velocity.
 */
#include "game/characters/Player.h"

#include <string>

#include "game/characters/Character.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "platform/data/RequiredSetting.h"

void Player::Missing(const char* what) const { Engine::ThrowSettingError(*this, what); }

Character& Player::RequireCharacter() { return Engine::RequireSetting(*this, "character", character); }

JoystickController& Player::RequireJoystick() {
    return Engine::RequireSetting(*this, "joystickController", joystickController);
}

void Player::Start() {
    Character& c = RequireCharacter();
    AimAuto* aim = c.aimAuto.Get();
    if (!aim) Missing("the character has no aimAuto");
    Weapon* weapon = c.CurrentWeapon();
    if (!weapon) Missing("the character has no weapon");
    ProjectileLauncher* launcher = weapon->projectileLauncher.Get();
    if (!launcher) Missing("the character's weapon has no projectileLauncher");
    const Projectile* projectile = launcher->projectileTemplate.Get();
    if (!projectile) Missing("the character's launcher has no projectileTemplate");
    // Calling front() on an empty vector, as done below, would be undefined behaviour.
    if (launcher->directions.empty()) Missing("the character's launcher has no directions");
    // Checked first, written after: a broken character is left untouched.
    aim->extrapolate = true;
    aim->ownBulletSpeed = projectile->speed;
    aim->ownBulletsStartPos = launcher->directions.front();
    c.isHumanPlayer = true;
}

void Player::InputDown(Engine::Vector3 screenPosition) { RequireJoystick().ResetMove(screenPosition); }

void Player::InputMove(Engine::Vector3 screenPosition) {
    const Engine::Vector2 move = RequireJoystick().GetMove(screenPosition);
    Character& c = RequireCharacter();
    const CoreDef& def = RequireCoreDef();
    BodyCharacterController* body = c.bodyCharacterController.Get();
    if (!body) Missing("the character has no bodyCharacterController");
    // Screen y becomes world z. A move of (0.6, 0.8) with speed 5 and speedBonusRatio 1.2 gives
    // (3.6, 0, 4.8), so a full drag runs at 6 units per second.
    body->SetVelocity(Engine::Vector3(move.x, 0.0f, move.y) * (c.speed * def.player.speedBonusRatio));
}

void Player::InputUp() {
    BodyCharacterController* body = RequireCharacter().bodyCharacterController.Get();
    if (!body) Missing("the character has no bodyCharacterController");
    body->SetVelocity(Engine::Vector3::Zero());
}

void Player::InputCancel() {}

void Player::Revive() { RequireCharacter().Respawn(); }
