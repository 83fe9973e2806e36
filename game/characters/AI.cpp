#include "game/characters/AI.h"

#include <cmath>
#include <limits>

#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/Projectile.h"
#include "game/characters/ProjectileLauncher.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/data/RequiredSetting.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

using Engine::Vector3;

namespace {

// Ratios divide as floats with no guard: a character without initial hit points gives an
// infinite or undefined ratio, which neither asks for healing nor keeps it going.
static_assert(std::numeric_limits<float>::is_iec559);

bool HasLivingHp(const Character& c) { return c.damageable->CurrentHp() != 0; }

/// Reach of a character's own weapon; 0 without a weapon, launcher or projectile template, as
/// such a character cannot hit anything.
float WeaponRange(const Character& c) {
    const Weapon* weapon = c.CurrentWeapon();
    const ProjectileLauncher* launcher = weapon ? weapon->projectileLauncher.Get() : nullptr;
    const Projectile* projectile = launcher ? launcher->projectileTemplate.Get() : nullptr;
    return projectile ? projectile->maxDistance : 0.0f;
}

}  // namespace

void AI::Awake() {
    AS_IDLE.updateAction = [this] { UpdateIdle(); };
    AS_ATTACK.updateAction = [this] { UpdateAttack(); };
    AS_ESCAPE.updateAction = [this] { UpdateAttack(); };
    AS_HEALING.updateAction = [this] { UpdateHealing(); };
    AIStateMachine.SetState(&AS_IDLE);
}

void AI::Update() { AIStateMachine.Update(); }

const AIDef& AI::Def() { return RequireCoreDef().ais; }

Character& AI::Driven() const { return Engine::RequireSetting(*this, "character", character); }

BodyCharacterController& AI::Body() const { return *Driven().bodyCharacterController; }

float AI::HpRatio() const {
    const Damageable& hp = *Driven().damageable;
    return static_cast<float>(hp.CurrentHp()) / static_cast<float>(hp.InitHp());
}

bool AI::NeedHealing() { return HpRatio() < Def().tryHealHPPercent; }

bool AI::SafeToHeal() {
    const Character& self = Driven();
    const Vector3 position = self.GetTransform().Position();
    for (const Engine::Ref<Character>& ref : self.aimAuto->oppponents) {
        // A destroyed opponent (a replaced player character) reaches nobody.
        const Character* opponent = ref.Get();
        if (!opponent || opponent->damageable->CurrentHp() <= 0) continue;
        if (Vector3::Distance(opponent->GetTransform().Position(), position) < WeaponRange(*opponent))
            return false;
    }
    return true;
}

void AI::StartHeal() { AIStateMachine.SetState(&AS_HEALING); }

void AI::StartAttack() { AIStateMachine.SetState(&AS_ATTACK); }

void AI::ComputePath(Vector3 targetPosition) {
    // The path's status tells how the search went (a failed one leaves no corners).
    (void)Engine::NavMesh::CalculatePath(Driven().GetTransform().Position(), targetPosition,
                                         Engine::NavMesh::AllAreas, query_);
    navPath.SetPath(query_.corners, query_.status == Engine::NavMeshPathStatus::PathPartial);
}

void AI::ChangeState() {
    const AIDef& def = Def();
    const bool needHealing = NeedHealing();
    if (needHealing && SafeToHeal()) {
        StartHeal();
        return;
    }
    Character& self = Driven();
    const Character* target = self.CurrentTarget();
    if (!target || !HasLivingHp(*target)) return;

    // Hurt, or weaker than the target: flee to the far ring instead of closing in.
    const bool flee = needHealing || self.damageable->CurrentHp() < target->damageable->CurrentHp();
    const float distance = flee ? def.escapeDist : def.attackDist;
    const Vector3 targetPosition = target->GetTransform().Position();

    for (int attempt = 0; attempt < kDestinationAttempts; ++attempt) {
        const float angle = static_cast<float>(Engine::Random::Range(0, 360)) * Engine::Mathf::Deg2Rad;
        const Vector3 candidate{targetPosition.x + distance * std::cos(angle), targetPosition.y,
                                targetPosition.z + distance * std::sin(angle)};
        Engine::NavMeshHit hit;
        if (Engine::NavMesh::SamplePosition(candidate, hit, kSampleRadius, Engine::NavMesh::AllAreas)) {
            ComputePath(hit.position);
            StartAttack();
            return;
        }
    }
    // No mesh near any candidate: head straight for the target instead.
    ComputePath(targetPosition);
    StartAttack();
}

void AI::UpdateIdle() {
    const Character* target = Driven().CurrentTarget();
    if (target && HasLivingHp(*target)) ChangeState();
}

void AI::UpdateAttack() {
    // Without a living target the last velocity stays until the character picks a new one.
    const Character* target = Driven().CurrentTarget();
    if (!target || !HasLivingHp(*target)) return;

    const AIDef& def = Def();
    if (navPath.Duration() > def.repathDelay) ChangeState();

    BodyCharacterController& body = Body();
    if (navPath.status != NavPath::Status::Ready) {
        // A partial path is never followed: stop and decide again.
        body.SetRequestVelocity(Vector3::Zero());
        ChangeState();
        return;
    }

    Character& self = Driven();
    const Vector3 position = self.GetTransform().Position();
    const Vector3 corner = navPath.CurrentTarget();
    if (Vector3::Distance(position, corner) < kCornerReachedDistance) {
        navPath.GoNext();
        return;
    }
    Vector3 desired = (corner - position).Normalized();
    desired.y = 0.0f;
    desired *= self.speed;
    // A bounded change per frame: the AI accelerates and turns at a limited rate.
    body.SetRequestVelocity(Vector3::MoveTowards(body.RequestVelocity(), desired,
                                                 def.smoothMoveSpeed * Engine::Time::DeltaTime()));
}

void AI::UpdateHealing() {
    // Standing still lets the character's stand-still healing apply.
    Body().SetRequestVelocity(Vector3::Zero());
    if (!SafeToHeal() || HpRatio() >= Def().stopHealHPPercent) ChangeState();
}
