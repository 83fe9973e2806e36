#pragma once
// PhysicsWorld's private state, shared by the files that implement it (world, sweeps, queries).

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/ScratchStack.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

namespace detail {

inline Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

struct FixtureQuery final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

// A static trigger lives outside the Box2D world: it gets its contacts from the sweeps, never
// pairs with static shapes or other static triggers, and there are many of them moving every
// tick (projectiles), which would keep a broad phase busy for nothing. Only queries that ask for
// triggers look at them, by a plain scan.
struct StaticTrigger {
    Collider* collider = nullptr;
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool box = false;
    b2Transform xf{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};

    const b2Shape& Shape() const {
        if (box) return polygon;
        return circle;
    }
    b2AABB Bounds() const {
        b2AABB bounds;
        Shape().ComputeAABB(&bounds, xf, 0);
        return bounds;
    }
};

// One collider met by a sweep: when along the segment (0..1) and whether it is news.
struct SweepTouch {
    float t;
    std::int64_t order;
    Collider* other;
    bool report;
};

}  // namespace detail

struct PhysicsWorld::PendingContact {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;  // captured when the contact began
    bool trigger = false;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};  // from a toward b
    b2Vec2 velocityA{0.0f, 0.0f}, velocityB{0.0f, 0.0f};
};

struct PhysicsWorld::Impl final : b2ContactListener {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<PendingContact> pending;
    // Reused by every sweep of every step.
    detail::FixtureQuery query;
    std::vector<detail::SweepTouch> touches;
    std::vector<std::int64_t> touchingNow;
    std::vector<detail::StaticTrigger> triggers;  // by Collider::trigger_
    std::vector<int> freeTriggers;
    // Reused by every delivery: the batch being delivered (traded with pending, so both keep
    // their storage) and the snapshots of the hearers' component lists. Stacks, because a hook
    // may step the world again.
    ScratchStack<PendingContact> batches;
    ScratchStack<Ref<Component>> hearers;

    b2Body* ground = nullptr;  // what friction joints hold bodies against; has no shape

    Impl() {
        world.SetContactListener(this);
        // Every body is touched by the game each tick anyway; sleeping would only add states.
        world.SetAllowSleeping(false);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    ~Impl() override { world.SetContactListener(nullptr); }

    void BeginContact(b2Contact* contact) override;
};

}  // namespace Engine
