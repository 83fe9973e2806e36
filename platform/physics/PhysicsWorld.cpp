#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/ScratchStack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"

namespace Engine {

using detail::ColliderOf;
using detail::StaticTrigger;

namespace {

enum Kind { kSphere = 1, kCapsule = 2, kBox = 3 };

// Shapes thinner than this are widened to it: Box2D needs some extent to find contacts.
constexpr float kMinExtent = b2_linearSlop;

// Collision filter categories. Static colliders keep Box2D's default filter (category 1, meets
// everything); a body that ignores other bodies takes a category that only statics accept.
constexpr uint16 kStaticCategory = 0x0001;
constexpr uint16 kBodyCategory = 0x0002;
constexpr uint16 kLoneBodyCategory = 0x0004;

b2Filter BodyFilter(bool collidesWithBodies) {
    b2Filter filter;
    filter.categoryBits = collidesWithBodies ? kBodyCategory : kLoneBodyCategory;
    filter.maskBits = collidesWithBodies ? (kStaticCategory | kBodyCategory) : kStaticCategory;
    return filter;
}

b2Vec2 ToB2(Vector3 v) { return {v.x, v.z}; }

// Box2D always sweeps dynamic bodies against static and kinematic ones; bullets are swept
// against other dynamic bodies too.
bool IsBullet(CollisionDetectionMode mode) {
    return mode == CollisionDetectionMode::ContinuousDynamic ||
           mode == CollisionDetectionMode::ContinuousSpeculative;
}

}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    // The side that joined the world first hears first, whatever order Box2D chose.
    bool swap = b->order_ < a->order_;
    if (swap) {
        std::swap(fa, fb);
        std::swap(a, b);
    }
    PendingContact pc;
    pc.a = a;
    pc.b = b;
    pc.bodyA = a->home_;
    pc.bodyB = b->home_;
    pc.trigger = fa->IsSensor() || fb->IsSensor();
    if (!pc.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        int count = contact->GetManifold()->pointCount;
        b2Vec2 point(0.0f, 0.0f);
        for (int i = 0; i < count; ++i) point += manifold.points[i];
        if (count > 0) point *= 1.0f / static_cast<float>(count);
        pc.point = point;
        pc.normal = swap ? -manifold.normal : manifold.normal;
        pc.velocityA = fa->GetBody()->GetLinearVelocity();
        pc.velocityB = fb->GetBody()->GetLinearVelocity();
    }
    pending.push_back(pc);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), world_(&impl_->world) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene normally leaves first; anything still here must not point at freed Box2D data.
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->fixture_ = nullptr;
        c->home_ = nullptr;
        c->trigger_ = -1;
    }
    for (Rigidbody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->friction_ = nullptr;
    }
}

