#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Quaternion.h"
#include "platform/navigation/NavMeshDetour.h"

namespace Engine {
namespace {

// Corner i of a box has x, y, z set by bits 0, 1, 2. Each face lists its corners so that
// cross(b - a, c - a) points out of the box: Recast reads the normal that way.
constexpr int kFaces[6][4] = {
    {2, 6, 7, 3},  // +y: the floor
    {0, 1, 5, 4},  // -y
    {1, 3, 7, 5},  // +x
    {0, 4, 6, 2},  // -x
    {4, 5, 7, 6},  // +z
    {0, 2, 3, 1},  // -z
};

// Recast's walkable marker is turned into area 0 for Detour: the area mask bit 0 is "walkable".
constexpr unsigned char kWalkableArea = 0;

// Keeps Recast's error messages so a failed build can say why.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    const std::string& LastError() const { return lastError_; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError_.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }

private:
    std::string lastError_;
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

[[noreturn]] void Fail(const BuildContext& ctx, const char* step) {
    std::string message = std::string("NavMeshBuilder: ") + step + " failed";
    if (!ctx.LastError().empty()) message += ": " + ctx.LastError();
    throw std::runtime_error(message);
}

// Whole cells for a length, forgiving the float error of lengths that are exact multiples.
int CeilCells(float length, float cell) { return static_cast<int>(std::ceil(length / cell - 1e-4f)); }
int FloorCells(float length, float cell) { return static_cast<int>(std::floor(length / cell + 1e-4f)); }

// How far box sides are pulled in before rasterising [world units].
constexpr float kBoundaryInset = 1e-3f;

bool HasFootprint(const NavMeshBuildBox& box) {
    return std::abs(box.size.x) > 0.0f && std::abs(box.size.z) > 0.0f && std::isfinite(box.center.x) &&
           std::isfinite(box.center.y) && std::isfinite(box.center.z);
}

}  // namespace

void NavMeshBuilder::Validate(const NavMeshAgentType& agent) {
    auto fail = [&](const char* field, const char* rule) {
        throw std::invalid_argument("NavMeshAgentType '" + agent.name + "': " + field + " must be " + rule);
    };
    if (!(agent.radius > 0.0f)) fail("radius", "greater than 0");
    if (!(agent.height > 0.0f)) fail("height", "greater than 0");
    if (!(agent.maxClimb >= 0.0f)) fail("maxClimb", "0 or more");
    if (!(agent.maxSlope >= 0.0f && agent.maxSlope < 90.0f))
        fail("maxSlope", "at least 0 and below 90 degrees");
}

void NavMeshBuilder::AppendBox(const NavMeshBuildBox& box, NavMeshTriangles& out) {
    const Quaternion turn = Quaternion::AngleAxis(box.yawDegrees, Vector3::Up());
    // Negative sizes (mirrored scale) describe the same solid; keep the faces pointing out.
    const Vector3 half{std::abs(box.size.x) * 0.5f, std::abs(box.size.y) * 0.5f, std::abs(box.size.z) * 0.5f};
    const int base = static_cast<int>(out.vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                            (i & 4) ? half.z : -half.z};
        const Vector3 world = box.center + turn * local;
        out.vertices.insert(out.vertices.end(), {world.x, world.y, world.z});
    }
    for (const auto& face : kFaces) {
        out.indices.insert(out.indices.end(), {base + face[0], base + face[1], base + face[2]});
        out.indices.insert(out.indices.end(), {base + face[0], base + face[2], base + face[3]});
    }
}

