#include "game/characters/Character.h"

#include <limits>

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "toolkit/vibration/VibrationManager.h"

using Engine::Quaternion;
using Engine::Vector3;
using Vantu::Toolkit::VibrationManager;

namespace {
const int kSpeedId = Engine::Animator::StringToHash("speed");
const int kSpeedForwardId = Engine::Animator::StringToHash("speedForward");
const int kSpeedLateralId = Engine::Animator::StringToHash("speedLateral");
}  // namespace

Weapon* Character::CurrentWeapon() const {
    const WeaponHandler* handler = weaponHandler.Get();
    return handler ? handler->weapon() : nullptr;
}

Vector3 Character::BodyVelocity() const {
    const BodyCharacterController* controller = bodyCharacterController.Get();
    const Engine::Rigidbody* body = controller ? controller->body.Get() : nullptr;
    return body ? body->Velocity() : Vector3::Zero();
}

void Character::Awake() {
    Damageable& hp = *damageable;
    hp.SetInitHp(initHp);
    // Owned by this component: hit points that outlive it drop them.
    hp.onDestroy.Add(this, &Character::OnDie);
    hp.onHit.Add(this, &Character::OnHit);
    if (WeaponHandler* handler = weaponHandler.Get()) handler->SetWeapon(defaultWeapon.Get());
    GetTransform().SetForward(Vector3::Back());
    if (Engine::SceneObject* marker = circle.Get()) marker->SetActive(false);
    if (Engine::Renderer* body = renderer.Get()) teamMaterial = body->GetMaterial();
}

// The round controller places a character between its creation and its first frame: measured
// from the origin instead, the first frame would show a sprint across the arena.
void Character::Start() { lastPos = GetTransform().Position(); }

void Character::SetTeam(int teamIdx) {
    TeamHandler& handler = *team;
    handler.SetTeam(teamIdx);
    if (Engine::Renderer* body = renderer.Get()) body->SetSharedMaterial(handler.TeamDef()->material.Get());
    if (Weapon* weapon = CurrentWeapon()) weapon->SetCharacter(this);
}

void Character::Go() {
    started_ = true;
    if (Weapon* weapon = CurrentWeapon()) weapon->SetShooting(true);
    if (Engine::SceneObject* marker = circle.Get()) marker->SetActive(isHumanPlayer);
}

void Character::FixedUpdate() { AimAndDecideFire(); }

void Character::AimAndDecideFire() {
    if (damageable->CurrentHp() <= 0 || !started_ || won_) return;
    Engine::Transform& self = GetTransform();
    const AimAuto::AimResult aim = aimAuto->ApplyAim(self.Rotation(), std::numeric_limits<float>::infinity());
    Quaternion rotation = aim.rotation;
    Weapon* weapon = CurrentWeapon();
    // Shooting still holds the previous tick's decision here.
    if (weapon && weapon->aimSpread && weapon->Shooting())
        rotation = AimAuto::Spread(rotation, weapon->aimSpreadSpeed, weapon->aimSpreadAngle);
    self.SetRotation(rotation);
    currentTarget_ = aim.nearest;
    if (!weapon) return;
    weapon->target = aim.nearest ? &aim.nearest->GetTransform() : nullptr;
    const bool standing = BodyVelocity().SqrMagnitude() <= BodyCharacterController::kMovingSqrSpeed;
    weapon->SetShooting(!(Rules().stopFireOnStop && standing));
}

void Character::Update() {
    const Vector3 position = GetTransform().Position();
    const float dt = Engine::Time::DeltaTime();
    // A frozen frame (time scale 0) has no speed to show; dividing by it would feed NaN to the
    // animator.
    if (dt > 0.0f) {
        if (Engine::Animator* animator = anim.Get()) {
            const Vector3 v = (position - lastPos) / dt;
            animator->SetFloat(kSpeedId, v.Magnitude());
            animator->SetFloat(kSpeedForwardId, Vector3::Dot(v, GetTransform().Forward()));
            animator->SetFloat(kSpeedLateralId, Vector3::Dot(v, GetTransform().Right()));
        }
    }
    lastPos = position;
}

