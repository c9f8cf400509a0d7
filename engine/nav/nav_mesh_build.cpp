/*
 * Turns a world-space triangle soup into a tiled Detour navigation mesh. buildDetourMesh checks
 * the input, fixes the voxel grid and sorts the triangles into tiles; worker threads then run
 * buildTile, which takes one tile through Recast from voxels to polygons to a block of Detour
 * data. The calling thread waits for the workers, sizes the mesh from what they produced and adds
 * the blocks one by one. The shared Grid has to be complete before a worker starts. Errors travel
 * as strings, and one failed tile fails the whole build.
 */
#include "engine/nav/nav_mesh_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace engine::nav {

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const noexcept { dtFreeNavMesh(mesh); }

namespace {

// Tiles are at most this many cells a side: ~38 m at the default cell size, so a small arena is
// one tile while big ground builds many tiles in parallel. Smaller tiles also keep polygons small,
// and the detail pass, which dominates build time, grows faster than linearly with polygon size.
constexpr int kTileCells = 128;
// Cell budget for the whole source. A 1 km square at 0.5 m or a 2 km square at 1 m fits; past it
// the cell size grows, because time and memory grow with cells and a vehicle-sized agent does
// not need finer ground than that.
constexpr double kMaxCells = 2048.0 * 2048.0;
// Detour's own limit, DT_VERTS_PER_POLYGON, is 6 as well, and dtCreateNavMeshData refuses a tile
// with more.
constexpr int kVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;       // m, longer contour edges get split
constexpr float kEdgeMaxError = 1.3f;         // cells, contour simplification
// Areas are divided by the cell area later, so 6 m^2 at 0.3 m cells is 66 cells.
constexpr float kMinRegionArea = 6.0f;        // m^2, smaller isolated patches are dropped
constexpr float kMergeRegionArea = 36.0f;     // m^2, smaller regions merge into neighbours
constexpr float kDetailSampleCells = 6.0f;    // detail height sampling step, in cells
constexpr float kDetailMaxError = 0.5f;       // m; path corners sit on exact polygon vertices anyway
// Detour's default filter passes a polygon when it shares a flag bit with the filter, so a polygon
// left at 0 is closed to queries.
constexpr unsigned short kWalkableFlag = 1;

// One overload per Recast type lets a single deleter serve every RecastPtr, so an early return
// from buildTile frees whatever stages exist by then.
struct RecastFree {
    void operator()(rcHeightfield* p) const noexcept { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const noexcept { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const noexcept { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const noexcept { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const noexcept { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// dtCreateNavMeshData allocates with Detour's allocator, so the block must go back through dtFree
// rather than delete.
struct DetourFree {
    void operator()(unsigned char* p) const noexcept { dtFree(p); }
};
using TileDataPtr = std::unique_ptr<unsigned char, DetourFree>;

// Keeps the first error Recast reports, so a failed build can say why.
class BuildContext : public rcContext {
public:
    // Logging has to be on: with it off, rcContext drops messages before they reach doLog.
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// What every tile build reads; written before the workers start, read-only after.
struct Grid {
    // Borrowed from the caller of buildDetourMesh, which blocks until the workers are done.
    const NavMeshSource* source = nullptr;
    std::vector<unsigned char> areas;              // per triangle
    // Indexed as tz * tilesX + tx, the same order as the outputs.
    std::vector<std::vector<int>> tileTriangles;   // per tile, triangles overlapping it and its border
    // buildTile copies this and narrows x and z only. The shared bottom height and cell height
    // make neighbouring tiles round heights alike, so their edges meet.
    rcConfig base{};                               // shared settings; bmin/bmax span the whole source
    int tilesX = 0, tilesZ = 0;
    float tileWorldX = 0.0f, tileWorldZ = 0.0f;
};

// Has three outcomes: data set is a built tile, error set is a failure, and neither is a tile with
// nothing walkable, which is no error.
struct TileOutput {
    TileDataPtr data;
    int size = 0;
    int polys = 0;
    std::string error;
};

// Relies on the vector's three floats lying next to each other; the pointer is good only as long
// as the vector.
const float* ptr(const glm::vec3& v) { return &v.x; }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns an empty string for good input. It must run before anything follows an index, because
// the later steps read vertices unchecked.
std::string validate(const NavMeshSource& source, const NavMeshSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    // A limit of 90 degrees is refused because its cosine is about zero, which would leave
    // markWalkable no threshold to tell walls from ground.
    if (!positive(s.cellSize) || !positive(s.cellHeight) || !positive(s.agentHeight) ||
        !nonNegative(s.agentRadius) || !nonNegative(s.agentMaxClimb) || !nonNegative(s.agentMaxSlope) ||
        s.agentMaxSlope >= 90.0f)
        return "bad settings (sizes must be positive, slope in [0, 90) degrees)";
    if (source.indices.size() % 3 != 0) return "index count is not a multiple of 3";
    const int vertexCount = static_cast<int>(source.vertices.size());
    for (int index : source.indices)
        if (index < 0 || index >= vertexCount) return "triangle index out of range";
    for (glm::vec3 v : source.vertices)
        if (!finite(v)) return "vertex is not finite";
    // The rotation test is written as a negated "greater than" so that NaN is refused too. A
    // rotation need not have unit length; fillBox normalizes it.
    for (const NavMeshBox& box : source.boxes)
        if (!finite(box.center) || !finite(box.halfExtents) || !(glm::dot(box.rotation, box.rotation) > 1e-12f))
            return "box is not finite or has no rotation";
    return {};
}

// Walkable means upward-facing within the slope limit, whatever the winding.
std::vector<unsigned char> markWalkable(const NavMeshSource& source, float maxSlopeDegrees) {
    // The upward part of a unit normal is the cosine of the slope. At a 45 degree limit minUp is
    // about 0.707: a 30 degree slope gives 0.866 and is walkable, a 60 degree one gives 0.5 and is
    // not.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    const std::size_t count = source.indices.size() / 3;
    std::vector<unsigned char> areas(count, RC_NULL_AREA);
    for (std::size_t t = 0; t < count; ++t) {
        const glm::vec3 a = source.vertices[source.indices[3 * t]];
        const glm::vec3 b = source.vertices[source.indices[3 * t + 1]];
        const glm::vec3 c = source.vertices[source.indices[3 * t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        // Triangles without area stay unwalkable, which also avoids dividing by zero. Unwalkable
        // triangles are still rasterized, so they go on blocking as walls.
        if (length > 1e-12f && std::abs(n.y) / length > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Marks a box's inside as solid so its faces enclose no walkable pocket (ground under a tall box,
// a platform's underside). Each column through the box gets one blocked span from the vertical
// line through the cell's centre; the rasterized top face merges into it and keeps its area.
void fillBox(rcContext& ctx, rcHeightfield& hf, const NavMeshBox& box, int mergeThreshold) {
    const glm::mat3 rotation = glm::mat3_cast(glm::normalize(box.rotation));
    // The transpose of a pure rotation is its inverse.
    const glm::mat3 toLocal = glm::transpose(rotation);
    const glm::vec3 h = box.halfExtents;
    glm::vec3 reach{0.0f};  // world half-size of the box's bounds
    // Sums how far each turned box axis reaches along the world axes. Half extents of 1 in x and
    // z, turned 45 degrees about y, reach 0.707 + 0.707 = 1.414 in x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(rotation[axis]) * h[axis];
    const glm::vec3 lo = box.center - reach, hi = box.center + reach;
    const float cs = hf.cs;
    // Each tile is handed every box. For one outside this field the clamped range comes out empty
    // and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - hf.bmin[0]) / cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((hi.x - hf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - hf.bmin[2]) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((hi.z - hf.bmin[2]) / cs)));
    const glm::vec3 up = toLocal * glm::vec3(0.0f, 1.0f, 0.0f);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The line starts at world height 0 and its direction has unit length, so the
            // distances tMin and tMax below are world heights.
            const glm::vec3 column(hf.bmin[0] + (x + 0.5f) * cs, 0.0f, hf.bmin[2] + (z + 0.5f) * cs);
            const glm::vec3 o = toLocal * (column - box.center);
            float tMin = -std::numeric_limits<float>::infinity();
            float tMax = std::numeric_limits<float>::infinity();
            bool inside = true;
            for (int axis = 0; axis < 3 && inside; ++axis) {
                // The vertical line runs parallel to this pair of faces: it lies between them
                // along its whole length or nowhere, and dividing by the tiny component would be
                // meaningless.
                if (std::abs(up[axis]) < 1e-6f) {
                    inside = std::abs(o[axis]) <= h[axis];
                    continue;
                }
                float t1 = (-h[axis] - o[axis]) / up[axis], t2 = (h[axis] - o[axis]) / up[axis];
                // A direction pointing against the axis meets the far face first, so the two hits
                // are put in order before they narrow the interval.
                if (t1 > t2) std::swap(t1, t2);
                tMin = std::max(tMin, t1);
                tMax = std::min(tMax, t2);
                inside = tMin <= tMax;
            }
            if (!inside) continue;
            // Heights become cells above the field's floor. With 0.2 m cells and the floor at 0, a
            // box from 0 to 1.5 m gives 0 and 7.5, which round outwards to the span 0 to 8.
            const float bottom = (tMin - hf.bmin[1]) / hf.ch, top = (tMax - hf.bmin[1]) / hf.ch;
            if (top < 0.0f || bottom > RC_SPAN_MAX_HEIGHT) continue;
            // Stopping sMin one below the maximum leaves room for a span at least one cell thick
            // and keeps the next clamp's bounds in order.
            const int sMin = std::clamp(static_cast<int>(std::floor(bottom)), 0, RC_SPAN_MAX_HEIGHT - 1);
            const int sMax = std::clamp(static_cast<int>(std::ceil(top)), sMin + 1, RC_SPAN_MAX_HEIGHT);
            // When spans merge with tops within mergeThreshold cells, Recast keeps the higher area
            // id, so a walkable top wins over RC_NULL_AREA.
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(sMin), static_cast<unsigned short>(sMax),
                      RC_NULL_AREA, mergeThreshold);
        }
    }
}

// Runs on several threads at once: it reads the grid and writes only its own locals and result.
// Each Recast stage needs the output of the one before, so the order is fixed.
TileOutput buildTile(const Grid& grid, int tx, int tz) {
    TileOutput out;
    const std::vector<int>& triangles = grid.tileTriangles[tz * grid.tilesX + tx];
    if (triangles.empty()) return out;

    BuildContext ctx;
    // The lambda holds `out` by reference, so it must be moved explicitly; its unique_ptr cannot
    // be copied.
    auto fail = [&](const char* stage) {
        out.error = std::string(stage) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
        return std::move(out);
    };
    rcConfig cfg = grid.base;
    // Each tile is voxelized with a margin of its neighbours' ground, so erosion and regions see
    // past the seam. At the default settings the margin is 5 cells or 1.5 m, so the second tile,
    // starting at 38.4 m, reads from 36.9 m.
    const float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = grid.base.bmin[0] + tx * grid.tileWorldX - border;
    cfg.bmin[2] = grid.base.bmin[2] + tz * grid.tileWorldZ - border;
    cfg.bmax[0] = grid.base.bmin[0] + (tx + 1) * grid.tileWorldX + border;
    cfg.bmax[2] = grid.base.bmin[2] + (tz + 1) * grid.tileWorldZ + border;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    const NavMeshSource& source = *grid.source;
    for (int t : triangles) {
        const int* tri = &source.indices[3 * static_cast<std::size_t>(t)];
        if (!rcRasterizeTriangle(&ctx, ptr(source.vertices[tri[0]]), ptr(source.vertices[tri[1]]),
                                 ptr(source.vertices[tri[2]]), grid.areas[t], *solid, cfg.walkableClimb))
            return fail("rasterize");
    }
    // Boxes go in before the filters, which judge clearance and ledges from the finished spans.
    for (const NavMeshBox& box : source.boxes) fillBox(ctx, *solid, box, cfg.walkableClimb);

    // This filter comes first because it makes low obstacles walkable; the next two then take away
    // ledges and places without headroom, and it must not undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    // The compact field holds what the later stages need, so the voxels are freed early to lower
    // each worker's peak memory.
    solid.reset();
    // Shrinking the ground by the agent's radius lets path queries treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
    // rcBuildRegions grows its regions from this distance field and cannot run without it.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours");
    if (contours->nconts == 0) return out;  // nothing walkable here
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return fail("polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("detail mesh");
    if (polys->npolys == 0) return out;
    // Polygons store 16-bit vertex indices, with 0xffff kept as the empty mark.
    if (polys->nverts >= 0xffff) return fail("tile has too many vertices");
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Zeroing leaves the off-mesh connections at a count of none and the tile on layer 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants metres, so the rounded cell counts are turned back: a 0.9 m climb at 0.2 m
    // cells became 4 cells, and is 0.8 m here.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    params.tileX = tx;
    // Detour's second tile axis is called y but runs along world z. The coordinates must match the
    // tile's place in the grid, because Detour finds neighbours by them.
    params.tileY = tz;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("detour tile data");
    out.data.reset(data);
    out.size = size;
    out.polys = polys->npolys;
    return out;
}

// The fewest bits that can number `count` items: 1 needs 0, 5 and 8 need 3. For the 22-bit limit,
// 1024 tiles take 10 bits and leave 12, enough for 4096 polygons in the fullest tile.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

// On success the mesh is set and the error is empty; on failure the error says why and no mesh is
// returned. A note about raised cell sizes can accompany either.
BuildResult buildDetourMesh(const NavMeshSource& source, const NavMeshSettings& settings) {
    BuildResult result;
    if (source.empty()) {
        result.error = "nothing to build from";
        return result;
    }
    if (std::string error = validate(source, settings); !error.empty()) {
        result.error = std::move(error);
        return result;
    }

    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Only vertices used by a triangle count, so stray ones do not stretch the grid.
    for (int index : source.indices) {
        lo = glm::min(lo, source.vertices[index]);
        hi = glm::max(hi, source.vertices[index]);
    }
    hi.y += settings.agentHeight;  // room above the highest surface

    float cs = settings.cellSize, ch = settings.cellHeight;
    // Computed in double, and limits the product rather than each side. A 2 km square at 0.3 m
    // would need about 44 million cells, so the size becomes sqrt(4000000 / 4194304), about 0.98
    // m.
    const double area = static_cast<double>(hi.x - lo.x) * (hi.z - lo.z);
    if (area / (static_cast<double>(cs) * cs) > kMaxCells) {
        cs = static_cast<float>(std::sqrt(area / kMaxCells));
        result.note = "cell size raised to " + std::to_string(cs) + " m for a source this large";
    }
    // Recast stores span heights in a few bits, so a tall source needs coarser steps or its top
    // would not fit.
    if ((hi.y - lo.y) / ch > RC_SPAN_MAX_HEIGHT - 1) {
        ch = (hi.y - lo.y) / (RC_SPAN_MAX_HEIGHT - 1);
        result.note += (result.note.empty() ? "" : "; ") +
                       ("cell height raised to " + std::to_string(ch) + " m for a source this tall");
    }

    Grid grid;
    grid.source = &source;
    grid.areas = markWalkable(source, settings.agentMaxSlope);
    rcConfig& cfg = grid.base;
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Must follow the cell size changes above. Rounding favours caution: headroom and radius go
    // up, climb goes down. The defaults give 10 cells of height, 4 of climb and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cs);
    cfg.maxSimplificationError = kEdgeMaxError;
    cfg.minRegionArea = static_cast<int>(kMinRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cs * cs));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = kDetailSampleCells * cs;
    cfg.detailSampleMaxError = kDetailMaxError;
    // Erosion also eats inwards from the field's outer edge. A margin no wider than the radius
    // would leave no spare cells at the seams, where neighbouring tiles have to meet.
    cfg.borderSize = cfg.walkableRadius + 3;
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);

    const int cellsX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cs)));
    const int cellsZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / cs)));
    // A source smaller than a full tile becomes one tile of its own size. Rounding up, 300 cells
    // make (300 + 127) / 128 = 3 tiles, the last partly empty.
    const int tileCellsX = std::min(cellsX, kTileCells), tileCellsZ = std::min(cellsZ, kTileCells);
    grid.tilesX = (cellsX + tileCellsX - 1) / tileCellsX;
    grid.tilesZ = (cellsZ + tileCellsZ - 1) / tileCellsZ;
    grid.tileWorldX = tileCellsX * cs;
    grid.tileWorldZ = tileCellsZ * cs;
    cfg.tileSize = std::max(tileCellsX, tileCellsZ);
    cfg.width = tileCellsX + 2 * cfg.borderSize;
    cfg.height = tileCellsZ + 2 * cfg.borderSize;

    const int tileCount = grid.tilesX * grid.tilesZ;
    grid.tileTriangles.resize(tileCount);
    const float border = cfg.borderSize * cs;
    auto tileRange = [](float from, float to, float size, int tiles) {
        // With 38.4 m tiles and a 1.5 m border, a triangle from 37.5 to 38 m widens to 36 to 39.5
        // m and lands in tiles 0 and 1. Clamping keeps triangles at the outer edge inside the
        // grid.
        return std::pair(std::clamp(static_cast<int>(std::floor(from / size)), 0, tiles - 1),
                         std::clamp(static_cast<int>(std::floor(to / size)), 0, tiles - 1));
    };
    for (std::size_t t = 0; t < source.indices.size() / 3; ++t) {
        const glm::vec3 a = source.vertices[source.indices[3 * t]];
        const glm::vec3 b = source.vertices[source.indices[3 * t + 1]];
        const glm::vec3 c = source.vertices[source.indices[3 * t + 2]];
        // Sorting goes by bounding box, so a slanted triangle may be listed in a tile it misses;
        // rasterizing clips it away there.
        const glm::vec3 tMin = glm::min(a, glm::min(b, c)) - lo, tMax = glm::max(a, glm::max(b, c)) - lo;
        const auto [x0, x1] = tileRange(tMin.x - border, tMax.x + border, grid.tileWorldX, grid.tilesX);
        const auto [z0, z1] = tileRange(tMin.z - border, tMax.z + border, grid.tileWorldZ, grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) grid.tileTriangles[z * grid.tilesX + x].push_back(static_cast<int>(t));
    }

    // Tiles build independently; the workers only read the grid and each writes its own slot.
    std::vector<TileOutput> outputs(tileCount);
    // Handing out tiles one at a time gives each to exactly one worker and evens out the load when
    // some tiles take longer.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < tileCount;)
            outputs[i] = buildTile(grid, i % grid.tilesX, i / grid.tilesX);
    };
    // One core is left to the game thread, which keeps running frames while a scene's mesh builds.
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0 when unknown, which gives one worker. Eight cores give
    // 7, but never more workers than tiles.
    const int workers = std::min<int>(tileCount, static_cast<int>(cores > 2 ? cores - 1 : 1));
    if (workers <= 1) {
        work();
    } else {
        // Leaving this block joins the threads, so the outputs are complete when they are read
        // below.
        std::vector<std::jthread> threads;
        for (int i = 0; i < workers; ++i) threads.emplace_back(work);
    }

    int tiles = 0, maxPolys = 0;
    // Read in tile order, so with several failures the reported one does not depend on thread
    // timing.
    for (const TileOutput& out : outputs) {
        if (!out.error.empty()) {
            result.error = out.error;
            return result;
        }
        if (out.data) {
            ++tiles;
            maxPolys = std::max(maxPolys, out.polys);
        }
    }
    if (tiles == 0) {
        result.error = "no walkable ground";
        return result;
    }
    // Detour packs tile and polygon indices into 22 bits of a 32-bit reference.
    if (bitsFor(tiles) + bitsFor(maxPolys) > 22) {
        result.error = "too many tiles or polygons (" + std::to_string(tiles) + " tiles, up to " +
                       std::to_string(maxPolys) + " polygons each)";
        return result;
    }

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // The same corner that buildTile measures its tiles from; the tile sizes leave out the border.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = grid.tileWorldX;
    params.tileHeight = grid.tileWorldZ;
    // Counts filled tiles only, as Detour looks tiles up by coordinates and gaps in the grid need
    // no slot.
    params.maxTiles = tiles;
    params.maxPolys = maxPolys;
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        result.error = "detour mesh init";
        return result;
    }
    for (TileOutput& out : outputs) {
        if (!out.data) continue;
        // Adding changes the mesh and links the tile to neighbours already there, so it stays on
        // one thread. Detour takes the block only on success; after a failure `out` still owns and
        // frees it.
        if (dtStatusFailed(mesh->addTile(out.data.get(), out.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            result.error = "detour add tile";
            return result;
        }
        out.data.release();  // the mesh frees it now
    }
    result.mesh = std::move(mesh);
    result.cellSize = cs;
    // The radius really removed, rounded up to whole cells: 0.5 m at 0.3 m cells becomes 0.6 m.
    result.erodedRadius = cfg.walkableRadius * cs;
    result.tiles = tiles;
    return result;
}

}  // namespace engine::nav
