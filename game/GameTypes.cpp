/*
 * Ties the game's component and asset classes to the name strings they are registered under.
 * EnsureGameTypes is the guarded way in: it has the bridge types set up, then runs
 * RegisterGameTypes on the process-wide registry. RegisterGameTypes can also fill a registry of
 * the caller's choosing, which it finally passes on to RegisterAppTypes.
 */
#include "game/GameTypes.h"

#include "bridge/BridgeTypes.h"
#include "game/app/AppTypes.h"
#include "game/characters/AI.h"
#include "game/characters/AimAuto.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/Damageable.h"
#include "game/characters/HealingBehaviour.h"
#include "game/characters/InputController.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "game/characters/ProjectileTarget.h"
#include "game/characters/SampleTarget.h"
#include "game/characters/TeamHandler.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "game/round/CoreBehaviour.h"
#include "game/round/CoreController.h"
#include "game/round/CoreDef.h"
#include "game/round/CoreDefProvider.h"
#include "game/round/ProgressionDef.h"
#include "game/round/RoundRewards.h"
#include "game/round/ScoreController.h"
#include "game/round/Section.h"
#include "game/round/SpawnPosition.h"
#include "platform/data/TypeRegistry.h"
#include "toolkit/ToolkitTypes.h"

// Has no guard of its own: a second call with the same registry repeats every registration. The
// name is a separate string, so renaming a class leaves its registered name unchanged until the
// string is edited too.
void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // Definitions and the round
    registry.Register<CoreDef>("CoreDef");
    registry.Register<ProgressionDef>("ProgressionDef");
    registry.Register<MetaDef>("MetaDef");
    registry.Register<CoreDefProvider>("CoreDefProvider");
    registry.Register<ScoreController>("ScoreController");
    registry.Register<Section>("Section");
    registry.Register<SpawnPosition>("SpawnPosition");
    registry.Register<CoreController>("CoreController");
    registry.Register<RoundRewards>("RoundRewards");
    // Characters and combat
    registry.Register<Character>("Character");
    registry.Register<BodyCharacterController>("BodyCharacterController");
    registry.Register<TeamHandler>("TeamHandler");
    registry.Register<Damageable>("Damageable");
    registry.Register<HealingBehaviour>("HealingBehaviour");
    registry.Register<AimAuto>("AimAuto");
    registry.Register<WeaponHandler>("WeaponHandler");
    registry.Register<Weapon>("Weapon");
    registry.Register<ProjectileLauncher>("ProjectileLauncher");
    registry.Register<Projectile>("Projectile");
    registry.Register<ProjectileTarget>("ProjectileTarget");
    registry.Register<SampleTarget>("SampleTarget");
    // Control: touch input, the player, the computer and the camera
    registry.Register<InputController>("InputController");
    registry.Register<Player>("Player");
    registry.Register<JoystickController>("JoystickController");
    registry.Register<AI>("AI");
    registry.Register<CamController>("CamController");
    // The application shell
    RegisterAppTypes(registry);
}

void EnsureGameTypes() {
    // Stands outside the guard below, so it runs on every call, and before the game's types on the
    // first.
    Vantu::SorboBridge::EnsureBridgeTypes();
    // RegisterGameTypes returns void, so the comma expression supplies the value to store. If it
    // throws, the static stays uninitialised and the next call runs the whole list again.
    static const bool registered = (RegisterGameTypes(Engine::TypeRegistry::Instance()), true);
    (void)registered;
}
