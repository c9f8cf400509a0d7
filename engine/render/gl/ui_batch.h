#pragma once
// Quads for the canvases, gathered over a frame and drawn in one call: target pixels (origin
// bottom-left), a coverage texel of the font atlas each, and a colour (straight alpha).
// The GL objects are made on first draw and reused every frame after.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gl {

class UiFont;

class UiBatch {
public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void clear() { vertices_.clear(); }
    // Corners clockwise from the lower left, as RectTransform gives them; uv the same way.
    void quad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv, glm::vec4 colour);
    std::size_t quadCount() const { return vertices_.size() / 4; }
    // Lines of text centred on `centre` (each line across, the block up and down), `scale`
    // target pixels per pixel of the font's bake size.
    void text(const UiFont& font, const std::vector<std::string_view>& lines, glm::vec2 centre, float scale, glm::vec4 colour);

    // Draws what was gathered over the whole `width` x `height` target, blended. The atlas is
    // uploaded once. False with the reason when the program cannot be made (then never again).
    bool draw(const UiFont& font, int width, int height, std::string& why);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };
    bool makeObjects(const UiFont& font, std::string& why);

    std::vector<Vertex> vertices_;
    unsigned program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, atlas_ = 0;
    int targetSizeAt_ = -1;
    std::size_t vertexCapacity_ = 0, indexedQuads_ = 0;
    bool failed_ = false;
    std::string failure_;  // why, said again to every later caller
};

}  // namespace engine::gl
