#pragma once
// A flat heightfield at y = 0 centred on the origin, for stand-ins that walk, ride or drive.

#include "tests/packages/support/sloped_ground.h"

namespace packagetest {

inline engine::TerrainCollider& flatGround(int samples = 65, float cellSize = 2.0f) {
    return slopedGround(0.0f, -1e6f, samples, cellSize);
}

}  // namespace packagetest
