/*
 * Draws one frame by fitting the virtual screen into the target, clearing the whole target to
 * black, then drawing the cameras' views and the UI on top. One ScreenMap, computed afresh in each
 * draw, places both camera rects and canvases, so the two stay aligned. Viewport and scissor are
 * shared GL state: the loop narrows them to each camera and they are widened again before the UI.
 */
#include "engine/render/gl/frame_renderer.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/ui_batch.h"
#include "engine/render/gl/ui_font.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/gl/world_text.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace engine::gl {

ScreenMap ScreenMap::fit(int virtualWidth, int virtualHeight, int targetWidth, int targetHeight) {
    ScreenMap map;
    map.targetWidth = targetWidth;
    map.targetHeight = targetHeight;
    // An empty virtual screen keeps scale 1 and offset 0, which avoids dividing by zero.
    if (virtualWidth <= 0 || virtualHeight <= 0) return map;
    // The smaller ratio makes both axes fit: 1920x1080 into 1280x1024 gives min(0.667, 0.948), so
    // a 1280x720 picture with offset (0, 152).
    map.scale = std::min(static_cast<float>(targetWidth) / static_cast<float>(virtualWidth),
                         static_cast<float>(targetHeight) / static_cast<float>(virtualHeight));
    map.offset = {(static_cast<float>(targetWidth) - static_cast<float>(virtualWidth) * map.scale) * 0.5f,
                  (static_cast<float>(targetHeight) - static_cast<float>(virtualHeight) * map.scale) * 0.5f};
    return map;
}

FrameRenderer::FrameRenderer(Runtime& runtime, const std::string& fontFile)
    : runtime_(runtime),
      scene_(std::make_unique<ScenePass>(runtime)),
      ui_(std::make_unique<UiPass>(runtime, fontFile)),
      texts_(std::make_unique<WorldTextPass>(runtime)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::draw(int targetWidth, int targetHeight) {
    const ScreenMap map = ScreenMap::fit(runtime_.screen().width, runtime_.screen().height, targetWidth, targetHeight);
    // The letterbox bars.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetWidth, targetHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Camera*> cameras = Camera::allCameras();
    // Stable, so cameras of equal depth keep their creation order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    texts_->collect();
    UiFont* font = ui_->font();
    UiBatch* batch = ui_->batch();
    glEnable(GL_SCISSOR_TEST);
    for (const Camera* camera : cameras) {
        const ViewRect r = camera->pixelRect();
        const glm::vec2 low = map.toTarget({r.x, r.y});
        const glm::vec2 high = map.toTarget({r.x + r.width, r.y + r.height});
        // Edges are rounded, not sizes: neighbours sharing an edge at 500.6 both use 501, leaving
        // no gap or overlap.
        const int x = static_cast<int>(std::lround(low.x)), y = static_cast<int>(std::lround(low.y));
        const int w = static_cast<int>(std::lround(high.x)) - x, h = static_cast<int>(std::lround(high.y)) - y;
        // glViewport rejects negative sizes and would leave the previous camera's viewport in
        // force.
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        scene_->draw(*camera);
        if (font && batch) texts_->draw(*camera, map, *font, *batch);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetWidth, targetHeight);
    ui_->draw(map);
}

}  // namespace engine::gl
