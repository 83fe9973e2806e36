/*
 * Carries a pooled projectile through launch, flight, contact and fade-out. Launch sets up the
 * flight, FixedUpdate moves the transform and checks the range, and the contact callbacks hand
 * colliders to Hit, which damages, ignores or stops. Disable ends the flight but does not release
 * the object, so that the trail can fade; Update returns it to the pool once destroyTime is
 * reached. In between, the disabled flag holds off movement and contacts.
 */
#include "game/characters/Projectile.h"

#include <stdexcept>

#include "game/characters/Character.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Time.h"
#include "toolkit/pooling/PoolsManager.h"

using Engine::Vector3;
using Vantu::Toolkit::Pooling::PoolsManager;

void Projectile::Awake() {
    // Kept because Disable overwrites the trail's time with disableDuration and Launch has to
    // restore it.
    if (const Engine::TrailRenderer* t = trail.Get()) defaultTrailTime = t->time;
    // Squared here so that the range test in each tick needs no square root: a maxDistance of 20
    // gives 400, and a projectile 21 units out (441) is stopped.
    maxSqrDist = maxDistance * maxDistance;
}

void Projectile::Launch(Vector3 dir, float damagesRatio, Character* character) {
    if (!character)
        throw std::invalid_argument("Projectile " + GetObjectName() + " launched without a character");
    const TeamHandler* handler = character->team.Get();
    const ::TeamDef* look = handler ? handler->TeamDef() : nullptr;

    launchCharacter_ = character;
    launchTeamIdx_ = handler ? handler->TeamIdx() : -1;
    if (Engine::Renderer* body = renderer.Get(); body && look)
        body->SetSharedMaterial(look->bulletsMaterial.Get());
    destroyTime = -1.0f;
    disabled = false;
    // For example, damages of 15 at a ratio of 1.5 give 22.5, stored as 22.
    remainingDamages = static_cast<int>(static_cast<float>(damages) * damagesRatio);  // truncated toward zero
    speedVect = dir * speed;
    Engine::Transform& self = GetTransform();
    self.SetForward(dir);
    Vantu::Toolkit::FX::TryPlayInstance(launchFx.Get(), &self, self.GetParent());
    launchPos = self.Position();
    if (Engine::SceneObject* body = visual.Get()) body->SetActive(true);
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(true);
    if (Engine::TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->time = defaultTrailTime;
        if (look) t->colorGradient = look->bulletsTrailColor;
    }
    if (Engine::ParticleSystem* ps = trailPS.Get(); ps && look)
        ps->main.startColor.gradient = look->bulletsTrailPartColor;  // the template's colour mode stays
}

void Projectile::FixedUpdate() {
    if (disabled) return;
    Engine::Transform& self = GetTransform();
    self.Translate(speedVect * Engine::Time::DeltaTime());
    self.SetForward(speedVect);
    if (Engine::TrailRenderer* t = trail.Get()) t->AddPosition(self.Position());
    if ((self.Position() - launchPos).SqrMagnitude() > maxSqrDist) Disable();
}

void Projectile::Update() {
    if (disabled && destroyTime > 0.0f && Engine::Time::GameTime() >= destroyTime) {
        destroyTime = -1.0f;  // released once, even if the pool is slow to park it
        PoolsManager::ReleaseObject(GetSceneObject());
    }
}

void Projectile::Hit(Engine::Collider& hitCollider) {
    if (Damageable* target = hitCollider.GetComponentInParent<Damageable>()) {
        // This return and the team-mate one below also skip onHit.
        if (target->CurrentHp() <= 0) return;  // flies on through the dead
        const TeamHandler* targetTeam = target->GetComponent<TeamHandler>();
        Character* shooter = launchCharacter_.Get();
        const TeamHandler* shooterTeam = shooter ? shooter->team.Get() : nullptr;
        // The shooter's present team comes first; the index stored at launch serves only when the
        // shooter or its team handler is gone.
        const int ownTeam = shooterTeam ? shooterTeam->TeamIdx() : launchTeamIdx_;
        if (targetTeam && targetTeam->TeamIdx() == ownTeam) return;  // and through team-mates
        const int dealt = target->TakeDamages(remainingDamages, &GetSceneObject(), shooter, speedVect, false);
        // With 30 damage left and 12 dealt, a piercing projectile flies on with 18; if all 30 are
        // dealt, nothing is left and it stops.
        remainingDamages -= dealt;
        // Protection and shields deal 0, which stops even a piercing projectile.
        if (!(passThrow && dealt > 0 && remainingDamages > 0)) Disable();
    } else {
        Disable();  // walls and obstacles
    }
    onHit.Invoke(hitCollider);
}

void Projectile::Disable() {
    disabled = true;
    if (Engine::SceneObject* body = visual.Get()) body->SetActive(false);
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(false);
    if (Engine::TrailRenderer* t = trail.Get())
        t->time = disableDuration;  // the rest of the trail shrinks away
    destroyTime = Engine::Time::GameTime() + disableDuration;
}

// A stopped projectile is fading out: whatever it still touches is not hit.
void Projectile::OnTriggerEnter(Engine::Collider& other) {
    if (handleCollision && !disabled) Hit(other);
}

void Projectile::OnCollisionEnter(const Engine::Collision& collision) {
    if (!handleCollision || disabled) return;
    if (Engine::Collider* other = collision.collider.Get()) Hit(*other);
}
