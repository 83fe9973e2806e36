// PhysicsWorld's queries: rays and circle overlaps on the plane.
#include <algorithm>
#include <stdexcept>

#include "platform/physics/PhysicsWorldImpl.h"

namespace Engine {

using detail::ColliderOf;
using detail::FixtureQuery;
using detail::StaticTrigger;

// Queries ------------------------------------------------------------------------------------

namespace {

// Nearest hit so far; equal distances go to the collider that joined first, whatever order the
// trees report them in.
struct NearestHit {
    Collider* collider = nullptr;
    std::int64_t order = 0;
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;

    void Offer(Collider* c, std::int64_t o, b2Vec2 n, float f) {
        // With hits at fraction 0.4 from orders 7 and 3, order 3 wins in either sequence; the
        // first offer is taken whatever its fraction.
        if (!collider || f < fraction || (f == fraction && o < order)) {
            collider = c;
            order = o;
            normal = n;
            fraction = f;
        }
    }
};

}  // namespace

// Works on the plane: direction loses its y, and maxDistance is measured along x and z. Box2D
// finds the fixtures, the trigger table is tested separately, and both feed one NearestHit. hit is
// written only when the result is true.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers) {
    // Written as a negation so that NaN is refused too.
    if (!(maxDistance >= 0.0f))
        throw std::invalid_argument("PhysicsWorld::Raycast: maxDistance must be 0 or more");
    if (autoSync_) SyncTransforms();
    b2Vec2 d(direction.x, direction.z);
    float length = d.Length();
    if (length < 1e-6f || maxDistance == 0.0f) return false;
    // Direction (3, 5, 4) has length 5 on the plane and becomes (0.6, 0.8); one pointing straight
    // up or down has already returned false.
    d *= 1.0f / length;
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const b2Vec2 p1(origin.x, origin.z);
    const b2Vec2 p2 = p1 + reach * d;
    NearestHit nearest;

    struct WorldRay final : b2RayCastCallback {
        NearestHit* nearest;
        bool includeTriggers;
        float height;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& n, float fraction) override {
            if (f->IsSensor() && !includeTriggers) return -1.0f;
            Collider* c = ColliderOf(f);
            // Ground counts only for a ray that starts below its top: with a top at 0, height 0.5
            // skips the box and -0.2 can hit it. Returning -1 makes Box2D pass over the fixture
            // and carry on.
            if (c->ground_ && !(height < c->groundTop_)) return -1.0f;
            nearest->Offer(c, c->order_, n, fraction);
            // Cuts the ray at this hit, so Box2D stops looking at anything farther away.
            return fraction;
        }
    } worldRay;
    worldRay.nearest = &nearest;
    worldRay.includeTriggers = includeTriggers;
    worldRay.height = origin.y;
    world_->RayCast(&worldRay, p1, p2);

    if (includeTriggers) {
        // Static triggers have no Box2D fixture. The same segment is used here, so their fractions
        // compare directly with those above; a freed slot has a null collider.
        const b2RayCastInput input{p1, p2, 1.0f};
        for (const StaticTrigger& entry : impl_->triggers) {
            b2RayCastOutput out;
            if (entry.collider && entry.Shape().RayCast(&out, input, entry.xf, 0))
                nearest.Offer(entry.collider, entry.collider->order_, out.normal, out.fraction);
        }
    }

    if (!nearest.collider) return false;
    // reach turns the fraction back into a distance: 0.25 of a reach of 10 is 2.5.
    b2Vec2 point = p1 + (nearest.fraction * reach) * d;
    hit.collider = nearest.collider;
    hit.rigidbody = nearest.collider->home_;
    hit.point = {point.x, origin.y, point.y};
    hit.normal = {nearest.normal.x, 0.0f, nearest.normal.y};
    hit.distance = nearest.fraction * reach;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vector3 center, float radius, bool includeTriggers) {
    if (!(radius >= 0.0f))
        throw std::invalid_argument("PhysicsWorld::OverlapCircle: radius must be 0 or more");
    if (autoSync_) SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform at(b2Vec2(center.x, center.z), b2Rot(0.0f));
    // The square around the circle only narrows the candidates; the exact shape tests below
    // decide.
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.z - radius);
    box.upperBound.Set(center.x + radius, center.z + radius);
    std::vector<Collider*> out;

    FixtureQuery query;
    world_->QueryAABB(&query, box);
    for (b2Fixture* f : query.found) {
        if (f->IsSensor() && !includeTriggers) continue;
        if (const Collider* c = ColliderOf(f); c->ground_ && !(center.y < c->groundTop_)) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform()))
            out.push_back(ColliderOf(f));
    }
    if (includeTriggers)
        for (const StaticTrigger& entry : impl_->triggers)
            if (entry.collider && b2TestOverlap(box, entry.Bounds()) &&
                b2TestOverlap(&circle, 0, &entry.Shape(), 0, at, entry.xf))
                out.push_back(entry.collider);
    // Tree order can change as things move, so results are put in the order the colliders joined.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->order_ < y->order_; });
    return out;
}

}  // namespace Engine
