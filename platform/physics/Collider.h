#pragma once
// Collider: a shape on the ground plane (world x and z) that takes part in physics. The enabled
// flag is the Behaviour's: a disabled collider has no fixture, reports no contacts and is not
// found by queries. Without a Rigidbody on its object or an ancestor the collider is static.
// A static collider moved under a body's tree joins that body when it is next enabled; one taken
// out of its body's tree turns static at the next step.
// A static solid box whose top lies at or below the ground plane is ground (an arena's floor):
// it lies under the plane the bodies move on, so nothing on the plane collides with it (see
// PhysicsWorld). It still counts for the navigation mesh, which reads the colliders themselves.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/PlanePose.h"
#include "platform/scene/Behaviour.h"

class b2Body;
class b2Fixture;

namespace Engine {

class Rigidbody;
class PhysicsWorld;

/// The shapes a collider can have.
enum class ColliderShape { Sphere, Capsule, Box };

class Collider : public Behaviour {
public:
    /// A trigger (sensor) reports OnTriggerEnter and never pushes anything.
    bool isTrigger = false;

    /// The collider's shape kind.
    virtual ColliderShape Shape() const = 0;
    /// The Rigidbody on this object or its nearest ancestor, or nullptr when the collider is static.
    Rigidbody* AttachedRigidbody() const;

    /// The editable settings, listed once for loading, copying and dumps.
    template <class V>
    static void Fields(V& v) {
        v("isTrigger", &Collider::isTrigger);
    }

    /// Leaves the physics world even when no disable hook ran, so the world never keeps a
    /// shape whose component is gone.
    ~Collider() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Run-time state owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;  // the body the fixture hangs on (the collider's own one when static)
    b2Fixture* fixture_ = nullptr;
    Rigidbody* home_ = nullptr;           // the Rigidbody owning body_, nullptr when static
    int trigger_ = -1;                    // static triggers: their slot in the world's own trigger table
    std::int64_t order_ = 0;              // registration sequence: fixed iteration and tie order
    int kind_ = 0;                        // concrete shape class, found once when joining the world
    std::array<float, 7> shapeKey_{};     // what the fixture was built from; a change rebuilds it
    bool ground_ = false;                 // a static solid box under the ground plane
    float groundTop_ = 0.0f;              // ground: world height of its top
    PlanePose pose_;                      // static colliders: where their body was last put
    PlanePose sweepFrom_;                 // static colliders: placement at the previous step
    std::vector<std::int64_t> touching_;  // static triggers: colliders touched at the last step
};

}  // namespace Engine
