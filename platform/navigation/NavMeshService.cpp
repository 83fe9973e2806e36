#include "platform/navigation/NavMeshService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/navigation/NavMeshDetour.h"

namespace Engine {

struct NavMeshService::Buffers {
    dtPolyRef pathPolys[kMaxPathPolygons];
    float corners[kMaxCorners * 3];
    unsigned char cornerFlags[kMaxCorners];
    dtPolyRef cornerPolys[kMaxCorners];
};

namespace {

// Detour has 16 include-flag bits and the builder sets flag n for area n: the low 16 bits of an
// area mask are the filter. -1 (all areas) lets everything through.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

dtNavMeshQuery& QueryOf(const NavMeshData& data) { return *data.Native().query; }

float SqrDistance(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// The exact nearest point over every polygon the search box touches. Detour's own nearest-poly
// search ranks points above a polygon by height alone and may answer with a point outside the
// box (it tests polygon bounds), so neither would do for "within this distance".
class NearestPointQuery final : public dtPolyQuery {
public:
    NearestPointQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

    void process(const dtMeshTile* /*tile*/, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float d = SqrDistance(closest, center_);
            if (d < bestSqrDistance) {
                bestSqrDistance = d;
                bestRef = refs[i];
                bestArea = polys[i]->getArea();
                std::copy(closest, closest + 3, best);
            }
        }
    }

    float bestSqrDistance = std::numeric_limits<float>::infinity();
    float best[3] = {0.0f, 0.0f, 0.0f};
    dtPolyRef bestRef = 0;
    unsigned char bestArea = 0;

private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

// The nearest mesh point to center inside the box center +- extents, if any.
bool NearestInBox(const NavMeshData& data, const float* center, const float* extents,
                  const dtQueryFilter& filter, NearestPointQuery& nearest) {
    if (dtStatusFailed(QueryOf(data).queryPolygons(center, extents, &filter, &nearest)) || !nearest.bestRef)
        return false;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(nearest.best[axis] - center[axis]) > extents[axis]) return false;
    return true;
}

// A query point is on a mesh within this box: characters pushed against a wall stand inside
// the carved margin, a little off the polygons.
void SnapExtents(const NavMeshData& data, float* extents) {
    const NavMeshAgentType& agent = data.AgentType();
    extents[0] = extents[2] = 2.0f * agent.radius;
    extents[1] = agent.height;
}

// The exact bytes of a build's input: equal keys give equal meshes.
std::string CacheKey(std::span<const NavMeshBuildBox> boxes, const NavMeshAgentType& agent) {
    std::string key;
    auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(agent.agentTypeID);
    add(agent.radius);
    add(agent.height);
    add(agent.maxClimb);
    add(agent.maxSlope);
    key += agent.name;
    key += '\0';
    for (const NavMeshBuildBox& box : boxes) {
        add(box.center.x), add(box.center.y), add(box.center.z);
        add(box.size.x), add(box.size.y), add(box.size.z);
        add(box.yawDegrees);
    }
    return key;
}

}  // namespace

NavMeshService::NavMeshService() : buffers_(std::make_unique<Buffers>()) {}
NavMeshService::~NavMeshService() = default;

int NavMeshService::AddNavMesh(std::shared_ptr<NavMeshData> data) {
    if (!data) throw std::invalid_argument("NavMeshService: cannot register an empty navigation mesh");
    const int handle = nextHandle_++;
    meshes_.push_back({handle, std::move(data)});
    return handle;
}

void NavMeshService::RemoveNavMesh(int handle) {
    std::erase_if(meshes_, [handle](const Entry& e) { return e.handle == handle; });
}

const NavMeshData* NavMeshService::FindNavMesh(int handle) const {
    for (const Entry& e : meshes_)
        if (e.handle == handle) return e.data.get();
    return nullptr;
}

NavMeshBuildResult NavMeshService::BuildShared(std::span<const NavMeshBuildBox> boxes,
                                               const NavMeshAgentType& agent) {
    std::string key = CacheKey(boxes, agent);
    if (auto found = shared_.find(key); found != shared_.end())
        return {NavMeshBuildStatus::Built, found->second};
    NavMeshBuildResult result = NavMeshBuilder::Build(boxes, agent);
    if (result.status == NavMeshBuildStatus::Built) {
        if (shared_.size() >= kSharedMeshes) shared_.clear();
        shared_.emplace(std::move(key), result.data);
    }
    return result;
}

const NavMeshSettings& NavMeshService::Settings() const {
    if (const NavMeshSettings* loaded = settings_.Get()) return *loaded;
    return NavMeshSettings::Default();
}

bool NavMeshService::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    if (!(maxDistance > 0.0f) || meshes_.empty()) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float bestSqr = maxDistance * maxDistance;
    bool found = false;
    for (const Entry& e : meshes_) {
        NearestPointQuery nearest(QueryOf(*e.data), center);
        if (!NearestInBox(*e.data, center, extents, filter, nearest)) continue;
        if (nearest.bestSqrDistance <= bestSqr) {
            bestSqr = nearest.bestSqrDistance;
            hit.position = {nearest.best[0], nearest.best[1], nearest.best[2]};
            hit.mask = 1 << (nearest.bestArea & 15);  // the flag bit the builder gave the area
            found = true;
        }
    }
    if (!found) return false;
    hit.distance = std::sqrt(bestSqr);
    hit.hit = true;
    return true;
}

