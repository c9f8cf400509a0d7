#pragma once
// The garage lineup: one template per car, in car-index order.

#include "engine/core/prefab.h"

#include <memory>
#include <vector>

namespace pkg::vehicle {
struct GroundDetectionSettings;
struct SurfacePreset;
}  // namespace pkg::vehicle

namespace content {

// The tag of every car's root: what the house and mission triggers react to.
inline constexpr const char* kPlayerCarTag = "PlayerCar";

// The physics layer of story mission 1's first hook target: the only one the winch's hook takes
// before the winch has been used once.
inline constexpr int kWinchTutorialTargetLayer = 8;

// The surfaces every car tells apart; the hub's mud rule looks for `mud`.
struct Surfaces {
    std::shared_ptr<const pkg::vehicle::GroundDetectionSettings> settings;
    std::shared_ptr<const pkg::vehicle::SurfacePreset> mud;
    int groundIndex = 0, roadIndex = 1, mudIndex = 2;
};
const Surfaces& surfaces();

std::vector<engine::Prefab> carTemplates();

}  // namespace content
