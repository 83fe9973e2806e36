#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) move under physics on
// the ground plane. Dynamic bodies are moved by the world and their transform follows (x and z
// only; the transform keeps its own y). Kinematic bodies move only through MovePosition and push
// dynamic bodies on the way. Settings written to the fields take effect at the next step;
// the setters act at once.
// Ground friction: a dynamic body left to itself slides to rest, slowing by groundFriction x
// PhysicsWorld::kGravity. A velocity set through the body's API (SetVelocity, AddVelocityChange)
// since the last step is kept for that step: whatever sets it each tick (a motor) already pushes
// against the ground, so a driven body moves exactly as asked.

#include "platform/core/Vector3.h"
#include "platform/physics/PlanePose.h"
#include "platform/scene/Component.h"

class b2Body;
class b2FrictionJoint;

namespace Engine {

class PhysicsWorld;

/// How hard the world tries to keep a fast body from passing through others.
enum class CollisionDetectionMode {
    Discrete,              ///< not swept against other dynamic bodies (Box2D still sweeps every dynamic body
                           ///< against static and kinematic colliders, so walls hold in every mode)
    Continuous,            ///< as Discrete: swept against static and kinematic colliders only
    ContinuousDynamic,     ///< swept against everything, moving bodies included (a Box2D bullet)
    ContinuousSpeculative  ///< as ContinuousDynamic: Box2D has one way of sweeping against bodies
};

class Rigidbody : public Component {
public:
    /// Moved only through MovePosition; not pushed by contacts.
    bool isKinematic = false;
    /// Continuous collision for fast bodies.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    /// Mass in kilograms [> 0]; shapes do not change it.
    float mass = 1.0f;
    /// Linear damping per second [>= 0].
    float drag = 0.0f;
    /// Keeps the body from turning under contacts (characters don't spin).
    bool freezeRotation = true;
    /// Coefficient of friction with the ground [>= 0]; 0 slides for ever.
    float groundFriction = 0.0f;
    /// False: the body meets static colliders only; other bodies pass through it and it through
    /// them, while walls still hold it.
    bool collidesWithBodies = true;

    /// The editable settings, listed once for loading, copying and dumps.
    template <class V>
    static void Fields(V& v) {
        v("isKinematic", &Rigidbody::isKinematic);
        v("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
        v("mass", &Rigidbody::mass);
        v("drag", &Rigidbody::drag);
        v("freezeRotation", &Rigidbody::freezeRotation);
        v("groundFriction", &Rigidbody::groundFriction);
        v("collidesWithBodies", &Rigidbody::collidesWithBodies);
    }

    /// Leaves the physics world even when no disable hook ran, so the world never keeps a
    /// body whose component is gone.
    ~Rigidbody() override;

    /// Velocity on the plane (y is always 0).
    Vector3 Velocity() const;
    /// Sets the velocity; y is ignored. Kinematic bodies ignore velocities.
    void SetVelocity(Vector3 velocity);
    /// Adds a change of velocity at once, whatever the mass; y is ignored.
    void AddVelocityChange(Vector3 change);
    /// Moves the body to a position: a dynamic body is placed there at once (keeping its
    /// velocity), a kinematic body travels there during the next step, pushing what it meets.
    /// The transform takes y as given.
    void MovePosition(Vector3 position);
    /// Position in the physics world; y is the transform's (or the one MovePosition asked for).
    Vector3 Position() const;
    /// Switches between kinematic and dynamic at once (a kinematic body stops).
    void SetKinematic(bool kinematic);
    /// Changes the collision detection mode at once.
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// Switches collisions with other bodies on or off at once (see collidesWithBodies).
    void SetCollidesWithBodies(bool collides);
    /// True while the body is in a physics world (enabled and active).
    [[nodiscard]] bool IsSimulated() const { return body_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Run-time state owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    b2FrictionJoint* friction_ = nullptr;  // ties the body to the world's ground
    PlanePose knownPose_;                  // what the transform held after the world last pushed or wrote it
    Vector3 velocity_;                     // kept while the body is not in a world
    bool moveQueued_ = false;              // kinematic MovePosition waiting for the next step
    bool driven_ = false;                  // velocity set through the API since the last step: no friction
    Vector3 moveTarget_;
    bool appliedKinematic_ = false;
    CollisionDetectionMode appliedMode_ = CollisionDetectionMode::Discrete;
    float appliedMass_ = 0.0f;
    float appliedDrag_ = 0.0f;
    bool appliedFreeze_ = true;
    float appliedFriction_ = 0.0f;
    bool appliedCollides_ = true;
};

}  // namespace Engine
