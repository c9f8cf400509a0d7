#pragma once
// Texts standing in the world (TextMesh), drawn for one camera over its view of the scene and
// under the canvases: each centred where its object stands, facing the camera, as tall as its
// characterSize (one em) is at that depth. One behind the camera, outside its view or under a
// canvas (screen space, not the world) is left out.

#include "engine/render/gl/frame_renderer.h"

#include <cstddef>
#include <vector>

namespace engine {
class Camera;
class Runtime;
class TextMesh;
}  // namespace engine

namespace engine::gl {

class UiBatch;
class UiFont;

class WorldTextPass {
public:
    explicit WorldTextPass(Runtime& runtime) : runtime_(runtime) {}

    // The texts to show this frame, once for all cameras.
    void collect();
    // Over the camera's rect (already the scissor), in the canvases' batch and font.
    void draw(const Camera& camera, const ScreenMap& map, const UiFont& font, UiBatch& batch);

    // Quads the last draw sent: for tests and benchmarks.
    std::size_t lastQuadCount() const { return lastQuads_; }

private:
    Runtime& runtime_;
    std::vector<const TextMesh*> texts_;
    std::size_t lastQuads_ = 0;
};

}  // namespace engine::gl
