#pragma once
// FighterTemplates: a fighter built in code, wired the way the editor data wires one: a pooled
// projectile (a trigger sphere, a visual, a trail), a weapon whose launcher fires it from a
// muzzle ahead of the weapon, and a character (body, collider, controller, health, team, aim,
// weapon holder) carrying the weapon. The combat tests and the combat benchmark both build their
// fighters here, so what is measured is what is tested.

#include <memory>

namespace Engine {
class AnimatorController;
class Material;
class SceneObject;
}  // namespace Engine

class Character;
class Projectile;
class Weapon;

/// The parts of a fighter that only show (or animate) it.
struct FighterLook {
    /// The projectile's visual and the character's "Body" draw with it; nullptr: a visual with no
    /// material, and no body.
    Engine::Material* material = nullptr;
    /// An Animator on the character running this controller; nullptr: none.
    Engine::AnimatorController* animator = nullptr;
    /// The look the character takes while it respawns.
    Engine::Material* respawnMaterial = nullptr;
    /// A "Circle" child of the character (its team ring).
    bool circle = false;
    /// Sparks along the projectile's trail: a particle system of random colours.
    bool sparks = false;
};

/// Detached templates (never in a scene, never ticked); fighters are copies made with Instantiate.
struct FighterTemplates {
    std::unique_ptr<Engine::SceneObject> bulletRoot;
    std::unique_ptr<Engine::SceneObject> weaponRoot;
    std::unique_ptr<Engine::SceneObject> characterRoot;
    Projectile* bullet = nullptr;
    Weapon* weapon = nullptr;
    Character* character = nullptr;

    /// The three templates with what every fighter built in code shares: 10 damage a hit, a
    /// 0.2 s disable after it, a shot every 0.5 s, the muzzle 0.8 ahead, 100 hit points. Speeds,
    /// ranges, the trail's length and the aim's spread are the caller's.
    static FighterTemplates Build(const FighterLook& look = {});
};
