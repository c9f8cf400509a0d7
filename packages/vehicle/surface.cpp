/*
 * Finds the surface under a world point from its x and z alone, height ignored; where regions
 * overlap, the earliest in the list wins.
 */
#include "packages/vehicle/surface.h"

namespace pkg::vehicle {

int GroundSurface::surfaceAt(const glm::vec3& p) const {
    for (const SurfaceRegion& r : regions) {
        if (p.x >= r.min.x && p.x <= r.max.x && p.z >= r.min.y && p.z <= r.max.y) return r.surfaceMapIndex;
    }
    return surfaceMapIndex;
}

}  // namespace pkg::vehicle