// Membership ---------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world_) return;
    if (dynamic_cast<SphereCollider*>(&collider))
        collider.kind_ = kSphere;
    else if (dynamic_cast<CapsuleCollider*>(&collider))
        collider.kind_ = kCapsule;
    else if (dynamic_cast<BoxCollider*>(&collider))
        collider.kind_ = kBox;
    else
        throw std::invalid_argument("Collider on '" + collider.GetObjectName() +
                                    "': only sphere, capsule and box colliders are supported");
    collider.world_ = this;
    collider.order_ = nextOrder_++;
    colliders_.push_back(&collider);
    BuildFixture(collider);
    collider.sweepFrom_ = collider.pose_;
    collider.touching_.clear();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world_ != this) return;
    DropFixture(collider);
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &collider));
    collider.world_ = nullptr;
    collider.touching_.clear();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    const std::string& name = body.GetObjectName();
    if (!(body.mass > 0.0f) || !std::isfinite(body.mass))
        throw std::invalid_argument("Rigidbody on '" + name + "': mass must be greater than 0");
    if (!(body.drag >= 0.0f) || !std::isfinite(body.drag))
        throw std::invalid_argument("Rigidbody on '" + name + "': drag must be 0 or more");
    if (!(body.groundFriction >= 0.0f) || !std::isfinite(body.groundFriction))
        throw std::invalid_argument("Rigidbody on '" + name + "': groundFriction must be 0 or more");

    PlanePose pose = PlanePose::Of(body.GetTransform());
    b2BodyDef def;
    def.type = body.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(pose.x, pose.z);
    def.angle = pose.angle;
    def.fixedRotation = body.freezeRotation;
    def.bullet = IsBullet(body.collisionDetectionMode);
    def.linearDamping = body.drag;
    if (!body.isKinematic) def.linearVelocity = ToB2(body.velocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);

    body.body_ = world_->CreateBody(&def);
    body.world_ = this;
    body.knownPose_ = pose;
    body.moveQueued_ = false;
    body.appliedKinematic_ = body.isKinematic;
    body.appliedMode_ = body.collisionDetectionMode;
    body.appliedMass_ = body.mass;
    body.appliedDrag_ = body.drag;
    body.appliedFreeze_ = body.freezeRotation;
    body.appliedFriction_ = body.groundFriction;
    body.appliedCollides_ = body.collidesWithBodies;
    bodies_.push_back(&body);
    ApplyMass(body);
    TieToGround(body);

    // Colliders already in the world below this body now hang on it.
    for (Collider* c : body.GetComponentsInChildren<Collider>())
        if (c->world_ == this && c->home_ != &body && FindHome(*c) == &body) {
            DropFixture(*c);
            BuildFixture(*c);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    b2Body* b2 = body.body_;
    body.velocity_ = body.Velocity();
    // Off the body first, so that its colliders find their next home above it (or go static).
    std::vector<Collider*> riders;
    for (Collider* c : colliders_)
        if (c->home_ == &body) riders.push_back(c);
    for (Collider* c : riders) DropFixture(*c);
    body.body_ = nullptr;
    for (Collider* c : riders) {
        BuildFixture(*c);
        if (!c->home_) {
            // Static from now on: a later sweep starts from here, not from an older place.
            c->sweepFrom_ = c->pose_;
            c->touching_.clear();
        }
    }
    world_->DestroyBody(b2);  // and its friction joint
    body.friction_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    body.world_ = nullptr;
    body.moveQueued_ = false;
}

// Fixtures -----------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindHome(const Collider& collider) const {
    for (const SceneObject* o = &collider.GetSceneObject(); o; o = o->ParentObject())
        for (const auto& component : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == this && rb->body_)
                return rb;
    return nullptr;
}