namespace {

// The boxes that have a footprint, and their triangles.
struct Solids {
    NavMeshTriangles soup;
    std::vector<NavMeshBuildBox> boxes;
};

Solids MakeSolids(std::span<const NavMeshBuildBox> boxes) {
    // Recast claims every cell a face touches, so a face lying exactly on a cell boundary (boxes
    // at whole-number places often do) would claim the next cell too and carve a cell more on
    // that side. Shrinking the footprint by a hair keeps such faces inside their own cell.
    Solids solids;
    for (const NavMeshBuildBox& box : boxes) {
        if (!HasFootprint(box)) continue;
        NavMeshBuildBox solid = box;
        solid.size.x = std::max(std::abs(box.size.x) - 2.0f * kBoundaryInset, kBoundaryInset);
        solid.size.z = std::max(std::abs(box.size.z) - 2.0f * kBoundaryInset, kBoundaryInset);
        NavMeshBuilder::AppendBox(solid, solids.soup);
        solids.boxes.push_back(solid);
    }
    return solids;
}

rcConfig MakeConfig(const NavMeshAgentType& agent, const NavMeshTriangles& soup) {
    rcConfig cfg{};
    // Erosion works in whole cells. A third of the radius per cell makes the carve never short of
    // the radius and at most a cell (a third of it) long, and still gives about 32k cells on a
    // 30 x 30 arena (130k on 60 x 60), which builds in milliseconds. Half the radius would need
    // less than half the cells but let the carve overshoot by up to half the radius.
    cfg.cs = agent.radius / static_cast<float>(NavMeshBuilder::kCellsPerRadius);
    cfg.ch = NavMeshBuilder::kCellHeight;
    cfg.walkableSlopeAngle = agent.maxSlope;
    cfg.walkableHeight = std::max(3, CeilCells(agent.height, cfg.ch));
    cfg.walkableClimb = FloorCells(agent.maxClimb, cfg.ch);
    cfg.walkableRadius = NavMeshBuilder::kCellsPerRadius;
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    // Contour edges may leave the voxel outline by at most this many cells; kept near one cell
    // so simplified walls do not eat into the radius margin.
    cfg.maxSimplificationError = 1.1f;
    // Islands smaller than about 8 x 8 cells are dropped: the tops of pillars and thin walls are
    // no place to stand.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes 0 (no height samples) or at least 0.9 here; 0 hangs or crashes the packaged
    // library, so small agents sample at 0.9.
    cfg.detailSampleDist = std::max(cfg.cs * 6.0f, 0.9f);
    cfg.detailSampleMaxError = cfg.ch;

    const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
    rcCalcBounds(soup.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Recast rounds a floor up to the next voxel top. Heights are mostly authored in tenths, so
    // the voxel grid is set in world tenths, offset to put them just under a voxel top: the mesh
    // then lies a hundredth above such floors instead of up to a whole voxel.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 0.9f) * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    constexpr int kMaxGridCells = NavMeshBuilder::kMaxGridCells;
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells)
        throw std::runtime_error("NavMeshBuilder: the geometry spans " + std::to_string(cfg.width) + " x " +
                                 std::to_string(cfg.height) + " cells; one tile holds at most " +
                                 std::to_string(kMaxGridCells) + " per side (agent '" + agent.name + "')");
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
        throw std::runtime_error("NavMeshBuilder: the geometry is too tall for the voxel height range");
    return cfg;
}

using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;

// The triangles as voxels, filtered down to the spans an agent can stand on.
CompactHeightfield Rasterise(BuildContext& ctx, const rcConfig& cfg, const NavMeshTriangles& soup) {
    const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
    const int triangleCount = static_cast<int>(soup.indices.size() / 3);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        Fail(ctx, "creating the heightfield");

    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), vertexCount,
                            soup.indices.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), vertexCount, soup.indices.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        Fail(ctx, "rasterising the boxes");

    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        Fail(ctx, "compacting the heightfield");
    return compact;
}

// Removes the floor inside the solids and keeps the agent radius away from every edge.
void Carve(BuildContext& ctx, const rcConfig& cfg, std::span<const NavMeshBuildBox> solids,
           rcCompactHeightfield& compact) {
    // Triangles only give a box its surfaces: a box taller than the agent would leave the floor
    // inside it standing, with its own top as a roof. Boxes are solid, so whatever floor lies
    // inside one (below its top face) is removed, as Recast's convex volumes do.
    for (const NavMeshBuildBox& box : solids) {
        NavMeshTriangles footprint;
        NavMeshBuilder::AppendBox(box, footprint);
        const float* v = footprint.vertices.data();
        const float quad[12] = {v[0], v[1], v[2], v[3], v[4], v[5], v[15], v[16], v[17], v[12], v[13], v[14]};
        const float bottom = box.center.y - std::abs(box.size.y) * 0.5f;
        const float top = box.center.y + std::abs(box.size.y) * 0.5f;
        if (top - cfg.ch > bottom)
            rcMarkConvexPolyArea(&ctx, quad, 4, bottom, top - cfg.ch, RC_NULL_AREA, compact);
    }

    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, compact)) Fail(ctx, "carving by the agent radius");
}

