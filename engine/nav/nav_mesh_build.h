#pragma once
// Recast side of NavMesh: turns a source into a tiled Detour mesh. Used by nav_mesh.cpp only.

#include "engine/nav/nav_mesh.h"

#include <memory>
#include <string>

class dtNavMesh;

namespace engine::nav {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const noexcept;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

struct BuildResult {
    DetourMeshPtr mesh;          ///< null on failure
    std::string error;           ///< why it failed, one line
    std::string note;            ///< set when the settings had to be coarsened for the source's size
    float cellSize = 0.0f;       ///< the cell size actually used (m)
    float erodedRadius = 0.0f;   ///< how far walkable ground stays from walls (m), a whole number of cells
    int tiles = 0;
};

BuildResult buildDetourMesh(const NavMeshSource& source, const NavMeshSettings& settings);

}  // namespace engine::nav