bool NavMeshService::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (path.corners.capacity() < static_cast<size_t>(kMaxCorners)) path.corners.reserve(kMaxCorners);
    const dtQueryFilter filter = MakeFilter(areaMask);
    const float start[3] = {source.x, source.y, source.z};
    const float end[3] = {target.x, target.y, target.z};

    // The start decides the mesh: the one with the nearest polygon under it.
    const NavMeshData* mesh = nullptr;
    dtPolyRef startRef = 0;
    float startPoint[3] = {0.0f, 0.0f, 0.0f};
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const Entry& e : meshes_) {
        float extents[3];
        SnapExtents(*e.data, extents);
        NearestPointQuery nearest(QueryOf(*e.data), start);
        if (!NearestInBox(*e.data, start, extents, filter, nearest)) continue;
        if (nearest.bestSqrDistance < bestSqr) {
            bestSqr = nearest.bestSqrDistance;
            mesh = e.data.get();
            startRef = nearest.bestRef;
            std::copy(nearest.best, nearest.best + 3, startPoint);
        }
    }
    if (!mesh) return false;
    dtNavMeshQuery& query = QueryOf(*mesh);

    // An end off the mesh still gives a partial path toward the nearest polygon to it: the
    // search box is widened to cover the whole mesh from there.
    float extents[3];
    SnapExtents(*mesh, extents);
    dtPolyRef endRef = 0;
    float endPoint[3];
    NearestPointQuery nearEnd(query, end);
    const bool endOnMesh = NearestInBox(*mesh, end, extents, filter, nearEnd);
    if (endOnMesh) {
        endRef = nearEnd.bestRef;
        std::copy(nearEnd.best, nearEnd.best + 3, endPoint);
    } else {
        const Vector3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
        const float wide[3] = {std::abs(target.x - (lo.x + hi.x) * 0.5f) + (hi.x - lo.x) * 0.5f + 1.0f,
                               std::abs(target.y - (lo.y + hi.y) * 0.5f) + (hi.y - lo.y) * 0.5f + 1.0f,
                               std::abs(target.z - (lo.z + hi.z) * 0.5f) + (hi.z - lo.z) * 0.5f + 1.0f};
        NearestPointQuery nearest(query, end);
        if (NearestInBox(*mesh, end, wide, filter, nearest)) {
            endRef = nearest.bestRef;
            std::copy(nearest.best, nearest.best + 3, endPoint);
        } else {
            endRef = startRef;
            std::copy(startPoint, startPoint + 3, endPoint);
        }
    }

    Buffers& b = *buffers_;
    int polyCount = 0;
    const dtStatus found = query.findPath(startRef, endRef, startPoint, endPoint, &filter, b.pathPolys,
                                          &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polyCount == 0) return false;

    // A search that stops short ends on the polygon nearest the goal; the straight path then
    // stops at that polygon's closest point to it (Detour clamps the end to the last polygon).
    const dtPolyRef last = b.pathPolys[polyCount - 1];
    bool complete = endOnMesh && last == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT);

    int cornerCount = 0;
    const dtStatus straight = query.findStraightPath(startPoint, endPoint, b.pathPolys, polyCount, b.corners,
                                                     b.cornerFlags, b.cornerPolys, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return false;
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) complete = false;

    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({b.corners[3 * i], b.corners[3 * i + 1], b.corners[3 * i + 2]});
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

}  // namespace Engine
