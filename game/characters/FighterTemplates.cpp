/*
 * Assembles three object trees in dependency order: a projectile, a weapon whose launcher points
 * at that projectile, and a character that points at that weapon. Each helper adds components and
 * children to a root it is handed, wires their references and returns the main component. Build
 * keeps the roots in the result's unique_ptrs, so the plain pointers beside them hold only while
 * those roots live.
 */
#include "game/characters/FighterTemplates.h"

#include "game/characters/AimAuto.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/characters/TeamHandler.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "toolkit/pooling/PooledObject.h"

using Engine::Ref;
using Engine::SceneObject;

namespace {

Projectile* BuildBullet(SceneObject& root, const FighterLook& look) {
    root.AddComponent<Vantu::Toolkit::Pooling::PooledObject>();
    auto* shape = root.AddComponent<Engine::SphereCollider>();
    shape->radius = 0.1f;
    shape->isTrigger = true;
    auto* bullet = root.AddComponent<Projectile>();
    bullet->damages = 10;
    bullet->disableDuration = 0.2f;
    bullet->collider = shape;
    SceneObject* visual = SceneObject::Create("Visual", &root.GetTransform());
    auto* body = visual->AddComponent<Engine::ShapeRenderer>();
    // Without a material the visual child still exists, so the projectile's visual and renderer
    // references are set either way.
    if (look.material) body->sharedMaterials = {Ref<Engine::Material>(look.material)};
    bullet->visual = visual;
    bullet->renderer = body;
    SceneObject* trail = SceneObject::Create("Trail", &root.GetTransform());
    bullet->trail = trail->AddComponent<Engine::TrailRenderer>();
    if (look.sparks) {
        SceneObject* sparks = SceneObject::Create("Sparks", &root.GetTransform());
        auto* ps = sparks->AddComponent<Engine::ParticleSystem>();
        ps->main.startColor.mode = Engine::MinMaxGradientMode::RandomColor;
        bullet->trailPS = ps;
    }
    return bullet;
}

Weapon* BuildWeapon(SceneObject& root, Projectile& bullet) {
    auto* weapon = root.AddComponent<Weapon>();
    weapon->autoShootDelay = 0.5f;
    SceneObject* launcherObject = SceneObject::Create("Launcher", &root.GetTransform());
    auto* launcher = launcherObject->AddComponent<ProjectileLauncher>();
    launcher->projectileTemplate = &bullet;
    SceneObject* muzzle = SceneObject::Create("Muzzle", &launcherObject->GetTransform());
    // Measured from the weapon root, since the launcher gets no offset of its own. With the weapon
    // at the character's origin and unit scale, the 0.1 projectile sphere starts at 0.8 - 0.1 =
    // 0.7, outside the 0.5 body sphere.
    muzzle->GetTransform().SetLocalPosition({0, 0, 0.8f});
    launcher->directions = {Ref<Engine::Transform>(&muzzle->GetTransform())};
    weapon->projectileLauncher = launcher;
    return weapon;
}

Character* BuildCharacter(SceneObject& root, Weapon& weapon, const FighterLook& look) {
    auto* body = root.AddComponent<Engine::Rigidbody>();
    root.AddComponent<Engine::SphereCollider>()->radius = 0.5f;
    auto* controller = root.AddComponent<BodyCharacterController>();
    controller->body = body;
    // Character dereferences its damageable, team and aimAuto without a null check, so these are
    // added whatever the look says. Its animator, renderer and circle are checked before use and
    // may stay null.
    auto* hp = root.AddComponent<Damageable>();
    auto* team = root.AddComponent<TeamHandler>();
    auto* aim = root.AddComponent<AimAuto>();
    auto* handler = root.AddComponent<WeaponHandler>();
    Engine::Animator* animator = nullptr;
    if (look.animator) {
        animator = root.AddComponent<Engine::Animator>();
        animator->controller = look.animator;
    }
    handler->weaponCont = SceneObject::Create("WeaponCont", &root.GetTransform());
    Engine::ShapeRenderer* renderer = nullptr;
    // With no Body there is no renderer, so Character skips the team colour and the respawn blink.
    if (look.material) {
        SceneObject* bodyLook = SceneObject::Create("Body", &root.GetTransform());
        renderer = bodyLook->AddComponent<Engine::ShapeRenderer>();
        renderer->sharedMaterials = {Ref<Engine::Material>(look.material)};
    }
    // Character::Awake hides the marker, and Go shows it again only for the human player.
    SceneObject* circle = look.circle ? SceneObject::Create("Circle", &root.GetTransform()) : nullptr;

    auto* character = root.AddComponent<Character>();
    // Only a reference to the template: Character::Awake hands it to the WeaponHandler.
    character->defaultWeapon = &weapon;
    // Set here and not on the Damageable, because Character::Awake overwrites that one's initHp
    // and current hit points through SetInitHp. At 10 damage a hit, an unhealed fighter falls on
    // the tenth.
    character->initHp = 100;
    character->bodyCharacterController = controller;
    character->weaponHandler = handler;
    character->damageable = hp;
    character->aimAuto = aim;
    character->team = team;
    character->anim = animator;
    character->renderer = renderer;
    character->circle = circle;
    character->respawnMaterial = look.respawnMaterial;
    return character;
}

}  // namespace

FighterTemplates FighterTemplates::Build(const FighterLook& look) {
    FighterTemplates t;
    t.bulletRoot = SceneObject::CreateDetached("Bullet");
    t.bullet = BuildBullet(*t.bulletRoot, look);
    t.weaponRoot = SceneObject::CreateDetached("Gun");
    t.weapon = BuildWeapon(*t.weaponRoot, *t.bullet);
    t.characterRoot = SceneObject::CreateDetached("Character");
    t.character = BuildCharacter(*t.characterRoot, *t.weapon, look);
    return t;
}