void Character::OnHit(Engine::SceneObject* /*bullet*/, Character* hitter, int /*damages*/) {
    if (isHumanPlayer || (hitter && hitter->isHumanPlayer))
        VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
}

void Character::OnDie(Character* /*from*/) {
    if (Weapon* weapon = CurrentWeapon()) {
        weapon->SetShooting(false);
        weapon->GetSceneObject().SetActive(false);
    }
    if (BodyCharacterController* controller = bodyCharacterController.Get()) {
        controller->SetEnabled(false);
        // The fallen slide to rest on the ground friction; until they get up they neither block
        // nor shove the living, while the walls still hold them in the arena.
        if (Engine::Rigidbody* body = controller->body.Get()) body->SetCollidesWithBodies(false);
    }
    if (Engine::SceneObject* marker = circle.Get()) marker->SetActive(false);
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("Die");
    StartRoutine(Dying());
    if (isHumanPlayer) VibrationManager::Vibrate(VibrationManager::VibrationType::BIG);
}

const CharacterDef& Character::Rules() { return RequireCoreDef().charactersCommon; }

Engine::Routine Character::Dying() {
    co_await Engine::WaitForSeconds(Rules().disapearDelay);
    // A revive meanwhile keeps the body visible.
    if (damageable->CurrentHp() <= 0)
        if (Engine::Renderer* body = renderer.Get()) body->SetEnabled(false);
    if (!Rules().respawn) co_return;
    co_await Engine::WaitForSeconds(Rules().respawnDelay);
    Respawn();
}

void Character::Respawn() {
    const CharacterDef& rules = Rules();
    if (BodyCharacterController* controller = bodyCharacterController.Get()) {
        controller->SetEnabled(true);
        // Up where it fell: solid again, so anyone standing there is pushed aside.
        if (Engine::Rigidbody* body = controller->body.Get()) body->SetCollidesWithBodies(true);
    }
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("Respawn");
    if (Engine::Renderer* body = renderer.Get()) body->SetEnabled(true);
    if (Weapon* weapon = CurrentWeapon()) {
        weapon->GetSceneObject().SetActive(true);
        weapon->SetShooting(true);
    }
    Damageable& hp = *damageable;
    hp.SetCurrentHp(hp.initHp);
    hp.protectUntilTime = Engine::Time::GameTime() + rules.respawnProtectionDuration;
    // A second respawn during a blink (a revive, then the dying routine's own respawn) restarts
    // it instead of running two blinks that fight over the material.
    if (colorSwitch_) StopRoutine(colorSwitch_);
    colorSwitch_ = StartRoutine(ColorSwitch());
    if (Engine::SceneObject* marker = circle.Get()) marker->SetActive(isHumanPlayer);
}

Engine::Material* Character::TeamLook() const {
    const TeamHandler* handler = team.Get();
    const ::TeamDef* look = handler ? handler->TeamDef() : nullptr;
    Engine::Material* teamLook = look ? look->material.Get() : nullptr;
    return teamLook ? teamLook : teamMaterial.Get();
}

Engine::Routine Character::ColorSwitch() {
    const float duration = Rules().respawnProtectionDuration;
    float timer = 0.0f;
    bool showingRespawn = false;
    while (timer < duration) {
        if (Engine::Renderer* body = renderer.Get())
            body->SetMaterial(showingRespawn ? teamMaterial.Get() : respawnMaterial.Get());
        showingRespawn = !showingRespawn;
        timer += kBlinkInterval;
        co_await Engine::WaitForSeconds(kBlinkInterval);
    }
    // The blink alternates with the recorded material, which is the template's own look; once it
    // is over the character shows its team's colour again, as SetTeam left it.
    if (Engine::Renderer* body = renderer.Get()) body->SetSharedMaterial(TeamLook());
}

void Character::OnWin() {
    if (Weapon* weapon = CurrentWeapon()) weapon->SetShooting(false);
    if (BodyCharacterController* controller = bodyCharacterController.Get()) controller->SetEnabled(false);
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("Win");
    won_ = true;
}
