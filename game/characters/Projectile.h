#pragma once
// Projectile: flies in a straight line at constant speed, moved by its transform each physics
// tick (no rigid body), tinted with its shooter's team colours. It damages the first opponent it
// touches, may pierce and carry its unspent damage on, passes through team-mates and the dead,
// stops on anything that cannot be damaged or past its range, fades its trail out and goes back
// to its pool. Launch resets every run-time field, so a reused instance carries nothing over.

#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/data/Limits.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/fx/FX.h"

class Character;

class Projectile : public Engine::Behaviour {
public:
    /// Damage at a damages ratio of 1.
    int damages = 0;
    /// Piercing: goes on after a hit while it has damage left.
    bool passThrow = false;
    /// World units per second.
    float speed = 0.0f;
    Engine::Ref<Vantu::Toolkit::FX> launchFx;
    /// The visible body, hidden when the projectile stops.
    Engine::Ref<Engine::SceneObject> visual;
    /// Contact shape, switched off when the projectile stops.
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::TrailRenderer> trail;
    /// Given the shooter's team bullet material.
    Engine::Ref<Engine::Renderer> renderer;
    Engine::Ref<Engine::ParticleSystem> trailPS;
    /// Fade-out seconds after stopping, before going back to the pool.
    float disableDuration = 0.0f;
    /// Range from the launch point, in world units; also the weapons' and AI's reach.
    float maxDistance = 0.0f;
    /// Contacts are handled only when set.
    bool handleCollision = true;

    template <class V>
    static void Fields(V& v) {
        v("damages", &Projectile::damages, Engine::Limits{0, 100000});
        v("passThrow", &Projectile::passThrow);
        v("speed", &Projectile::speed, Engine::Limits{0, 1000});
        v("launchFx", &Projectile::launchFx);
        v("visual", &Projectile::visual);
        v("collider", &Projectile::collider);
        v("trail", &Projectile::trail);
        v("renderer", &Projectile::renderer);
        v("trailPS", &Projectile::trailPS);
        v("disableDuration", &Projectile::disableDuration, Engine::Limits{0, 60});
        v("maxDistance", &Projectile::maxDistance, Engine::Limits{0, 10000});
        v("handleCollision", &Projectile::handleCollision);
    }

    // Run-time state, reset by Launch.
    Engine::Vector3 speedVect;
    bool disabled = false;
    float defaultTrailTime = 0.0f;
    int remainingDamages = 0;
    Engine::Vector3 launchPos;
    float maxSqrDist = 0.0f;
    /// Game time at which the stopped projectile goes back to its pool; -1 while flying.
    float destroyTime = -1.0f;
    /// After a contact handled as a hit or a stop, with the touched collider.
    Engine::CallbackList<Engine::Collider&> onHit;

    /// The shooter, credited with hits and kills.
    Character* launchCharacter() const { return launchCharacter_.Get(); }

    /// Starts a flight along dir (length 1) with damages x damagesRatio (truncated), for
    /// character's team. Throws std::invalid_argument without a character.
    void Launch(Engine::Vector3 dir, float damagesRatio, Character* character);
    /// Handles a contact: damages an opponent, passes through team-mates and the dead, stops
    /// on what cannot be damaged.
    void Hit(Engine::Collider& hitCollider);
    /// Stops: hidden, no more contacts, trail fading over disableDuration, then back to the pool.
    void Disable();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Ref<Character> launchCharacter_;
    // The shooter's team at launch: team-mates still pass through once the shooter is gone.
    int launchTeamIdx_ = -1;
};