namespace {

// World height of a box's top, its turn and scale included.
float BoxTop(const BoxCollider& box) {
    const Transform& t = box.GetTransform();
    const Quaternion r = t.Rotation();
    const Vector3 half = Vector3::Scale(t.LossyScale(), box.size) * 0.5f;
    return t.TransformPoint(box.center).y + std::abs((r * Vector3::Right()).y * half.x) +
           std::abs((r * Vector3::Up()).y * half.y) + std::abs((r * Vector3::Forward()).y * half.z);
}

// Code bits of a shape key's first number.
constexpr float kKeyBox = 1.0f;
constexpr float kKeyTrigger = 2.0f;
constexpr float kKeyGround = 4.0f;

// The fixture's shape in its body's frame, as seven numbers: kind, trigger and ground bits,
// centre x and z, two extents (radius, or half sizes), turn, and the top of a ground box. Built
// from local values only (except for the ground test of static boxes), so that a body moving
// around does not change it. False when home is no longer an ancestor of the collider.
bool ShapeKey(const Collider& c, int kind, const Rigidbody* home, std::array<float, 7>& key) {
    const Transform& t = c.GetTransform();
    Vector3 scale = t.LossyScale();
    Vector3 center;
    float e1 = 0.0f, e2 = 0.0f;
    if (kind == kBox) {
        const auto& box = static_cast<const BoxCollider&>(c);
        center = box.center;
        e1 = std::abs(box.size.x * scale.x) * 0.5f;
        e2 = std::abs(box.size.z * scale.z) * 0.5f;
    } else {
        float radius = kind == kSphere ? static_cast<const SphereCollider&>(c).radius
                                       : static_cast<const CapsuleCollider&>(c).radius;
        center = kind == kSphere ? static_cast<const SphereCollider&>(c).center
                                 : static_cast<const CapsuleCollider&>(c).center;
        e1 = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    }
    e1 = std::max(e1, kMinExtent);
    e2 = kind == kBox ? std::max(e2, kMinExtent) : 0.0f;

    Vector3 p = center;
    Quaternion turn = Quaternion::Identity();
    if (home) {
        // Up the local chain to the body's object: exact and independent of where the body is.
        const Transform* stop = &home->GetTransform();
        for (const Transform* link = &t; link != stop; link = link->GetParent()) {
            if (!link) return false;
            p = link->LocalPosition() + link->LocalRotation() * Vector3::Scale(link->LocalScale(), p);
            turn = link->LocalRotation() * turn;
        }
        p = Vector3::Scale(stop->LossyScale(), p);
    } else {
        p = Vector3::Scale(scale, p);
    }
    float angle = kind == kBox ? -PlanePose::YawDegrees(turn) * Mathf::Deg2Rad : 0.0f;
    float code = (kind == kBox ? kKeyBox : 0.0f) + (c.isTrigger ? kKeyTrigger : 0.0f);
    float top = 0.0f;
    if (kind == kBox && !home && !c.isTrigger) {
        const float boxTop = BoxTop(static_cast<const BoxCollider&>(c));
        if (boxTop <= PhysicsWorld::kGroundHeight + PhysicsWorld::kGroundTolerance) {
            code += kKeyGround;
            top = boxTop;
        }
    }
    key = {code, p.x, p.z, e1, e2, angle, top};
    return true;
}

}  // namespace

namespace {

const b2Shape& MakeShape(const std::array<float, 7>& key, bool box, b2CircleShape& circle,
                         b2PolygonShape& polygon) {
    if (box) {
        polygon.SetAsBox(key[3], key[4], b2Vec2(key[1], key[2]), key[5]);
        return polygon;
    }
    circle.m_p.Set(key[1], key[2]);
    circle.m_radius = key[3];
    return circle;
}

b2Transform ToTransform(const PlanePose& pose) { return {b2Vec2(pose.x, pose.z), b2Rot(pose.angle)}; }

}  // namespace

void PhysicsWorld::BuildFixture(Collider& collider) {
    Rigidbody* home = FindHome(collider);
    std::array<float, 7> key{};
    ShapeKey(collider, collider.kind_, home, key);
    collider.home_ = home;
    collider.shapeKey_ = key;
    collider.ground_ = key[0] >= kKeyGround;
    collider.groundTop_ = key[6];
    const bool box = collider.kind_ == kBox;

    if (!home && collider.isTrigger) {
        int slot;
        if (impl_->freeTriggers.empty()) {
            slot = static_cast<int>(impl_->triggers.size());
            impl_->triggers.emplace_back();
        } else {
            slot = impl_->freeTriggers.back();
            impl_->freeTriggers.pop_back();
        }
        StaticTrigger& entry = impl_->triggers[slot];
        entry.collider = &collider;
        entry.box = box;
        MakeShape(key, box, entry.circle, entry.polygon);
        collider.pose_ = PlanePose::Of(collider.GetTransform());
        entry.xf = ToTransform(collider.pose_);
        collider.trigger_ = slot;
        return;
    }

    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    def.shape = &MakeShape(key, box, circle, polygon);
    def.isSensor = collider.isTrigger;
    // Triggers add no mass; the body's mass setting decides the rest (see ApplyMass).
    def.density = collider.isTrigger ? 0.0f : 1.0f;
    // No friction: characters slide along walls instead of sticking to them.
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    if (collider.ground_) {
        // Under the plane: pairs with nothing. Queries still find it and decide by height.
        def.filter.categoryBits = 0;
        def.filter.maskBits = 0;
    } else if (home) {
        def.filter = BodyFilter(home->appliedCollides_);
    }

    if (home) {
        collider.body_ = home->body_;
    } else {
        collider.pose_ = PlanePose::Of(collider.GetTransform());
        b2BodyDef bodyDef;
        bodyDef.type = b2_staticBody;
        bodyDef.position.Set(collider.pose_.x, collider.pose_.z);
        bodyDef.angle = collider.pose_.angle;
        collider.body_ = world_->CreateBody(&bodyDef);
    }
    collider.fixture_ = collider.body_->CreateFixture(&def);
    if (home) ApplyMass(*home);
}

