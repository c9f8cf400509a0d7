#pragma once
// The navigation path a guidance line follows. World space, metres.

#include "engine/nav/nav_mesh.h"

#include <glm/vec3.hpp>

namespace guidance {

// The mesh's path from `from` to `to`. When either end is off the mesh, the ends are first tried
// on the ground below them (the surface under `groundLayers`), then the target is walked back
// towards the source to the last point still on the mesh, so a target inside an obstacle, in a
// hole or past the world's edge still gets a Partial line towards it. A source that cannot be put
// on the mesh gives an Invalid path with no corners. A bounded number of queries, never a loop.
engine::NavPath findGuidePath(const engine::NavMesh& mesh, glm::vec3 from, glm::vec3 to, int groundLayers);

}  // namespace guidance
