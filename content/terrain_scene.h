#pragma once
// The gameplay scene ("Terrain"): ground, spawn points, triggers, ambience, the interface canvases
// and the hub with every editor-set field filled.

#include <memory>

struct PrefabsContanier;

namespace content {

void buildTerrainScene(const std::shared_ptr<const PrefabsContanier>& container);

}  // namespace content
