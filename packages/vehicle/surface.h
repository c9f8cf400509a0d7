#pragma once
// Ground surfaces: what a surface does to a wheel (its preset), how ground maps to a surface
// (the ground-detection settings, an editor asset shared by cars) and the marker a ground object
// carries to name its surface, as a whole or per region.

#include "packages/vehicle/friction_preset.h"

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pkg::vehicle {

struct SurfacePreset {
    std::string name;
    std::shared_ptr<const FrictionPreset> frictionPreset;  ///< null: the wheel keeps its own
    float rollingResistanceMultiplier = 1.0f;              ///< scales each wheel's rolling resistance
    bool smokeOnSlip = true;    ///< the wheel's smoke shows while it slips here
    bool chunksOnSlip = false;  ///< the wheel throws chunks while it slips here
};

// One row of the settings' surface table; its position in the table is its surface map index.
struct SurfaceMap {
    std::string name;
    std::vector<std::string> tags;  ///< ground objects with one of these tags are this surface
    std::shared_ptr<const SurfacePreset> surfacePreset;
};

struct GroundDetectionSettings {
    std::vector<SurfaceMap> surfaceMaps;
    int fallbackSurfaceMap = 0;  ///< for ground that names no surface; -1: none
    // Particle templates each wheel's surface effects are made from (each may be empty).
    engine::Prefab smokePrefab;
    engine::Prefab chunkPrefab;
    engine::Prefab MudPrefab;  // the game's addition: the mud effect the hub plays

    const SurfaceMap* map(int index) const {
        return index >= 0 && index < static_cast<int>(surfaceMaps.size()) ? &surfaceMaps[index] : nullptr;
    }
};

// A rectangle of ground in world x/z (edges included) that is another surface.
struct SurfaceRegion {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    int surfaceMapIndex = -1;
};

// Put on a ground object (a terrain, a mud pit) to name its surface; regions win over the whole.
class GroundSurface : public engine::Behaviour {
public:
    int surfaceMapIndex = -1;  ///< -1: let the tag or the fallback decide
    std::vector<SurfaceRegion> regions;

    // The surface at a world point of this ground, or -1 when this marker does not say.
    int surfaceAt(const glm::vec3& worldPoint) const;
};

// What a wheel stands on, as the ground detection reports it.
struct WheelSurface {
    int surfaceMapIndex = -1;
    std::shared_ptr<const SurfacePreset> surfacePreset;
};

}  // namespace pkg::vehicle
