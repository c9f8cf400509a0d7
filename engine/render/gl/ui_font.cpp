/*
 * Bakes the glyphs of a font file into a one-byte-per-texel atlas, and measures and wraps UTF-8
 * text in pixels of the bake size. load() fills the atlas and then the glyph table, in the order
 * of kRanges, and glyph() walks the same ranges to find an entry. Until a load succeeds glyph()
 * gives null and each width is 0. Measuring decodes through next(), which turns malformed bytes
 * into question marks.
 */
#include "engine/render/gl/ui_font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::gl {

namespace {

// Printable ASCII and Latin-1: what the game's texts use.
struct Range {
    char32_t first;
    int count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}};
constexpr int kSolidRows = 8;  // the bottom rows of the atlas: full coverage
constexpr int kPadding = 4;    // texels between glyphs, so small mipmaps do not bleed

}  // namespace

UiFont::UiFont() : atlas_(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0) {
    std::fill(atlas_.end() - kAtlasWidth * kSolidRows, atlas_.end(), std::uint8_t{255});
}

// The middle of the solid rows, a few texels in from the left edge, so that filtering blends only
// full-coverage texels.
glm::vec2 UiFont::solidUv() const {
    return {4.5f / kAtlasWidth, (static_cast<float>(kAtlasHeight) - kSolidRows * 0.5f) / kAtlasHeight};
}

bool UiFont::load(const std::string& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read the font " + file;
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    stbtt_fontinfo info;
    // The empty check comes first because the next call reads the bytes.
    if (bytes.empty() || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0 || !stbtt_InitFont(&info, bytes.data(), 0)) {
        why = "not a font: " + file;
        return false;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The same em-based size as STBTT_POINT_SIZE gives below, so the line metrics agree with the
    // baked glyphs.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);

    std::vector<stbtt_packedchar> packed;
    for (const Range& r : kRanges) packed.resize(packed.size() + static_cast<std::size_t>(r.count));
    stbtt_pack_context pack;
    // The packer is told of a shorter atlas, so it neither clears nor fills the solid rows at the
    // end.
    if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlasWidth, kAtlasHeight - kSolidRows, kAtlasWidth, kPadding, nullptr)) {
        why = "cannot bake the font " + file;
        return false;
    }
    bool fits = true;
    std::size_t at = 0;
    for (const Range& r : kRanges) {
        // The call stands before `&& fits`, so it runs for each range even after one has failed.
        fits = stbtt_PackFontRange(&pack, bytes.data(), 0, STBTT_POINT_SIZE(kBakeSize), static_cast<int>(r.first),
                                   r.count, packed.data() + at) != 0 && fits;
        at += static_cast<std::size_t>(r.count);
    }
    // Comes before the check so that the packer's memory is freed on failure too.
    stbtt_PackEnd(&pack);
    if (!fits) {
        why = "the font " + file + " does not fit its atlas";
        return false;
    }
    glyphs_.clear();
    for (const stbtt_packedchar& c : packed) {
        Glyph g;
        g.uvMin = {static_cast<float>(c.x0) / kAtlasWidth, static_cast<float>(c.y0) / kAtlasHeight};
        g.uvMax = {static_cast<float>(c.x1) / kAtlasWidth, static_cast<float>(c.y1) / kAtlasHeight};
        g.boxMin = {c.xoff, c.yoff};
        g.boxMax = {c.xoff2, c.yoff2};
        g.advance = c.xadvance;
        glyphs_.push_back(g);
    }
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;
    return true;
}

// The index is the size of the ranges before plus the offset within its own: code 233 is at 95 +
// (233 - 160) = 168.
const UiFont::Glyph* UiFont::glyph(char32_t codePoint) const {
    if (glyphs_.empty()) return nullptr;
    std::size_t at = 0;
    for (const Range& r : kRanges) {
        if (codePoint >= r.first && codePoint < r.first + static_cast<char32_t>(r.count)) {
            return &glyphs_[at + (codePoint - r.first)];
        }
        at += static_cast<std::size_t>(r.count);
    }
    return &glyphs_['?' - kRanges[0].first];
}

float UiFont::lineWidth(std::string_view utf8) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const Glyph* g = glyph(next(utf8, i))) width += g->advance;
    }
    return width;
}

// The lines are views into `utf8`, which must outlive them. Empty text gives one empty line, and a
// newline at the end adds another.
std::vector<std::string_view> UiFont::wrap(std::string_view utf8, float maxWidth) const {
    constexpr std::size_t npos = std::string_view::npos;
    std::vector<std::string_view> lines;
    for (std::size_t from = 0;;) {
        const std::size_t end = utf8.find('\n', from);
        std::string_view line = utf8.substr(from, end == npos ? npos : end - from);
        while (lineWidth(line) > maxWidth) {
            std::size_t cut = npos;  // the space after the last word that fits, or after the first
            for (std::size_t space = line.find(' '); space != npos; space = line.find(' ', space + 1)) {
                // In "aa bb cc" with room for "aa bb" the cut falls on the second space, leaving
                // "cc". A first word that is too wide is still cut off at its own space, and
                // sticks out.
                const bool fits = lineWidth(line.substr(0, space)) <= maxWidth;
                if (fits || cut == npos) cut = space;
                if (!fits) break;
            }
            // A single word with no space stays whole, however wide.
            if (cut == npos) break;
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut + 1);
        }
        lines.push_back(line);
        if (end == npos) break;
        from = end + 1;
    }
    return lines;
}

// Needs i inside the text. Bytes C3 A9 give (3 << 6) | 0x29 = 233 and move i by 2.
char32_t UiFont::next(std::string_view utf8, std::size_t& i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The count of bytes to follow, read from the lead byte's high bits; -1 for a byte that cannot
    // start a character.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
        ok = (n & 0xC0) == 0x80;
        c = (c << 6) | (n & 0x3F);
    }
    // A malformed sequence skips one byte only, so callers' loops still advance and decoding
    // resumes at the next byte.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    return ok ? c : U'?';
}

}  // namespace engine::gl
