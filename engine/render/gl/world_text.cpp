/*
 * Draws the world's text meshes as flat, screen-facing text at a size set by their depth.
 * collect() gathers the candidates once, and draw() then runs for each camera: it projects every
 * text, skips those it cannot show and appends the rest to the batch it is given, which it clears
 * first and sends at the end. The batch and font belong to the caller, so anything still waiting
 * in that batch must be drawn before this runs.
 */
#include "engine/render/gl/world_text.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/ui_batch.h"
#include "engine/render/gl/ui_font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine::gl {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void WorldTextPass::collect() {
    // Plain pointers are kept until the next collect(), so the texts must outlive the draws that
    // follow it.
    texts_.clear();
    for (const TextMesh* text : runtime_.world().findObjectsOfType<TextMesh>()) {
        // Written as a negation so that a NaN alpha is dropped too.
        if (text->text.empty() || !(text->color.w > 0.0f)) continue;
        if (text->getComponentInParent<Canvas>(true)) continue;
        texts_.push_back(text);
    }
}

void WorldTextPass::draw(const Camera& camera, const ScreenMap& map, const UiFont& font, UiBatch& batch) {
    lastQuads_ = 0;
    if (texts_.empty() || !font.loaded()) return;
    // A near plane that is zero, negative or not finite falls back to 0.3, so the depth test below
    // still rejects points behind the camera.
    const float nearPlane = std::isfinite(camera.nearClipPlane) && camera.nearClipPlane > 0.0f ? camera.nearClipPlane : 0.3f;
    const ViewRect r = camera.pixelRect();
    const glm::vec2 low = map.toTarget({r.x, r.y}), high = map.toTarget({r.x + r.width, r.y + r.height});
    const glm::vec3 up = camera.transform().up();
    constexpr float kUnbounded = std::numeric_limits<float>::max();

    batch.clear();
    for (const TextMesh* text : texts_) {
        const Transform& at = text->transform();
        const glm::vec3 position = at.position();
        // A characterSize of 0.5 on an object scaled by 2 is one world unit high.
        const float height = text->characterSize * std::abs(at.lossyScale().y);
        if (!finite(position) || !std::isfinite(height) || height <= 0.0f) continue;
        const glm::vec3 centre = camera.worldToScreenPoint(position);
        if (!finite(centre) || centre.z < nearPlane) continue;
        // An em's height on the screen, from the camera's own projection at the text's depth.
        const glm::vec3 top = camera.worldToScreenPoint(position + up * height);
        // The em is measured along the camera's up, so turning the object does not change its
        // size. If its top lands 96 pixels from the centre at map scale 1, the scale is 96 / 48 =
        // 2.
        const float scale = glm::length(glm::vec2(top - centre)) * map.scale / UiFont::kBakeSize;
        if (!std::isfinite(scale) || scale <= 0.0f) continue;

        // No width limit, so lines end only at the text's own breaks.
        const std::vector<std::string_view> lines = font.wrap(text->text, kUnbounded);
        float width = 0.0f;
        for (std::string_view line : lines) width = std::max(width, font.lineWidth(line));
        const glm::vec2 middle = map.toTarget(glm::vec2(centre));
        const glm::vec2 half = glm::vec2(width, font.lineHeight() * static_cast<float>(lines.size())) * scale * 0.5f;
        // Skips a text only when its whole box is outside the camera's rectangle; one that crosses
        // the edge is kept and cut by the scissor.
        if (middle.x + half.x < low.x || middle.x - half.x > high.x || middle.y + half.y < low.y ||
            middle.y - half.y > high.y) {
            continue;
        }
        batch.text(font, lines, middle, scale, text->color);
    }
    lastQuads_ = batch.quadCount();
    // Returns before touching GL when every text was skipped.
    if (lastQuads_ == 0) return;
    // The batch's positions are the whole target's; the scissor keeps them in the camera's rect.
    glViewport(0, 0, map.targetWidth, map.targetHeight);
    std::string why;
    if (!batch.draw(font, map.targetWidth, map.targetHeight, why)) {
        // The canvases share the batch and say why once.
        lastQuads_ = 0;
    }
}

}  // namespace engine::gl
