#pragma once
// What an object is drawn as: a box, sphere, capsule or cylinder in its local space, in one of
// its renderer's material slots. It has no effect on physics. An object's shapes stand in for
// its colliders in the picture: one of zero size draws nothing and hides them (a car body drawn
// by its parts).

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {

enum class MeshShapeKind { Box, Sphere, Capsule, Cylinder };

class MeshShape : public Component {
public:
    MeshShapeKind kind = MeshShapeKind::Box;
    glm::vec3 center{0.0f};  ///< local
    glm::vec3 size{1.0f};    ///< full extents, local; a capsule or cylinder runs along y
    int materialSlot = 0;    ///< the renderer's material it is drawn in (the last when past the end)
    // A pose put before the shape's, asked only when it is drawn (a wheel's spin and steer).
    std::function<glm::mat4()> localPose;
};

// The colours of a heightfield ground, read once each time its mesh is built (world x, z).
class GroundPaint : public Component {
public:
    std::function<glm::vec4(float x, float z)> colourAt;
};

}  // namespace engine
