// PhysicsWorld's swept tests of static triggers: the colliders a moved trigger met on its way.
#include <box2d/b2_time_of_impact.h>

#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"

namespace Engine {

using detail::ColliderOf;
using detail::FixtureQuery;
using detail::SweepTouch;

namespace {

// An object counts as being in its own subtree.
bool IsInSubtree(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->ParentObject())
        if (o == &root) return true;
    return false;
}

}  // namespace

// Runs after PushMoves has set pose_ and before sweepFrom_ catches up with it, so the two span one
// step's travel. Contacts go to pending, ahead of those found by the world's own step, and are
// delivered after it.
void PhysicsWorld::SweepTrigger(Collider& trigger) {
    const b2Shape* shape = &impl_->triggers[trigger.trigger_].Shape();
    const PlanePose from = trigger.sweepFrom_;
    const PlanePose to = trigger.pose_;
    const bool moved = !(from == to);
    // Both ends take the new angle, so the sweep is a straight slide; a turn counts through its
    // final angle only.
    b2Transform start(b2Vec2(from.x, from.z), b2Rot(to.angle));
    b2Transform end(b2Vec2(to.x, to.z), b2Rot(to.angle));
    b2AABB box, endBox;
    shape->ComputeAABB(&box, start, 0);
    shape->ComputeAABB(&endBox, end, 0);
    box.Combine(endBox);

    FixtureQuery& query = impl_->query;
    query.found.clear();
    world_->QueryAABB(&query, box);

    std::vector<SweepTouch>& touches = impl_->touches;
    touches.clear();
    b2TOIInput input;
    input.proxyB.Set(shape, 0);
    input.sweepB.localCenter.SetZero();
    input.sweepB.c0 = start.p;
    input.sweepB.c = end.p;
    input.sweepB.a0 = input.sweepB.a = to.angle;
    input.sweepB.alpha0 = 0.0f;
    input.tMax = 1.0f;
    const SceneObject& self = trigger.GetSceneObject();
    for (b2Fixture* f : query.found) {
        Collider* other = ColliderOf(f);
        if (other == &trigger || other->ground_) continue;
        if (IsInSubtree(other->GetSceneObject(), self)) continue;
        const b2Body* body = f->GetBody();
        input.proxyA.Set(f->GetShape(), 0);
        input.sweepA.localCenter.SetZero();
        // Start and end are the same: the other body is held where it stands before the step, and
        // only the trigger moves.
        input.sweepA.c0 = input.sweepA.c = body->GetPosition();
        input.sweepA.a0 = input.sweepA.a = body->GetAngle();
        input.sweepA.alpha0 = 0.0f;
        b2TOIOutput output;
        b2TimeOfImpact(&output, &input);
        if (output.state == b2TOIOutput::e_separated) continue;
        float t = output.state == b2TOIOutput::e_overlapped ? 0.0f : output.t;
        // A static collider is only entered by moving into it; a resting trigger keeps it quietly.
        bool report = moved || body->GetType() != b2_staticBody;
        touches.push_back({t, other->order_, other, report});
    }
    // With no touches but a filled touching_, the code goes on, so that the old list is emptied.
    if (touches.empty() && trigger.touching_.empty()) return;
    // What lies earlier on the path is heard first: t 0.2 comes before 0.6, and equal times go by
    // joining order.
    std::sort(touches.begin(), touches.end(), [](const SweepTouch& x, const SweepTouch& y) {
        return x.t != y.t ? x.t < y.t : x.order < y.order;
    });

    std::vector<std::int64_t>& now = impl_->touchingNow;
    now.clear();
    for (const SweepTouch& touch : touches) {
        // Unreported touches are recorded as well: a trigger resting on a wall since it joined
        // stays quiet when it later slides along it.
        now.push_back(touch.order);
        if (!touch.report ||
            std::binary_search(trigger.touching_.begin(), trigger.touching_.end(), touch.order))
            continue;
        PendingContact pc;
        pc.a = &trigger;
        pc.b = touch.other;
        pc.bodyB = touch.other->home_;
        pc.trigger = true;
        impl_->pending.push_back(pc);
    }
    // touching_ must be sorted for the binary search in the next sweep.
    std::sort(now.begin(), now.end());
    trigger.touching_.swap(now);  // the old list's storage serves the next sweep
}

}  // namespace Engine
