#pragma once
// Small building blocks for the physics tests: shapes and bodies made in one call, a behaviour
// that moves its object by transform every physics tick (a projectile), and a component that
// writes down every contact hook it receives.

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"

namespace Engine::Testing {

/// Every contact hook of an object, as "label trigger other" / "label collision other".
class ContactLog : public Component {
public:
    ContactLog(std::vector<std::string>& lines, std::string label)
        : lines_(lines), label_(std::move(label)) {}

    std::function<void(Collider&)> onTrigger;
    std::function<void(const Collision&)> onCollision;
    std::vector<Collision> collisions;

protected:
    void OnTriggerEnter(Collider& other) override {
        lines_.push_back(label_ + " trigger " + other.GetObjectName());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const Collision& collision) override {
        lines_.push_back(label_ + " collision " + collision.collider->GetObjectName());
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }

private:
    std::vector<std::string>& lines_;
    std::string label_;
};

/// Moves its object by velocity x the physics step each physics tick, like a projectile.
class Mover : public Behaviour {
public:
    Vector3 velocity;

protected:
    void FixedUpdate() override { GetTransform().Translate(velocity * Time::DeltaTime()); }
};

inline SceneObject* MakeAt(TestWorld& world, const std::string& name, Vector3 position,
                           SceneObject* parent = nullptr) {
    SceneObject* o = world.Make(name, parent);
    o->GetTransform().SetPosition(position);
    return o;
}

inline BoxCollider* AddBox(SceneObject* o, Vector3 size, bool trigger = false) {
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline SphereCollider* AddSphere(SceneObject* o, float radius, bool trigger = false) {
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

inline Rigidbody* AddBody(SceneObject* o, bool kinematic = false) {
    auto* body = o->AddComponent<Rigidbody>();
    body->SetKinematic(kinematic);
    return body;
}

/// A static wall: a box of the given size at position.
inline SceneObject* MakeWall(TestWorld& world, const std::string& name, Vector3 position, Vector3 size) {
    SceneObject* wall = MakeAt(world, name, position);
    AddBox(wall, size);
    return wall;
}

inline PhysicsWorld& Physics(TestWorld& world) { return world.runtime().GetService<PhysicsWorld>(); }

/// One physics step per frame.
inline constexpr double kStep = 0.02;

}  // namespace Engine::Testing
