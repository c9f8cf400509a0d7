/*
 * Turns the event system's graphics into one batch of coloured quads and glyphs and sends it to
 * GL. draw() clears the batch, walks the graphics in order and hands them to addImage() or
 * addText(), which map corners to target pixels through targetQuad() and append to the batch, so
 * append order is paint order. prepare() makes the font and the batch together on first use;
 * font() and batch() lend them to other steps, and whatever those left in the batch is dropped by
 * the next draw(). Once the batch fails to draw, broken_ stops later draws and makes both
 * accessors return null.
 */
#include "engine/render/gl/ui_pass.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"
#include "engine/media/texture.h"
#include "engine/render/gl/ui_batch.h"
#include "engine/render/gl/ui_font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

using Quad = std::array<glm::vec2, 4>;  // clockwise from the lower left

constexpr glm::vec4 kNoColour{1.0f, 0.0f, 1.0f, 1.0f};  // magenta: a sprite nobody coloured
constexpr float kHandleWidth = 16.0f;                  // a slider's handle, virtual pixels

bool finite(const Quad& q) {
    for (const glm::vec2& p : q) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    return true;
}

// The point at (u, v) of a quad (0..1 each, from its lower left).
glm::vec2 at(const Quad& q, float u, float v) { return glm::mix(glm::mix(q[0], q[3], u), glm::mix(q[1], q[2], u), v); }

// Corners are interpolated from the quad's own, in the same order, so a part of a rotated element
// stays rotated with it.
Quad part(const Quad& q, glm::vec2 lo, glm::vec2 hi) {
    return {at(q, lo.x, lo.y), at(q, lo.x, hi.y), at(q, hi.x, hi.y), at(q, hi.x, lo.y)};
}

// The target's corners of a rect transform, or false when it has none that can be drawn.
bool targetQuad(const RectTransform& rect, const ScreenMap& map, Quad& out) {
    // The corners must come in Quad's order, because at() takes q[0] to q[3] as the bottom edge.
    const std::array<glm::vec3, 4> world = rect.getWorldCorners();
    for (std::size_t i = 0; i < 4; ++i) out[i] = map.toTarget(glm::vec2(world[i]));
    const UiRect r = rect.rect();
    // The size test also protects addImage() and addText(): both go on to use the width or height,
    // and the slider handle divides by one of them.
    return finite(out) && r.width > 0.0f && r.height > 0.0f;
}

// The share of a slider's length its value covers, and along which way.
void sliderSpan(const Slider& slider, float t, float from, glm::vec2& lo, glm::vec2& hi) {
    // The axis the slider does not run along keeps its full 0..1. With t = 0.25 and from = 0,
    // LeftToRight gives x 0..0.25 and RightToLeft gives x 0.75..1; a `from` above 0 cuts out a
    // piece in the middle, as the handle needs.
    lo = {0.0f, 0.0f};
    hi = {1.0f, 1.0f};
    switch (slider.direction) {
        case Slider::Direction::LeftToRight: lo.x = from, hi.x = t; break;
        case Slider::Direction::RightToLeft: lo.x = 1.0f - t, hi.x = 1.0f - from; break;
        case Slider::Direction::BottomToTop: lo.y = from, hi.y = t; break;
        case Slider::Direction::TopToBottom: lo.y = 1.0f - t, hi.y = 1.0f - from; break;
    }
}

}  // namespace

UiPass::UiPass(Runtime& runtime, std::string fontFile)
    : runtime_(runtime), fontFile_(fontFile.empty() ? UiFont::kDefaultFile : std::move(fontFile)) {}
UiPass::~UiPass() = default;

glm::vec4 UiPass::spriteColour(const std::string& name) {
    // White is neutral in the multiplication, so an image without a sprite shows its plain colour.
    if (name.empty()) return glm::vec4(1.0f);
    if (const std::shared_ptr<Sprite> sprite = runtime_.media().sprites().find(name)) {
        // The sprite's own colour wins over its texture's.
        if (sprite->colour) return *sprite->colour;
        if (sprite->texture && sprite->texture->colour) return *sprite->texture->colour;
    }
    // insert() reports true only for a name not yet in the set, which keeps a missing colour from
    // filling the log every frame.
    if (warned_.insert(name).second) runtime_.log().warning("sprite '" + name + "' has no colour: drawn in magenta");
    return kNoColour;
}

