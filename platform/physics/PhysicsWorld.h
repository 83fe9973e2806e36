#pragma once
// PhysicsWorld: the runtime's physics on the ground plane, over a Box2D world with no gravity.
// Reached as runtime.GetService<PhysicsWorld>(); colliders and bodies join it when enabled and
// leave it when disabled or destroyed. Engine x and z are Box2D's x and y; heights stay with
// the transforms.
//
// One step (OnPhysicsStep, after every FixedUpdate of a physics tick):
//  1. push moves: bodies and static colliders whose transforms were moved since the last step
//     are placed there; kinematic bodies given a MovePosition get the velocity that takes them
//     there during the step; changed settings and shapes are applied;
//  2. static triggers (no Rigidbody on them or above: projectiles moved by their transform) are
//     tested along the segment they moved since the last step;
//  3. the Box2D world steps;
//  4. dynamic bodies (and kinematic ones that were moved) write x and z back to their
//     transforms;
//  5. the contacts that began during 2 and 3 are delivered in the order they began.
//
// Contacts: a pair reports once when it begins touching, again only after separating. A pair
// with a trigger is a trigger contact (OnTriggerEnter on both sides, each given the other
// collider); two solid colliders, at least one on a dynamic body, are a collision
// (OnCollisionEnter). Hooks run on every component of both collider objects (the side that
// joined the world first, or the moving static trigger, hears first), and also on the body's
// object when a collider sits on a child of it; components of inactive objects hear nothing. A
// contact whose collider was destroyed or disabled by an earlier hook is dropped, so a
// projectile that stops at its first hit never reports what lies behind it along its path.
//
// Which pairs meet: bodies' colliders meet each other and static colliders as Box2D pairs them
// (at least one dynamic body: kinematic bodies do not meet static colliders or each other). A
// body with collidesWithBodies off meets static colliders only.
// Static triggers meet every body collider (touching or moving into it) and, only by moving
// into them, static solid colliders; two static triggers never meet. A static trigger's sweep
// leaves out colliders on its own object and its descendants.
//
// Ground friction: every body is tied to the world's ground by a Box2D friction joint whose
// force is groundFriction x mass x kGravity, none while the body's velocity was set since the
// last step (see Rigidbody), so a body left to itself slides to rest.
//
// Ground: the plane is a slice at kGroundHeight (where characters stand), and a static solid box
// whose top is at or below it (a floor under the arena) lies beneath that slice. Seen from the
// plane it would be a solid slab pushing out everything standing on it, so ground meets no body
// and no static trigger (projectiles fly over it). Queries see it only when cast from below its
// top (origin or centre height under it): a ray along the plane passes over the floor and stops
// at the walls standing on it, a probe from under the ground still finds the floor. The
// navigation mesh is baked from the colliders themselves, floors included.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Runtime.h"

class b2World;

namespace Engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public RuntimeSystem {
public:
    /// Box2D solver iterations per step: its recommended values, plenty for an arena of circles
    /// and boxes.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    /// Longest ray a query casts (an infinite maxDistance is cut to this).
    static constexpr float kMaxRayDistance = 10000.0f;
    /// Height of the plane bodies move on: characters stand at y = 0.
    static constexpr float kGroundHeight = 0.0f;
    /// A box top this close above kGroundHeight still counts as ground: rounding of a floor
    /// placed by rotation or scale must not turn it into a slab.
    static constexpr float kGroundTolerance = 1e-3f;
    /// What presses bodies on the ground, in units (metres) per second squared: with a body's
    /// groundFriction, its deceleration when left to itself.
    static constexpr float kGravity = 9.81f;

    /// An empty world; made by runtime.GetService<PhysicsWorld>().
    PhysicsWorld();
    /// Detaches whatever is still registered (the scene normally leaves first).
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One physics step of step seconds (see the order above).
    void OnPhysicsStep(float step) override;

    /// With auto sync on (the default), queries first push the transforms moved since the last
    /// step. Off, the world sees transform moves only at each step; moves made through a body's
    /// own API are pushed either way.
    void SetAutoSyncTransforms(bool enabled) { autoSync_ = enabled; }
    /// Whether queries push transform moves first.
    [[nodiscard]] bool AutoSyncTransforms() const { return autoSync_; }
    /// Pushes every transform moved since the last step into the world now.
    void SyncTransforms();

    /// Nearest collider along a ray on the plane (origin and direction taken in x and z; the
    /// direction need not be unit). Triggers count only with includeTriggers; a shape holding
    /// the origin is not hit; ground counts only when origin.y is below its top. Throws std::invalid_argument
    /// for a negative or NaN maxDistance.
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                               bool includeTriggers = false);
    /// Colliders whose shape overlaps the circle, in the order they joined the world; ground
    /// counts only when center.y is below its top. Throws
    /// std::invalid_argument for a negative or NaN radius.
    std::vector<Collider*> OverlapCircle(Vector3 center, float radius, bool includeTriggers = false);

    /// Colliders currently in the world (enabled, on active objects).
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    /// Rigid bodies currently in the world.
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Impl;
    struct PendingContact;

    // Membership (from the components' enable and disable hooks).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // Fixtures and bodies.
    Rigidbody* FindHome(const Collider& collider) const;
    void BuildFixture(Collider& collider);
    void DropFixture(Collider& collider);
    void ApplyMass(Rigidbody& body);
    void TieToGround(Rigidbody& body);
    void ApplySettings(Rigidbody& body);
    void ApplyGroundFriction(Rigidbody& body);
    void PushMoves(bool forStep, float step);

    // Contacts.
    void SweepTrigger(Collider& trigger);
    void DeliverContacts();

    // Body API.
    void SetBodyVelocity(Rigidbody& body, Vector3 velocity);
    void MoveBody(Rigidbody& body, Vector3 position);

    std::unique_ptr<Impl> impl_;
    b2World* world_ = nullptr;          // owned by impl_
    std::vector<Collider*> colliders_;  // in the order they joined
    std::vector<Rigidbody*> bodies_;    // in the order they joined
    std::int64_t nextOrder_ = 1;
    bool autoSync_ = true;
};

}  // namespace Engine
