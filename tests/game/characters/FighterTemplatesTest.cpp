// The fighter built in code: three detached templates wired as the editor data wires a fighter,
// with or without the parts that only show it, whose copies hold their own parts and shoot the
// template's projectile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/characters/AimAuto.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/FighterTemplates.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/characters/TeamHandler.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestWorld.h"

namespace {

using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// The registered type names of an object's components after its transform, in order.
std::vector<std::string> ComponentTypes(const SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& c : object.Components()) {
        // The transform is a component in the same list, so it is left out by comparing addresses;
        // the expected lists can then begin with the first component that was added.
        if (c.get() == &object.GetTransform()) continue;
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Of(*c);
        // A component whose type is not registered becomes "?", so the list comparison fails and
        // shows where it sits, with no null type dereferenced.
        names.push_back(type ? type->name : "?");
    }
    return names;
}

// Direct children only, in index order. Children of children don't appear, so a part nested deeper
// would not show up in the expected lists.
std::vector<std::string> ChildNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.ChildCount(); ++i) names.push_back(object.ChildObject(i).GetName());
    return names;
}

// One look and the names it must produce. The projectile's own components have no field here
// because they are the same in both looks and are checked against a fixed list in the test.
struct LookCase {
    const char* name;
    bool dressed;  // every part of the look given
    std::vector<std::string> bulletChildren, characterComponents, characterChildren;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class FighterTemplatesLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(FighterTemplatesLook, WiresTheProjectileTheWeaponAndTheCharacter) {
    const LookCase& c = GetParam();
    EnsureGameTypes();
    Engine::Testing::TestWorld world;
    // The materials and the animator are declared before the templates, which hold references to
    // them: locals are destroyed in reverse order, so the templates go first.
    Engine::Material look("Look"), respawn("Respawn");
    Engine::AnimatorController animator("Animator");
    FighterLook fighterLook;
    // The bare case passes the look with its defaults, and the checks below then expect the
    // animator, renderer, circle and respawn material to be null.
    if (c.dressed) {
        fighterLook.material = &look;
        fighterLook.animator = &animator;
        fighterLook.respawnMaterial = &respawn;
        fighterLook.circle = true;
        fighterLook.sparks = true;
    }
    const FighterTemplates t = FighterTemplates::Build(fighterLook);

    // The projectile: pooled, a small trigger, 10 damage a hit.
    EXPECT_THAT(ComponentTypes(*t.bulletRoot), ElementsAre("PooledObject", "SphereCollider", "Projectile"));
    // The order counts as well as the names: the checks below take child 0 as the visual and child
    // 1 as the trail. Sparks comes third, so both indexes hold in either look.
    EXPECT_THAT(ChildNames(*t.bulletRoot), ElementsAreArray(c.bulletChildren));
    auto* shape = t.bulletRoot->GetComponent<Engine::SphereCollider>();
    EXPECT_TRUE(shape->isTrigger);
    EXPECT_FLOAT_EQ(shape->radius, 0.1f);
    EXPECT_EQ(t.bullet->collider.Get(), shape);
    EXPECT_EQ(t.bullet->damages, 10);
    EXPECT_EQ(t.bullet->visual.Get(), &t.bulletRoot->ChildObject(0));
    EXPECT_EQ(t.bullet->renderer.Get(), t.bulletRoot->ChildObject(0).GetComponent<Engine::ShapeRenderer>());
    EXPECT_EQ(t.bullet->trail.Get(), t.bulletRoot->ChildObject(1).GetComponent<Engine::TrailRenderer>());
    // Comparing two booleans checks both directions: sparks must be there when dressed and absent
    // when bare. The same form is used for the character's optional parts.
    EXPECT_EQ(t.bullet->trailPS.Get() != nullptr, c.dressed);

    // The weapon fires that projectile from a muzzle ahead of it.
    auto* launcher = t.weapon->projectileLauncher.Get();
    // An assertion that ends the test here, since the next lines dereference the launcher; the
    // size check below guards index 0 in the same way.
    ASSERT_TRUE(launcher);
    EXPECT_EQ(launcher->projectileTemplate.Get(), t.bullet);
    ASSERT_EQ(launcher->directions.size(), 1u);
    // A local position, so the muzzle lies 0.8 units along the forward axis of its parent,
    // wherever the weapon is held.
    EXPECT_EQ(launcher->directions[0]->LocalPosition(), Engine::Vector3(0, 0, 0.8f));

    // The character carries the weapon; its parts are its own.
    EXPECT_THAT(ComponentTypes(*t.characterRoot), ElementsAreArray(c.characterComponents));
    EXPECT_THAT(ChildNames(*t.characterRoot), ElementsAreArray(c.characterChildren));
    Character& ch = *t.character;
    // The weapon is a reference to the separate template and not a child, which is why the
    // expected child names hold only its container.
    EXPECT_EQ(ch.defaultWeapon.Get(), t.weapon);
    EXPECT_EQ(ch.initHp, 100);
    EXPECT_EQ(ch.bodyCharacterController->body.Get(), t.characterRoot->GetComponent<Engine::Rigidbody>());
    EXPECT_EQ(ch.damageable.Get(), t.characterRoot->GetComponent<Damageable>());
    EXPECT_EQ(ch.aimAuto.Get(), t.characterRoot->GetComponent<AimAuto>());
    EXPECT_EQ(ch.team.Get(), t.characterRoot->GetComponent<TeamHandler>());
    // The container must stay the first child. The dressed look adds Body and Circle after it, so
    // index 0 works for both looks and again for the copy below.
    EXPECT_EQ(ch.weaponHandler->weaponCont.Get(), &t.characterRoot->ChildObject(0));
    EXPECT_EQ(ch.anim.Get() != nullptr, c.dressed);
    EXPECT_EQ(ch.renderer.Get() != nullptr, c.dressed);
    EXPECT_EQ(ch.circle.Get() != nullptr, c.dressed);
    EXPECT_EQ(ch.respawnMaterial.Get(), c.dressed ? &respawn : nullptr);
    if (c.dressed) {
        EXPECT_EQ(ch.anim->controller.Get(), &animator);
        // The look's material must end up on the projectile's visual too, as its single shared
        // material.
        const auto& materials =
            t.bulletRoot->ChildObject(0).GetComponent<Engine::ShapeRenderer>()->sharedMaterials;
        ASSERT_EQ(materials.size(), 1u);
        EXPECT_EQ(materials[0].Get(), &look);
    }

    // A copy in the scene holds its own parts and keeps the template's weapon.
    Character* copy = Engine::Instantiate(ch, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, &ch);
    // If the copy still pointed at the template's component, damage to one fighter would land on
    // the template shared by them all.
    EXPECT_EQ(copy->damageable.Get(), copy->GetSceneObject().GetComponent<Damageable>());
    EXPECT_EQ(copy->weaponHandler->weaponCont.Get(), &copy->GetSceneObject().ChildObject(0));
    EXPECT_EQ(copy->defaultWeapon.Get(), t.weapon);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, FighterTemplatesLook,
    ::testing::Values(LookCase{"Bare",
                               false,
                               {"Visual", "Trail"},
                               {"Rigidbody", "SphereCollider", "BodyCharacterController", "Damageable",
                                "TeamHandler", "AimAuto", "WeaponHandler", "Character"},
                               {"WeaponCont"}},
                      LookCase{"Dressed",
                               true,
                               {"Visual", "Trail", "Sparks"},
                               {"Rigidbody", "SphereCollider", "BodyCharacterController", "Damageable",
                                "TeamHandler", "AimAuto", "WeaponHandler", "Animator", "Character"},
                               {"WeaponCont", "Body", "Circle"}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