void UiPass::addImage(const Image& image, const ScreenMap& map) {
    Quad q;
    const RectTransform* rect = image.rectTransform();
    if (image.touchOnly || !rect || !targetQuad(*rect, map, q)) return;
    const glm::vec4 tint = spriteColour(image.sprite);
    // The image's own alpha is in visibleAlpha already.
    const glm::vec4 colour{glm::vec3(image.color) * glm::vec3(tint), image.visibleAlpha() * tint.w};
    const glm::vec2 solid = font_->solidUv();
    const Quad uv{solid, solid, solid, solid};
    // A fill of 0.3 draws the left 30% of the quad. At 0 the body is skipped, but the slider parts
    // below are still drawn.
    const float fill = image.isFilled() ? image.fillAmount() : 1.0f;
    if (fill > 0.0f) batch_->quad(fill < 1.0f ? part(q, {0.0f, 0.0f}, {fill, 1.0f}) : q, uv, colour);

    const Slider* slider = image.getComponent<Slider>();
    if (!slider || !slider->isActiveAndEnabled()) return;
    const float t = slider->normalizedValue();
    // std::clamp would let a NaN through and carry it into the handle's corners.
    if (!std::isfinite(t)) return;
    glm::vec2 lo, hi;
    const glm::vec4 lighter{glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.5f), colour.w};
    sliderSpan(*slider, t, 0.0f, lo, hi);
    if (t > 0.0f) batch_->quad(part(q, lo, hi), uv, lighter);
    const bool across = slider->direction == Slider::Direction::LeftToRight ||
                        slider->direction == Slider::Direction::RightToLeft;
    const float length = across ? rect->rect().width : rect->rect().height;
    // Half the handle as a share of the slider: 8 / 160 = 0.05 at a length of 160. The cap at 0.5
    // keeps the clamp's lower bound from passing its upper one on sliders shorter than the handle.
    const float half = std::min(0.5f, kHandleWidth * 0.5f / length);
    // Keeps the whole handle inside the slider: with half = 0.05 and t = 0 the middle moves to
    // 0.05 and the handle covers 0..0.1.
    const float middle = std::clamp(t, half, 1.0f - half);
    sliderSpan(*slider, middle + half, middle - half, lo, hi);
    batch_->quad(part(q, lo, hi), uv, glm::vec4(1.0f, 1.0f, 1.0f, colour.w));
}

void UiPass::addText(const TextGraphic& text, const ScreenMap& map) {
    Quad q;
    const RectTransform* rect = text.rectTransform();
    if (!font_->loaded() || text.text.empty() || text.fontSize <= 0 || !rect || !targetQuad(*rect, map, q)) return;
    // Target pixels per baked pixel: points are virtual pixels, scaled with the element.
    const float scale = static_cast<float>(text.fontSize) * std::abs(text.transform().lossyScale().y) * map.scale /
                        UiFont::kBakeSize;
    // Font size 24 at element scale 1 and map scale 2 gives 24 * 1 * 2 / 48 = 1, so glyphs appear
    // at their baked size.
    if (!std::isfinite(scale) || scale <= 0.0f) return;
    glm::vec4 colour = text.color;
    colour.w = text.visibleAlpha();

    // Long texts run on below, broken between words to stay inside their rectangle.
    const float maxWidth = rect->rect().width * UiFont::kBakeSize / static_cast<float>(text.fontSize);
    // The limit is in baked pixels, as wrap() measures: a rectangle 200 wide at font size 24
    // allows 200 * 48 / 24 = 400. The element's scale is left out because it stretches rectangle
    // and text alike.
    const std::vector<std::string_view> lines = font_->wrap(text.text, maxWidth);
    batch_->text(*font_, lines, at(q, 0.5f, 0.5f), scale, colour);
}

void UiPass::prepare() {
    // font_ stands for both objects. It stays set even when load() fails, so the file is tried and
    // the warning logged only once.
    if (font_) return;
    font_ = std::make_unique<UiFont>();
    batch_ = std::make_unique<UiBatch>();
    if (std::string why; !font_->load(fontFile_, why)) runtime_.log().warning(why + ": texts are not drawn");
}

UiFont* UiPass::font() {
    if (broken_) return nullptr;
    prepare();
    return font_.get();
}

UiBatch* UiPass::batch() {
    if (broken_) return nullptr;
    prepare();
    return batch_.get();
}

void UiPass::draw(const ScreenMap& map) {
    if (broken_ || map.targetWidth <= 0 || map.targetHeight <= 0) return;
    prepare();
    batch_->clear();
    for (Graphic* graphic : runtime_.ui().graphicsInDrawOrder()) {
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            addImage(*image, map);
        } else if (const auto* text = dynamic_cast<const TextGraphic*>(graphic)) {
            addText(*text, map);
        }
    }
    // Must be read before the batch is cleared again, since other steps share it.
    lastQuads_ = batch_->quadCount();
    // The virtual screen only: the letterbox stays black.
    const ScreenState& screen = runtime_.screen();
    // toTarget() maps the virtual screen's two opposite corners, which gives the scissor in target
    // pixels.
    const glm::vec2 lo = map.toTarget({0.0f, 0.0f});
    const glm::vec2 hi = map.toTarget({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    const int x = static_cast<int>(std::lround(lo.x)), y = static_cast<int>(std::lround(lo.y));
    glEnable(GL_SCISSOR_TEST);
    // Both edges are rounded before subtracting, so the box ends on the rounded edge: 10.4 to
    // 100.6 becomes x 10, width 91, where rounding the width itself would give 90.
    glScissor(x, y, static_cast<int>(std::lround(hi.x)) - x, static_cast<int>(std::lround(hi.y)) - y);
    std::string why;
    if (!batch_->draw(*font_, map.targetWidth, map.targetHeight, why)) {
        // Set on the first failure, so the warning is not repeated each frame.
        broken_ = true;
        runtime_.log().warning(why + ": the canvases are not drawn");
    }
    // The scissor test is global GL state and would clip whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
