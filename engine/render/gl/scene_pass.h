#pragma once
// The world as one camera sees it, drawn into the camera's rect of the target: the sky, the
// terrain, every rendered or collider-backed object, line renderers and particles.

#include "engine/render/gl/frame_renderer.h"

namespace engine {
class Camera;
class Runtime;
}  // namespace engine

namespace engine::gl {

class ScenePass {
public:
    explicit ScenePass(Runtime& runtime);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Draws into the camera's rect (already set as the viewport and scissor).
    void draw(const Camera& camera, const ScreenMap& map);

private:
    Runtime& runtime_;
};

}  // namespace engine::gl
