#pragma once
// Weapon: fires by itself. While its character lets it shoot and a target is within its
// projectile's range, it fires one volley through its launcher every autoShootDelay / fireRate
// seconds of game time, at most one per frame tick. Aiming is the character's: the volley goes
// along the launcher's forward axis.

#include <limits>

#include "platform/data/Limits.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Character;
class ProjectileLauncher;

class Weapon : public Engine::Component {
public:
    /// Seconds between volleys at a fireRate of 1.
    float autoShootDelay = 0.0f;
    /// The character sweeps its aim while this weapon shoots.
    bool aimSpread = false;
    /// Amplitude of that sweep, in degrees.
    float aimSpreadAngle = 0.0f;
    /// Angular frequency of that sweep, in radians per second.
    float aimSpreadSpeed = 0.0f;
    /// The launcher, on a child object of the weapon.
    Engine::Ref<ProjectileLauncher> projectileLauncher;

    template <class V>
    static void Fields(V& v) {
        v("autoShootDelay", &Weapon::autoShootDelay, Engine::Limits{0, 60});
        v("aimSpread", &Weapon::aimSpread);
        v("aimSpreadAngle", &Weapon::aimSpreadAngle, Engine::Limits{0, 180});
        v("aimSpreadSpeed", &Weapon::aimSpreadSpeed, Engine::Limits{0, 100});
        v("projectileLauncher", &Weapon::projectileLauncher);
    }

    /// Divides autoShootDelay; 0 or less stops firing.
    float fireRate = 1.0f;
    /// The target character's placement, written by the character each physics tick.
    Engine::Ref<Engine::Transform> target;
    /// Volleys fired since the counter was last reset.
    int ShotsFiredLastFrame = 0;

    [[nodiscard]] bool Shooting() const { return shooting_; }
    /// Allows or stops firing.
    void SetShooting(bool shooting) { shooting_ = shooting; }
    /// Game time of the last volley; starts at the lowest float so the first is never delayed.
    float LastShotTime() const { return lastShotTime_; }
    void SetLastShotTime(float time) { lastShotTime_ = time; }
    /// Multiplier on the projectile template's damages.
    float DamagesRatio() const { return damagesRatio_; }
    void SetDamagesRatio(float ratio) { damagesRatio_ = ratio; }

    void SetTarget(Engine::Transform* newTarget) { target = newTarget; }
    /// Hands the character to the launcher, which credits and colours the projectiles with it.
    void SetCharacter(Character* chararcter);
    void SetFireRate(float ratio) { fireRate = ratio; }
    /// A target is set and nearer to this weapon than its projectile's maxDistance.
    [[nodiscard]] bool CanReachTarget() const;
    /// Fires one volley now, 10 units ahead of the launcher's muzzle.
    void Shoot();
    /// The per-frame firing rule (called by the WeaponHandler): a volley when shooting is
    /// allowed, fireRate is positive, the interval has passed and the target is in range.
    void UpdateShoot();
    /// Returns ShotsFiredLastFrame and sets it to 0.
    int ResetShotsFiredLastFrame();

private:
    bool shooting_ = false;
    float lastShotTime_ = std::numeric_limits<float>::lowest();
    float damagesRatio_ = 1.0f;
};
