#pragma once
// The scene's two shader programs: lit meshes (lambert from one sun plus ambient) and the sky's
// gradient.

#include <glm/glm.hpp>

namespace engine::gl {

struct SceneProgram {
    unsigned id = 0;
    int viewProjection = -1, model = -1, normalMatrix = -1, tint = -1, sunDirection = -1, lit = -1;
};

struct SkyProgram {
    unsigned id = 0;
    int top = -1, bottom = -1;
};

// Zero ids when the driver refuses them (the reason is in the log).
SceneProgram makeSceneProgram();
SkyProgram makeSkyProgram();

// Vertex layout of every scene buffer: position, normal, colour.
struct SceneVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
};
// Points the bound vertex array at the bound buffer's SceneVertex fields.
void setSceneVertexLayout();

}  // namespace engine::gl
