#pragma once
// The canvases over the world: every drawn graphic in the event system's draw order, at its
// rect transform's place on the virtual screen, mapped to the target.
//
// Images are their colour times their sprite's (a sprite with no colour shows magenta, with one
// warning per name), filled ones from the left by their fill amount; a slider also shows its
// value as a lighter fill and a handle; texts are centred in their rectangle at their font size
// in virtual pixels; canvas groups' alpha multiplies all of it. Nothing is drawn outside the
// virtual screen, so the letterbox stays black.

#include "engine/render/gl/frame_renderer.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace engine {
class Graphic;
class Image;
class Runtime;
class TextGraphic;
}  // namespace engine

namespace engine::gl {

class UiBatch;
class UiFont;

class UiPass {
public:
    // The font is read on first draw; one that cannot be read leaves the texts out.
    explicit UiPass(Runtime& runtime, std::string fontFile = {});
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const ScreenMap& map);

    // The font and the batch, made on first use, for other steps that draw text in one batch.
    // Null while drawing is broken.
    UiFont* font();
    UiBatch* batch();

    // Quads the last draw sent, in one call: for tests and benchmarks.
    std::size_t lastQuadCount() const { return lastQuads_; }

private:
    void addImage(const Image& image, const ScreenMap& map);
    void addText(const TextGraphic& text, const ScreenMap& map);
    glm::vec4 spriteColour(const std::string& name);
    void prepare();

    Runtime& runtime_;
    std::string fontFile_;
    std::unique_ptr<UiFont> font_;
    std::unique_ptr<UiBatch> batch_;
    std::unordered_set<std::string> warned_;  // sprite names already reported
    std::size_t lastQuads_ = 0;
    bool broken_ = false;  // the GL program could not be made: reported once
};

}  // namespace engine::gl
