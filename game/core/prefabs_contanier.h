#pragma once
// The editor's asset container: the car templates, created directly, and the asset references
// of everything the gameplay scene loads. One instance per game, shared by the components that
// name it; no code writes it.

#include "engine/core/assets.h"
#include "engine/core/prefab.h"

#include <vector>

struct PrefabsContanier {
    std::vector<engine::Prefab> Vehicles;  // indexed by the car index ("PlayerCarNumber")
    engine::AssetRef TerrainMissons;       // read by nothing
    engine::AssetRef Character;
    engine::AssetRef Car_UICanvas;
    engine::AssetRef Car_InputCanvas;
    engine::AssetRef Horse;
    std::vector<engine::AssetRef> MissionStoryMode;  // one per story mission, in story order
    engine::AssetRef OpenWorldObject;
    std::vector<engine::AssetRef> OpenWorldCheckPointsMission;     // mission kind 1
    std::vector<engine::AssetRef> openWorldWoodCollectingMission;  // mission kind 0
    std::vector<engine::AssetRef> OpenWorldTrollyAttachMission;    // mission kind 2
};
