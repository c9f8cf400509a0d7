#pragma once
// A heightfield rising along +z at a constant slope, for stand-ins that walk or ride up, down and
// across it. Height 0 at the origin; with `flatBefore`, flat (y = 0) for z below it and a bank
// rising from there.

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace packagetest {

inline engine::TerrainCollider& slopedGround(float degrees, float flatBefore = -1e6f, int samples = 81,
                                             float cellSize = 1.0f) {
    engine::GameObject& ground = engine::GameObject::create("Ground");
    auto& field = ground.addComponent<engine::TerrainCollider>();
    field.columns = field.rows = samples;
    field.cellSize = cellSize;
    const float half = (samples - 1) * cellSize * 0.5f;
    field.origin = glm::vec3(-half, 0.0f, -half);
    const float rise = std::tan(glm::radians(degrees));
    field.heights.resize(static_cast<std::size_t>(samples) * samples);
    for (int j = 0; j < samples; ++j) {
        const float z = j * cellSize - half;
        const float height = rise * (std::max(z, flatBefore) - std::max(0.0f, flatBefore));
        std::fill_n(field.heights.begin() + static_cast<std::ptrdiff_t>(j) * samples, samples, height);
    }
    return field;
}

}  // namespace packagetest