void PhysicsWorld::DropFixture(Collider& collider) {
    if (collider.trigger_ >= 0) {
        StaticTrigger& entry = impl_->triggers[collider.trigger_];
        entry.collider = nullptr;
        impl_->freeTriggers.push_back(collider.trigger_);
        collider.trigger_ = -1;
    } else if (collider.home_) {
        collider.body_->DestroyFixture(collider.fixture_);
        ApplyMass(*collider.home_);
    } else if (collider.body_) {
        world_->DestroyBody(collider.body_);
    }
    collider.body_ = nullptr;
    collider.fixture_ = nullptr;
    collider.home_ = nullptr;
    collider.ground_ = false;
}

void PhysicsWorld::ApplyMass(Rigidbody& body) {
    b2Body* b = body.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread of the mass; the total is the body's setting.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    float mass = body.appliedMass_;
    if (data.mass > 0.0f) {
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0.5f * mass * 0.25f;  // a disc of radius 0.5
    }
    data.mass = mass;
    b->SetMassData(&data);
    // The joint holds the body at its centre of mass, which the shapes may just have moved.
    if (body.friction_) TieToGround(body);
}

void PhysicsWorld::TieToGround(Rigidbody& body) {
    if (body.friction_) world_->DestroyJoint(body.friction_);
    b2FrictionJointDef def;
    def.Initialize(impl_->ground, body.body_, body.body_->GetWorldCenter());
    // The forces are set before every step (see PushMoves).
    def.maxForce = 0.0f;
    def.maxTorque = 0.0f;
    body.friction_ = static_cast<b2FrictionJoint*>(world_->CreateJoint(&def));
}

void PhysicsWorld::ApplySettings(Rigidbody& body) {
    b2Body* b = body.body_;
    if (!b) return;
    if (body.isKinematic != body.appliedKinematic_) {
        body.appliedKinematic_ = body.isKinematic;
        b->SetType(body.isKinematic ? b2_kinematicBody : b2_dynamicBody);
        if (body.isKinematic) {
            b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            b->SetAngularVelocity(0.0f);
        } else {
            body.moveQueued_ = false;
            ApplyMass(body);
        }
    }
    if (body.collisionDetectionMode != body.appliedMode_) {
        body.appliedMode_ = body.collisionDetectionMode;
        b->SetBullet(IsBullet(body.collisionDetectionMode));
    }
    // Out-of-range values set at run time are ignored: the last good one stays.
    if (body.drag != body.appliedDrag_ && body.drag >= 0.0f && std::isfinite(body.drag)) {
        body.appliedDrag_ = body.drag;
        b->SetLinearDamping(body.drag);
    }
    if (body.mass != body.appliedMass_ && body.mass > 0.0f && std::isfinite(body.mass)) {
        body.appliedMass_ = body.mass;
        ApplyMass(body);
    }
    if (body.freezeRotation != body.appliedFreeze_) {
        body.appliedFreeze_ = body.freezeRotation;
        b->SetFixedRotation(body.freezeRotation);
    }
    if (body.groundFriction != body.appliedFriction_ && body.groundFriction >= 0.0f &&
        std::isfinite(body.groundFriction))
        body.appliedFriction_ = body.groundFriction;
    if (body.collidesWithBodies != body.appliedCollides_) {
        body.appliedCollides_ = body.collidesWithBodies;
        // Box2D drops the pairs the new filter refuses at the next step, and finds new ones.
        const b2Filter filter = BodyFilter(body.collidesWithBodies);
        for (Collider* c : colliders_)
            if (c->home_ == &body) c->fixture_->SetFilterData(filter);
    }
}

