#pragma once
// The navigation path a guidance line follows. World space, metres.

#include "engine/nav/nav_mesh.h"

#include <glm/vec3.hpp>

namespace guidance {

// The mesh's path from `from` to `to`. An end off the mesh is tried on the ground below it (the
// surface under `groundLayers`), where the mesh lies on a ground whose pivot sits elsewhere. A
// target with no mesh at it or under it (past the world's edge) gives an Invalid
// path with no corners, so the line is empty rather than heading somewhere the target is not; a
// target on the mesh that the source cannot reach gives the mesh's Partial path towards it.
engine::NavPath findGuidePath(const engine::NavMesh& mesh, glm::vec3 from, glm::vec3 to, int groundLayers);

}  // namespace guidance
