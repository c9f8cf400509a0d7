#include "game/guidance/guide_path.h"

#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace guidance {

namespace {

constexpr float kRayHeadroom = 200.0f;  // m above the higher end a ground probe starts

bool onMesh(const engine::NavMesh& mesh, glm::vec3 p) {
    return mesh.calculatePath(p, p).status != engine::NavPathStatus::Invalid;
}

// The ground surface under (x, z), looked for from above `ceiling`.
std::optional<glm::vec3> groundAt(glm::vec3 p, float ceiling, int groundLayers) {
    const glm::vec3 origin{p.x, ceiling, p.z};
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return std::nullopt;
    auto hit = Physics::raycast(origin, {0.0f, -1.0f, 0.0f}, engine::kInfiniteDistance, groundLayers);
    if (!hit) return std::nullopt;
    return hit->point;
}

// `p` itself when on the mesh, else the ground under it when that is.
std::optional<glm::vec3> meshPointAt(const engine::NavMesh& mesh, glm::vec3 p, float ceiling, int groundLayers) {
    if (onMesh(mesh, p)) return p;
    if (auto ground = groundAt(p, ceiling, groundLayers); ground && onMesh(mesh, *ground)) return ground;
    return std::nullopt;
}

}  // namespace

engine::NavPath findGuidePath(const engine::NavMesh& mesh, glm::vec3 from, glm::vec3 to, int groundLayers) {
    engine::NavPath path = mesh.calculatePath(from, to);
    if (path.status != engine::NavPathStatus::Invalid || mesh.empty()) return path;

    const float ceiling = std::max(from.y, to.y) + kRayHeadroom;
    const std::optional<glm::vec3> source = meshPointAt(mesh, from, ceiling, groundLayers);
    const std::optional<glm::vec3> target = meshPointAt(mesh, to, ceiling, groundLayers);
    if (!source || !target) return {};
    return mesh.calculatePath(*source, *target);
}

}  // namespace guidance