void PhysicsWorld::ApplyGroundFriction(Rigidbody& body) {
    b2Body* b = body.body_;
    float force = 0.0f;
    float torque = 0.0f;
    if (b->GetType() == b2_dynamicBody && !body.driven_) {
        force = body.appliedFriction_ * b->GetMass() * kGravity;
        // A body sliding flat on the ground: the friction acts at about its radius of gyration.
        torque = force * std::sqrt(b->GetInertia() / b->GetMass());
    }
    body.friction_->SetMaxForce(force);
    body.friction_->SetMaxTorque(torque);
}

void PhysicsWorld::PushMoves(bool forStep, float step) {
    for (Rigidbody* rb : bodies_) {
        ApplySettings(*rb);
        if (forStep) ApplyGroundFriction(*rb);
        b2Body* b = rb->body_;
        PlanePose now = PlanePose::Of(rb->GetTransform());
        if (!(now == rb->knownPose_)) {
            b->SetTransform(b2Vec2(now.x, now.z), now.angle);
            rb->knownPose_ = now;
        }
        if (forStep && rb->moveQueued_ && b->GetType() == b2_kinematicBody) {
            // Travel there during the step, so that the solver pushes what lies on the way.
            b2Vec2 delta = ToB2(rb->moveTarget_) - b->GetPosition();
            b->SetLinearVelocity((1.0f / step) * delta);
            b->SetAngularVelocity(0.0f);
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        std::array<float, 7> key{};
        if (!ShapeKey(c, c.kind_, c.home_, key) || key != c.shapeKey_) {
            // A collider set up after joining (fields written in code) lands here on its first
            // step; sweepFrom_ still holds where it was at the last step, so its path counts.
            const bool wasStatic = !c.home_;
            const bool wasTrigger = c.trigger_ >= 0;
            DropFixture(c);
            BuildFixture(c);
            if (!wasStatic && !c.home_) c.sweepFrom_ = c.pose_;
            if (!wasTrigger) c.touching_.clear();
            continue;
        }
        if (c.home_) continue;
        PlanePose now = PlanePose::Of(c.GetTransform());
        if (now == c.pose_) continue;
        if (c.trigger_ >= 0) {
            impl_->triggers[c.trigger_].xf = ToTransform(now);
        } else {
            c.body_->SetTransform(b2Vec2(now.x, now.z), now.angle);
        }
        c.pose_ = now;
    }
}

void PhysicsWorld::SyncTransforms() { PushMoves(false, 0.0f); }

// Step ---------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float step) {
    if (!(step > 0.0f)) return;
    PushMoves(true, step);
    for (Collider* c : colliders_) {
        if (c->home_) continue;
        if (c->trigger_ >= 0) SweepTrigger(*c);
        c->sweepFrom_ = c->pose_;  // for every static collider: any may become a trigger
    }

    world_->Step(step, kVelocityIterations, kPositionIterations);

    for (Rigidbody* rb : bodies_) {
        rb->driven_ = false;
        b2Body* b = rb->body_;
        Transform& t = rb->GetTransform();
        Vector3 position = t.Position();
        if (b->GetType() == b2_kinematicBody) {
            if (!rb->moveQueued_) continue;
            rb->moveQueued_ = false;
            // Land exactly on the target rather than where the integration rounded to.
            b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
            b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            position = rb->moveTarget_;
        } else {
            b2Vec2 p = b->GetPosition();
            position.x = p.x;
            position.z = p.y;
            if (!rb->freezeRotation) {
                float turnDegrees = -(b->GetAngle() - rb->knownPose_.angle) * Mathf::Rad2Deg;
                if (turnDegrees != 0.0f)
                    t.SetRotation(Quaternion::AngleAxis(turnDegrees, Vector3::Up()) * t.Rotation());
            }
        }
        t.SetPosition(position);
        // What the transform holds now, rounding included: only a real move differs from it.
        rb->knownPose_ = PlanePose::Of(t);
    }

    DeliverContacts();
}

// Delivery -----------------------------------------------------------------------------------

