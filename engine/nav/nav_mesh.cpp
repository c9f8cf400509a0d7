/*
 * Collects world-space triangles and solid boxes, has them turned into a Detour mesh, and answers
 * path queries on the result. Boxes and height grids append to the same vertex and index arrays,
 * so they can be mixed in any order. A successful build stores the mesh with a query object and a
 * snapping box sized from the erosion the builder applied; a failed one leaves no mesh. A path
 * query snaps both ends onto the mesh, searches for a corridor of polygons between them, then
 * pulls that corridor into corner points.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_build.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int kSearchNodes = 65535;      // Detour's ceiling; a cross-map search on a 2 km world needs many
constexpr int kMaxPathPolygons = 16384;
constexpr float kSearchMargin = 1.5f;    // m beyond the eroded edge a point may lie and still snap on

struct QueryFree {
    void operator()(dtNavMeshQuery* query) const noexcept { dtFreeNavMeshQuery(query); }
};

}  // namespace

void NavMeshSource::addBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
    // Written as negated comparisons so that NaN, which fails every comparison, is rejected along
    // with negative sizes and a zero quaternion. A zero half extent passes and gives a flat box.
    if (!(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f) ||
        !(glm::dot(rotation, rotation) > 1e-12f)) {
        Log::current().error("NavMeshSource: box with negative half extents or no rotation ignored");
        return;
    }
    const glm::mat3 r = glm::mat3_cast(glm::normalize(rotation));
    // Taken before the corners go in, so the face indices land on this box's own vertices whatever
    // the source already holds.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits 1 and 4 set, so it lies at +x, -y, +z.
        const glm::vec3 corner((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                               (i & 4) ? halfExtents.z : -halfExtents.z);
        vertices.push_back(center + r * corner);
    }
    // Two triangles per face, corners numbered by bits (x = 1, y = 2, z = 4).
    static constexpr std::array<int, 36> kFaces = {0, 2, 6, 0, 6, 4,  1, 5, 7, 1, 7, 3,  0, 4, 5, 0, 5, 1,
                                                   2, 3, 7, 2, 7, 6,  0, 1, 3, 0, 3, 2,  4, 6, 7, 4, 7, 5};
    for (int corner : kFaces) indices.push_back(base + corner);
    boxes.push_back({center, halfExtents, rotation});
}

void NavMeshSource::addHeightfield(glm::vec3 origin, float cellSize, int columns, int rows,
                                   const std::vector<float>& heights) {
    if (columns < 2 || rows < 2 || !(cellSize > 0.0f) ||
        heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        Log::current().error("NavMeshSource: heightfield of " + std::to_string(columns) + " x " +
                             std::to_string(rows) + " samples with " + std::to_string(heights.size()) +
                             " heights ignored");
        return;
    }
    const int base = static_cast<int>(vertices.size());
    vertices.reserve(vertices.size() + heights.size());
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            vertices.push_back(origin + glm::vec3(i * cellSize, heights[j * columns + i], j * cellSize));
    indices.reserve(indices.size() + static_cast<std::size_t>(columns - 1) * (rows - 1) * 6);
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            // With 3 columns, base 0 and i = j = 1 this gives a = 4, b = 5, c = 7, d = 8; the
            // cell's two triangles share the edge from b to c.
            const int a = base + j * columns + i, b = a + 1, c = a + columns, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

struct NavMesh::Impl {
    nav::DetourMeshPtr mesh;
    // Declared after the mesh so that it is destroyed first, since the query keeps a pointer to
    // the mesh.
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    glm::vec3 searchExtents{0.0f};
    int tiles = 0;

    // Detour clamps the search box into each tile's bounds, so a point far below a tile still
    // finds it; the nearest point must really lie inside the box around `point`.
    bool snap(glm::vec3 point, dtPolyRef& ref, glm::vec3& onMesh) const {
        const dtQueryFilter filter;
        dtPolyRef found = 0;
        // Detour reports success with a zero reference when the box touches no polygon, so both
        // are tested.
        if (dtStatusFailed(query->findNearestPoly(&point.x, &searchExtents.x, &filter, &found, &onMesh.x)) || !found)
            return false;
        const glm::vec3 offset = glm::abs(onMesh - point);
        if (offset.x > searchExtents.x || offset.y > searchExtents.y || offset.z > searchExtents.z) return false;
        ref = found;
        return true;
    }
};

NavMesh::NavMesh() = default;
// Defined here, where Impl is complete, because unique_ptr cannot delete a type that is only
// forward-declared.
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::build(const NavMeshSource& source, const NavMeshSettings& settings) {
    impl_.reset();
    nav::BuildResult built = nav::buildDetourMesh(source, settings);
    if (!built.mesh) {
        Log::current().error("NavMesh: build failed: " + built.error);
        return false;
    }
    if (!built.note.empty()) Log::current().info("NavMesh: " + built.note);

    auto impl = std::make_unique<Impl>();
    impl->query.reset(dtAllocNavMeshQuery());
    // The query stores the raw mesh pointer; moving the owner into impl afterwards leaves that
    // address unchanged.
    if (!impl->query || dtStatusFailed(impl->query->init(built.mesh.get(), kSearchNodes))) {
        Log::current().error("NavMesh: build failed: could not set up path search");
        return false;
    }
    impl->mesh = std::move(built.mesh);
    // At the default settings an eroded radius of 0.6 m gives 2.1 m sideways, with 2 m up and
    // down.
    const float horizontal = built.erodedRadius + kSearchMargin;
    impl->searchExtents = {horizontal, settings.agentHeight, horizontal};
    impl->tiles = built.tiles;
    // Assigned last, so empty() turns false only once mesh and query are both ready.
    impl_ = std::move(impl);
    return true;
}

void NavMesh::clear() { impl_.reset(); }

bool NavMesh::empty() const { return !impl_; }

int NavMesh::tileCount() const { return impl_ ? impl_->tiles : 0; }

NavPath NavMesh::calculatePath(glm::vec3 from, glm::vec3 to) const {
    NavPath path;
    if (!impl_) return path;
    dtNavMeshQuery& query = *impl_->query;
    const dtQueryFilter filter;  // every walkable polygon, every area at cost 1

    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!impl_->snap(from, startRef, start) || !impl_->snap(to, endRef, end)) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int polyCount = 0;
    const dtStatus found =
        query.findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polyCount == 0) return path;
    // An unreachable target ends the path on the reached polygon nearest to it.
    const bool reached = polys[polyCount - 1] == endRef && !dtStatusDetail(found, DT_BUFFER_TOO_SMALL);
    // The end point was snapped onto the target's polygon. When the corridor stops short it has to
    // move onto the last polygon reached, or the corner pass would aim outside the corridor.
    if (polys[polyCount - 1] != endRef) query.closestPointOnPoly(polys[polyCount - 1], &to.x, &end.x, nullptr);

    // Room for start, end and one turn per polygon: 5 polygons give 7 corners.
    const int maxCorners = polyCount + 2;
    std::vector<glm::vec3> corners(maxCorners);
    int cornerCount = 0;
    const dtStatus straight = query.findStraightPath(&start.x, &end.x, polys.data(), polyCount, &corners[0].x,
                                                     nullptr, nullptr, &cornerCount, maxCorners, 0);
    if (dtStatusFailed(straight) || cornerCount == 0) return path;
    corners.resize(cornerCount);
    path.corners = std::move(corners);
    path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

}  // namespace engine