// The walkable area as polygons with their height detail; no polygons when none is left.
struct PolygonMesh {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

PolygonMesh BuildPolygonMesh(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& compact) {
    if (!rcBuildDistanceField(&ctx, compact)) Fail(ctx, "building the distance field");
    if (!rcBuildRegions(&ctx, compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        Fail(ctx, "building regions");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        Fail(ctx, "tracing contours");
    if (contours->nconts == 0) return {};

    PolygonMesh mesh;
    mesh.polys.reset(rcAllocPolyMesh());
    if (!mesh.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh.polys))
        Fail(ctx, "building polygons");
    if (mesh.polys->npolys == 0) return {};
    if (mesh.polys->nverts >= 0xffff)
        throw std::runtime_error("NavMeshBuilder: too many vertices for one tile");

    mesh.detail.reset(rcAllocPolyMeshDetail());
    if (!mesh.detail || !rcBuildPolyMeshDetail(&ctx, *mesh.polys, compact, cfg.detailSampleDist,
                                               cfg.detailSampleMaxError, *mesh.detail))
        Fail(ctx, "building the height detail");
    return mesh;
}

// Detour's searchable mesh made from the polygons (whose areas it renumbers for Detour).
std::shared_ptr<NavMeshData> MakeDetourData(rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                                            const rcConfig& cfg, const NavMeshAgentType& agent) {
    // Detour filters by 16 flag bits; area n sets flag bit n, so an area mask is a flag mask.
    std::vector<unsigned short> flags(static_cast<size_t>(polys.npolys));
    for (int i = 0; i < polys.npolys; ++i) {
        if (polys.areas[i] == RC_WALKABLE_AREA) polys.areas[i] = kWalkableArea;
        flags[static_cast<size_t>(i)] = static_cast<unsigned short>(1u << (polys.areas[i] & 15u));
    }

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = flags.data();
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.maxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tile, &tileSize))
        throw std::runtime_error("NavMeshBuilder: Detour could not make the mesh data");

    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(tile);
        throw std::runtime_error("NavMeshBuilder: out of memory for the Detour mesh");
    }
    // With DT_TILE_FREE_DATA the mesh owns the tile once init succeeds, not before.
    if (dtStatusFailed(mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tile);
        throw std::runtime_error("NavMeshBuilder: Detour could not load the mesh data");
    }

    const Vector3 boundsMin{polys.bmin[0], polys.bmin[1], polys.bmin[2]};
    const Vector3 boundsMax{polys.bmax[0], polys.bmax[1], polys.bmax[2]};
    return std::make_shared<NavMeshData>(std::make_unique<NavMeshData::Detour>(mesh.release()), agent,
                                         boundsMin, boundsMax, polys.npolys);
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(std::span<const NavMeshBuildBox> boxes,
                                         const NavMeshAgentType& agent) {
    Validate(agent);
    const Solids solids = MakeSolids(boxes);
    if (solids.boxes.empty()) return {NavMeshBuildStatus::NoGeometry, nullptr};

    BuildContext ctx;
    const rcConfig cfg = MakeConfig(agent, solids.soup);
    CompactHeightfield compact = Rasterise(ctx, cfg, solids.soup);
    Carve(ctx, cfg, solids.boxes, *compact);
    PolygonMesh mesh = BuildPolygonMesh(ctx, cfg, *compact);
    if (!mesh.polys) return {NavMeshBuildStatus::NoWalkableArea, nullptr};
    return {NavMeshBuildStatus::Built, MakeDetourData(*mesh.polys, *mesh.detail, cfg, agent)};
}

}  // namespace Engine
