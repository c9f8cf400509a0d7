#pragma once
// Draws what the engine keeps, one frame, into the current OpenGL ES 3.0 frame buffer: through
// each enabled camera into its rect, in camera depth order, with the texts standing in the
// world over its view, then the canvases over it all in draw order. The virtual screen (Runtime::screen(), 1920x1080) is scaled to the target and
// letterboxed where the aspect differs.

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace engine::gl {

class ScenePass;
class UiPass;
class WorldTextPass;

// The virtual screen's place in the target: pixels of the one to pixels of the other.
struct ScreenMap {
    int targetWidth = 0, targetHeight = 0;
    float scale = 1.0f;      // target pixels per virtual pixel
    glm::vec2 offset{0.0f};  // the virtual screen's bottom-left corner in the target
    glm::vec2 toTarget(glm::vec2 virtualPixel) const { return offset + virtualPixel * scale; }
    glm::vec2 toVirtual(glm::vec2 targetPixel) const { return (targetPixel - offset) / scale; }

    static ScreenMap fit(int virtualWidth, int virtualHeight, int targetWidth, int targetHeight);
};

class FrameRenderer {
public:
    // Needs a current context; the passes make their programs and buffers on first draw. Texts
    // are drawn in the font in `fontFile` (UiFont::kDefaultFile when empty).
    explicit FrameRenderer(Runtime& runtime, const std::string& fontFile = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void draw(int targetWidth, int targetHeight);

    // The texts standing in the world: for tests and benchmarks.
    const WorldTextPass& worldTexts() const { return *texts_; }

private:
    Runtime& runtime_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<WorldTextPass> texts_;
};

}  // namespace engine::gl
