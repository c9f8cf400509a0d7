#pragma once
// Navigation mesh for path queries over the static ground, built with Recast and queried with
// Detour. World space, metres, y up; positions map straight to Recast's x, y, z.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

// A box the builder fills as a solid, so ground under a tall obstacle is closed rather than left
// as a walkable pocket inside it.
struct NavMeshBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// World-space triangle soup the mesh is built from. Winding does not matter: a triangle is
// walkable when its upward-facing normal is within the slope limit.
struct NavMeshSource {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;      ///< 3 per triangle, into `vertices`
    std::vector<NavMeshBox> boxes; ///< filled by addBox; their faces are also in the triangles

    // An obstacle or a platform; its top is walkable where flat enough.
    void addBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = {1.0f, 0.0f, 0.0f, 0.0f});
    // A ground grid of columns x rows height samples, row-major with x fastest, sample (i, j) at
    // origin + (i * cellSize, heights[j * columns + i], j * cellSize). A size mismatch or fewer than
    // 2 x 2 samples logs one line and adds nothing.
    void addHeightfield(glm::vec3 origin, float cellSize, int columns, int rows, const std::vector<float>& heights);

    bool empty() const { return indices.empty(); }
};

struct NavMeshSettings {
    float cellSize = 0.3f;       ///< horizontal voxel size (m); raised for very large sources, see build()
    float cellHeight = 0.2f;     ///< vertical voxel size (m)
    float agentHeight = 2.0f;    ///< clearance needed above walkable ground (m)
    float agentRadius = 0.6f;    ///< walkable area is shrunk by this from walls and ledges (m)
    float agentMaxClimb = 0.9f;  ///< highest step still walked over (m)
    float agentMaxSlope = 45.0f; ///< steepest walkable ground (degrees from horizontal)
};

enum class NavPathStatus { Invalid, Partial, Complete };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  ///< world space, start and end included; empty when Invalid
};

// Not thread-safe: queries share one search buffer, so use it from the game thread.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // Replaces the current mesh. Returns false, logs one line and leaves the mesh empty on empty
    // input, bad settings or a failed build. A source up to 128 cells a side (38 m at the default
    // cell size) is one tile; larger ones are cut into 128-cell tiles built in parallel. Past
    // 2048 x 2048 cells the cell size is raised to fit (a 2 km world gets ~1 m cells, logged once),
    // which keeps a 2 km world's build near a second.
    bool build(const NavMeshSource& source, const NavMeshSettings& settings = {});
    void clear();
    bool empty() const;
    int tileCount() const;

    // Path between two points, each snapped to the nearest mesh point within a small box around
    // it. Invalid with no corners when either point is off the mesh or the mesh is empty; Partial
    // when the target cannot be reached, ending at the reachable point closest to it.
    NavPath calculatePath(glm::vec3 from, glm::vec3 to) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
