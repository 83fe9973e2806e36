/*
 * Fires a volley by taking one projectile from the pool for each direction point that is set and
 * sending it toward the target. SetCharacter must have supplied the shooter beforehand.
 * LaunchProjectile places, activates and launches each projectile in turn, with GetDir working out
 * the heading.
 */
#include "game/characters/ProjectileLauncher.h"

#include <stdexcept>

#include "game/characters/Character.h"
#include "game/characters/Projectile.h"
#include "platform/data/RequiredSetting.h"
#include "toolkit/pooling/PoolsManager.h"

using Engine::Quaternion;
using Engine::Vector3;
using Vantu::Toolkit::Pooling::PoolsManager;

namespace {
// The container that holds the characters: character, weapon container, weapon, launcher.
Engine::Transform* FourthAncestor(const Engine::Transform& from) {
    // Starts at the parent and climbs three more levels; a shallower hierarchy yields null.
    Engine::Transform* t = from.GetParent();
    for (int i = 1; i < 4 && t; ++i) t = t->GetParent();
    return t;
}
}  // namespace

void ProjectileLauncher::SetCharacter(Character* newCharacter) { character_ = newCharacter; }

void ProjectileLauncher::LaunchProjectile(Vector3 target, float damagesRatio) {
    Character* shooter = character_.Get();
    if (!shooter)
        throw std::runtime_error("ProjectileLauncher " + GetObjectName() + " fires without a character");
    const Projectile& source = Engine::RequireSetting(*this, "projectileTemplate", projectileTemplate);
    Engine::Transform* container = FourthAncestor(GetTransform());
    for (const Engine::Ref<Engine::Transform>& entry : directions) {
        const Engine::Transform* point = entry.Get();
        if (!point) continue;
        Projectile* projectile = PoolsManager::InstantiateTemplate(source, container, Vector3::Zero(),
                                                                   Quaternion(0, 0, 0, 0), false);
        // Must come before Launch, which records the current position as the point the range is
        // measured from.
        projectile->GetTransform().SetPosition(point->Position());
        projectile->GetSceneObject().SetActive(true);
        projectile->Launch(GetDir(*point, target).Normalized(), damagesRatio, shooter);
    }
}

Vector3 ProjectileLauncher::GetDir(const Engine::Transform& originDir, Vector3 target) {
    // The height difference is dropped below: an offset of (3, 2, 4) is turned as (3, 0, 4).
    const Vector3 d = target - originDir.Position();
    // Deliberately one degree, not zero: the weapon data is tuned with this offset.
    const Vector3 turned = Quaternion::Euler(0.0f, 1.0f, 0.0f) * Vector3(d.x, 0.0f, d.z);
    return originDir.LocalRotation() * turned;
}
