#pragma once
// ProjectileLauncher: fires one projectile from the pools per direction point. It sits three
// levels below the character's root (character, weapon container, weapon, launcher), so its
// fourth ancestor is the container that holds the characters: projectiles are put there and do
// not move with their shooter.

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Character;
class Projectile;

class ProjectileLauncher : public Engine::Component {
public:
    /// The projectile template (pooled).
    Engine::Ref<Projectile> projectileTemplate;
    /// Muzzle points, each firing one projectile per volley; their local rotations fan it out.
    std::vector<Engine::Ref<Engine::Transform>> directions;
    /// Editor drawing only: the point the muzzle lines are drawn toward.
    Engine::Ref<Engine::Transform> targetGizmo_t;

    template <class V>
    static void Fields(V& v) {
        v("projectileTemplate", &ProjectileLauncher::projectileTemplate);
        v("directions", &ProjectileLauncher::directions);
        v("targetGizmo_t", &ProjectileLauncher::targetGizmo_t);
    }

    /// The owning character, credited with the projectiles' hits.
    Character* character() const { return character_.Get(); }
    void SetCharacter(Character* newCharacter);
    /// One volley toward target. Throws std::runtime_error when no character was handed over.
    void LaunchProjectile(Engine::Vector3 target, float damagesRatio);
    /// The flat direction from originDir to target, turned by one degree about the vertical
    /// axis and then by originDir's local rotation; not normalised.
    static Engine::Vector3 GetDir(const Engine::Transform& originDir, Engine::Vector3 target);

private:
    Engine::Ref<Character> character_;
};
