#pragma once
// A flat heightfield at y = 0 centred on the origin, for stand-ins that walk, ride or drive.

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace packagetest {

inline engine::TerrainCollider& flatGround(int samples = 65, float cellSize = 2.0f) {
    engine::GameObject& ground = engine::GameObject::create("Ground");
    auto& field = ground.addComponent<engine::TerrainCollider>();
    field.columns = field.rows = samples;
    field.cellSize = cellSize;
    const float half = (samples - 1) * cellSize * 0.5f;
    field.origin = glm::vec3(-half, 0.0f, -half);
    field.heights.assign(static_cast<std::size_t>(samples) * samples, 0.0f);
    return field;
}

}  // namespace packagetest
