#include "engine/render/gl/scene_pass.h"

#include "engine/render/camera.h"

#include <GLES3/gl3.h>

namespace engine::gl {

ScenePass::ScenePass(Runtime& runtime) : runtime_(runtime) {}
ScenePass::~ScenePass() = default;

void ScenePass::draw(const Camera& camera, const ScreenMap& map) {
    // The sky, until the world is drawn over it.
    glClearColor(0.53f, 0.71f, 0.89f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