namespace {

// The objects whose components hear about a contact of this collider: its own, then its body's.
struct Receivers {
    Ref<SceneObject> objects[2];
    int count = 0;

    Receivers(Collider& collider, Rigidbody* home) {
        objects[count++] = &collider.GetSceneObject();
        if (home && &home->GetSceneObject() != &collider.GetSceneObject())
            objects[count++] = &home->GetSceneObject();
    }
};

template <class Call>
void DeliverTo(const Receivers& receivers, const Ref<Collider>& other, ScratchStack<Ref<Component>>& scratch,
               Call call) {
    for (int i = 0; i < receivers.count; ++i) {
        SceneObject* object = receivers.objects[i].Get();
        if (!object) continue;
        // Snapshot: a hook may add or destroy components while we walk the list.
        auto components = scratch.Borrow();
        for (const auto& c : object->Components()) components->emplace_back(c.get());
        for (const Ref<Component>& component : *components) {
            Component* target = component.Get();
            Collider* otherCollider = other.Get();
            if (!otherCollider) return;
            if (!target || !target->GetSceneObject().ActiveInHierarchy()) continue;
            Runtime::Guarded(target, [&] { call(*target, *otherCollider); });
        }
    }
}

Collision MakeCollision(Collider& self, const Ref<Collider>& other, const Ref<Rigidbody>& otherBody,
                        b2Vec2 point, b2Vec2 normalTowardSelf, b2Vec2 relativeVelocity) {
    Collision c;
    c.collider = other;
    c.rigidbody = otherBody;
    c.point = {point.x, self.GetTransform().Position().y, point.y};
    c.normal = {normalTowardSelf.x, 0.0f, normalTowardSelf.y};
    c.relativeVelocity = {relativeVelocity.x, 0.0f, relativeVelocity.y};
    return c;
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
    auto batch = impl_->batches.Borrow();
    batch->swap(impl_->pending);
    ScratchStack<Ref<Component>>& hearers = impl_->hearers;
    for (const PendingContact& pc : *batch) {
        Collider* a = pc.a.Get();
        Collider* b = pc.b.Get();
        // Destroyed or disabled by an earlier hook: the contact no longer exists.
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        const Receivers receiversA(*a, pc.bodyA.Get());
        const Receivers receiversB(*b, pc.bodyB.Get());
        if (pc.trigger) {
            auto enter = [](Component& c, Collider& other) { HookAccess::TriggerEnter(c, other); };
            DeliverTo(receiversA, pc.b, hearers, enter);
            if (pc.a) DeliverTo(receiversB, pc.a, hearers, enter);
        } else {
            Collision forA =
                MakeCollision(*a, pc.b, pc.bodyB, pc.point, -pc.normal, pc.velocityA - pc.velocityB);
            DeliverTo(receiversA, pc.b, hearers,
                      [&](Component& c, Collider&) { HookAccess::CollisionEnter(c, forA); });
            if (pc.a) {
                Collision forB =
                    MakeCollision(*b, pc.a, pc.bodyA, pc.point, pc.normal, pc.velocityB - pc.velocityA);
                DeliverTo(receiversB, pc.a, hearers,
                          [&](Component& c, Collider&) { HookAccess::CollisionEnter(c, forB); });
            }
        }
    }
}

// Body API -----------------------------------------------------------------------------------

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vector3 velocity) {
    if (body.body_->GetType() != b2_dynamicBody) return;
    body.body_->SetLinearVelocity(ToB2(velocity));
}

void PhysicsWorld::MoveBody(Rigidbody& body, Vector3 position) {
    b2Body* b = body.body_;
    if (b->GetType() == b2_kinematicBody) {
        body.moveQueued_ = true;
        body.moveTarget_ = position;
        return;
    }
    b->SetTransform(ToB2(position), b->GetAngle());
    Transform& t = body.GetTransform();
    t.SetPosition(position);
    PlanePose now = PlanePose::Of(t);
    body.knownPose_.x = now.x;
    body.knownPose_.z = now.z;
}

}  // namespace Engine
