#pragma once
// Character: one fighter in the arena and the coordinator of its components. Each physics tick
// it turns to its nearest living opponent and decides whether its weapon may fire; each frame
// tick it feeds the body animator; it runs the die, respawn (with a protection blink) and win
// sequences. The round controller sets its team, starts it with Go and ends it with OnWin.

#include "game/characters/AimAuto.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Damageable.h"
#include "game/characters/TeamHandler.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponHandler.h"
#include "game/round/CoreBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/data/Limits.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Routine.h"

class Character : public CoreBehaviour {
public:
    /// Weapon template instantiated at creation.
    Engine::Ref<Weapon> defaultWeapon;
    /// Starting hit points, copied into the Damageable at creation.
    int initHp = 0;
    /// Movement speed in world units per second (the player's is multiplied by speedBonusRatio).
    float speed = 0.0f;
    Engine::Ref<BodyCharacterController> bodyCharacterController;
    Engine::Ref<WeaponHandler> weaponHandler;
    Engine::Ref<Damageable> damageable;
    Engine::Ref<AimAuto> aimAuto;
    Engine::Ref<TeamHandler> team;
    /// Body animator.
    Engine::Ref<Engine::Animator> anim;
    /// Body renderer that shows the team colours.
    Engine::Ref<Engine::Renderer> renderer;
    /// Marker shown under the human player's character only.
    Engine::Ref<Engine::SceneObject> circle;
    /// Alternated with teamMaterial while respawn protection lasts.
    Engine::Ref<Engine::Material> respawnMaterial;

    template <class V>
    static void Fields(V& v) {
        v("defaultWeapon", &Character::defaultWeapon);
        // Hit points plus the player's bonuses stay within an int.
        v("initHp", &Character::initHp, Engine::Limits{1, 100000});
        v("speed", &Character::speed, Engine::Limits{0, 50});
        v("bodyCharacterController", &Character::bodyCharacterController);
        v("weaponHandler", &Character::weaponHandler);
        v("damageable", &Character::damageable);
        v("aimAuto", &Character::aimAuto);
        v("team", &Character::team);
        v("anim", &Character::anim);
        v("renderer", &Character::renderer);
        v("circle", &Character::circle);
        v("respawnMaterial", &Character::respawnMaterial);
    }

    /// The renderer's first material (its own copy), recorded at creation.
    Engine::Ref<Engine::Material> teamMaterial;
    /// True for the human player's character (set by the Player component).
    bool isHumanPlayer = false;
    /// Position at the previous frame tick; the placement when the character enters play.
    Engine::Vector3 lastPos;

    /// Interval of the respawn blink, in seconds of game time.
    static constexpr float kBlinkInterval = 0.1f;

    /// Joins a team: the team handler's index and look, the team's body material, and the
    /// weapon's owner for crediting and colouring projectiles.
    void SetTeam(int teamIdx);
    /// Starts fighting: aims, decides fire and lets the weapon shoot from now on.
    void Go();
    /// Listener of the Damageable's onHit: a small vibration when the human player is involved.
    void OnHit(Engine::SceneObject* bullet, Character* hitter, int damages);
    /// Listener of the Damageable's onDestroy: stops fighting and starts the dying sequence.
    void OnDie(Character* from);
    /// Back to full hit points where the character fell, protected and blinking for a while.
    void Respawn();
    /// The final won state: no aim, no fire, no movement.
    void OnWin();
    /// The physics-tick rule, run by every physics tick: while alive, started and not won, turns
    /// to the nearest living opponent (with the weapon's sweep), records it as the target and
    /// decides whether the weapon may fire. Public for tools and measurement.
    void AimAndDecideFire();

    /// The nearest living opponent found by the last physics tick, or nullptr.
    Character* CurrentTarget() const { return currentTarget_.Get(); }
    [[nodiscard]] bool Started() const { return started_; }
    [[nodiscard]] bool Won() const { return won_; }

    /// The current weapon, or nullptr.
    Weapon* CurrentWeapon() const;
    /// The body's velocity on the plane; zero without a body.
    Engine::Vector3 BodyVelocity() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    /// The shared character rules; throws std::runtime_error when the provider has no CoreDef.
    const CharacterDef& Rules();
    Engine::Routine Dying();
    Engine::Routine ColorSwitch();
    /// The team's body material once a team is set, else the recorded material: what the body
    /// shows after a respawn blink.
    Engine::Material* TeamLook() const;

    Engine::Ref<Character> currentTarget_;
    bool started_ = false;
    bool won_ = false;
    Engine::RoutineHandle colorSwitch_;
};
