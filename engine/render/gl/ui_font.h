#pragma once
// The canvases' one font: its glyphs baked once into a coverage atlas (one byte a texel) with a
// block of full coverage that plain rectangles sample, so text and rectangles share one texture.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gl {

class UiFont {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kBakeSize = 48.0f;  ///< em size (pixels) the glyphs are baked at
    static constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;

    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 boxMin{0.0f}, boxMax{0.0f};  ///< from the pen, at kBakeSize, y down
        float advance = 0.0f;                  ///< at kBakeSize
    };

    // An atlas with only the full-coverage block: rectangles draw, text does not.
    UiFont();
    // Bakes the font in `file`; false with the reason when it cannot be read or is no font.
    bool load(const std::string& file, std::string& why);
    bool loaded() const { return !glyphs_.empty(); }

    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    glm::vec2 solidUv() const;
    // The glyph of a code point; '?' for one the font lacks; null when nothing is loaded.
    const Glyph* glyph(char32_t codePoint) const;

    // At kBakeSize.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  ///< negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // Width of one line at kBakeSize.
    float lineWidth(std::string_view utf8) const;
    // The lines `utf8` is drawn in within `maxWidth` (at kBakeSize): split at its line breaks and
    // at the last space before a line would pass maxWidth; a word wider than that stays whole.
    std::vector<std::string_view> wrap(std::string_view utf8, float maxWidth) const;

    // The UTF-8 code point at byte `i`, moving `i` past it; a broken byte is a '?'.
    static char32_t next(std::string_view utf8, std::size_t& i);

private:
    std::vector<std::uint8_t> atlas_;
    std::vector<Glyph> glyphs_;  // the code points of kRanges, in order
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

}  // namespace engine::gl
