/*
 * Gathers quads as vertices in memory, then uploads and draws them all with one program and one
 * texture. text() lays out glyphs and passes each to quad(), so text and plain quads share one
 * list and overlap in the order they were added. draw() makes the GL objects on its first call,
 * through makeObjects(), and leaves the gathered list as it is; clear() starts the next one.
 */
#include "engine/render/gl/ui_batch.h"

#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/ui_font.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine::gl {

namespace {

// Maps target pixels to clip space: on a target 200 wide, x = 0 goes to -1, 50 to -0.5 and 200 to
// 1.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 targetSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas holds coverage in its red channel and scales only the alpha; a quad whose uv points at
// full coverage shows its plain colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D atlas;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.rgb, vColour.a * texture(atlas, vUv).r);
}
)";

}  // namespace

UiBatch::~UiBatch() {
    // The context may be gone already when the renderer outlives it; deleting names is harmless then.
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

// Adds exactly four vertices, which quadCount() and the index pattern in draw() rely on.
void UiBatch::quad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv, glm::vec4 colour) {
    for (std::size_t i = 0; i < 4; ++i) vertices_.push_back({corners[i], uv[i], colour});
}

void UiBatch::text(const UiFont& font, const std::vector<std::string_view>& lines, glm::vec2 centre, float scale,
                   glm::vec4 colour) {
    if (lines.empty()) return;
    // Height from the top of the first line to the bottom of the last, in bake pixels. With ascent
    // 30, descent -10, line height 45 and two lines it is 85; at scale 1 the first baseline is
    // 12.5 above the centre, and the text spans 42.5 each way.
    const float block = font.ascent() - font.descent() + font.lineHeight() * static_cast<float>(lines.size() - 1);
    float baseline = centre.y + (block * 0.5f - font.ascent()) * scale;
    for (std::string_view line : lines) {
        float pen = centre.x - font.lineWidth(line) * scale * 0.5f;
        // The loop has no step of its own: UiFont::next moves i past each character.
        for (std::size_t i = 0; i < line.size();) {
            const UiFont::Glyph* g = font.glyph(UiFont::next(line, i));
            if (!g) continue;
            // Glyph boxes measure y downwards from the baseline while the target's y goes up,
            // hence the subtraction and the swap of min and max. A box from -20 to 5 on a baseline
            // at 100 covers 95 to 120.
            const glm::vec2 lo{pen + g->boxMin.x * scale, baseline - g->boxMax.y * scale};
            const glm::vec2 hi{pen + g->boxMax.x * scale, baseline - g->boxMin.y * scale};
            // A glyph without area gets no quad but still moves the pen.
            if (hi.x > lo.x && hi.y > lo.y) {
                // The glyph's top row has the smaller v, so the lower corners take uvMax.y.
                quad({lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)},
                     {glm::vec2(g->uvMin.x, g->uvMax.y), g->uvMin, glm::vec2(g->uvMax.x, g->uvMin.y), g->uvMax}, colour);
            }
            pen += g->advance * scale;
        }
        baseline -= font.lineHeight() * scale;
    }
}

bool UiBatch::makeObjects(const UiFont& font, std::string& why) {
    program_ = linkProgram(kVertexShader, kFragmentShader, why);
    if (!program_) {
        why = "the canvas shader: " + why;
        return false;
    }
    glUseProgram(program_);
    // Sets the current program's uniform, so glUseProgram must come first; unit 0 is the one
    // draw() binds the atlas to.
    glUniform1i(glGetUniformLocation(program_, "atlas"), 0);
    targetSizeAt_ = glGetUniformLocation(program_, "targetSize");

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are one byte per texel, and the default alignment of 4 would expect padding at widths
    // not divisible by four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Runs only while there is no program, so the font must be loaded before the first draw: later
    // changes to its atlas do not reach the texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, UiFont::kAtlasWidth, UiFont::kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.atlas().data());
    // Texts are mostly far smaller than the bake size: without mipmaps their strokes flicker away.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be bound already; draw() then gets the
    // indices back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    return true;
}

bool UiBatch::draw(const UiFont& font, int width, int height, std::string& why) {
    if (failed_) {
        why = failure_;
        return false;
    }
    if (!program_ && !makeObjects(font, why)) {
        failed_ = true;
        failure_ = why;
        return false;
    }
    const std::size_t quads = quadCount();
    // Nothing to draw counts as success; the size check also keeps the shader from dividing by
    // zero.
    if (quads == 0 || width <= 0 || height <= 0) return true;

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Capacity counts vertices, not bytes. Growing to twice the need means a slowly growing canvas
    // does not reallocate every frame.
    if (vertices_.size() > vertexCapacity_) {
        vertexCapacity_ = vertices_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // The indices depend only on a quad's position in the list, so they are rewritten only when
    // the list outgrows them. Quad 1 gets 4, 5, 6, 4, 6, 7.
    if (quads > indexedQuads_) {
        indexedQuads_ = quads * 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(indexedQuads_ * 6);
        for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    glUseProgram(program_);
    glUniform2f(targetSizeAt_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Without a depth test, later quads cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: 0.5 over 0.5 leaves 0.75,
    // where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine::gl
