/*
 * Decides when a weapon fires and passes the volley to its launcher. UpdateShoot checks
 * permission, fire rate, interval and range, then calls Shoot, which restarts the interval and
 * counts the volley.
 */
#include "game/characters/Weapon.h"

#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "platform/scene/Time.h"

void Weapon::SetCharacter(Character* chararcter) {
    if (ProjectileLauncher* launcher = projectileLauncher.Get()) launcher->SetCharacter(chararcter);
}

bool Weapon::CanReachTarget() const {
    const Engine::Transform* aim = target.Get();
    const ProjectileLauncher* launcher = projectileLauncher.Get();
    const Projectile* projectile = launcher ? launcher->projectileTemplate.Get() : nullptr;
    if (!aim || !projectile) return false;
    // The comparison is strict, so a target exactly at maxDistance is out of reach.
    return Engine::Vector3::Distance(GetTransform().Position(), aim->Position()) < projectile->maxDistance;
}

void Weapon::Shoot() {
    lastShotTime_ = Engine::Time::GameTime();
    if (ProjectileLauncher* launcher = projectileLauncher.Get()) {
        const Engine::Transform& muzzle = launcher->GetTransform();
        launcher->LaunchProjectile(muzzle.Position() + muzzle.Forward() * 10.0f, damagesRatio_);
    }
    ++ShotsFiredLastFrame;
}

void Weapon::UpdateShoot() {
    if (!shooting_ || !(fireRate > 0.0f)) return;
    // An autoShootDelay of 0.6 at a fireRate of 2 allows a volley every 0.3 seconds; the check
    // above rules out dividing by zero.
    if (Engine::Time::GameTime() - lastShotTime_ >= autoShootDelay / fireRate && CanReachTarget()) Shoot();
}

int Weapon::ResetShotsFiredLastFrame() {
    const int shots = ShotsFiredLastFrame;
    ShotsFiredLastFrame = 0;
    return shots;
}
