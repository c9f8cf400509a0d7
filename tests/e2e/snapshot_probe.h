#pragma once
// A `snapshot` PNG read back for checks by colour at chosen pixels and regions, and the picture
// pixel `where NAME` reports for an object: for picture tests of the program's own frames.

#include <stb_image.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace e2e {

struct SnapshotPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // (x, y) from the top-left, as a viewer shows it.
    glm::vec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // Pixels in the box [x0, x1) x [y0, y1), clipped to the picture, that pass `test`.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += test(at(x, y)) ? 1 : 0;
        }
        return n;
    }

    static SnapshotPicture load(const std::filesystem::path& file) {
        SnapshotPicture p;
        int channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4),
                                                       stbi_image_free);
        if (!data) return {};
        p.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
        return p;
    }
};

// The hue of `seen` is `colour`'s, at some brightness the sun gives it.
inline bool showsHue(glm::vec3 seen, glm::vec3 colour, float tolerance = 0.06f) {
    const float k = glm::dot(seen, colour) / glm::dot(colour, colour);
    return k > 0.3f && glm::length(seen - k * colour) < tolerance;
}

// The picture pixel (from the top-left) of `where NAME`'s report, in a picture `scale` times the
// virtual screen's 1080 rows; (-1, -1) when it is not reported or not in view.
inline glm::ivec2 whereInPicture(const std::string& out, const std::string& name, float scale) {
    const std::regex line(std::regex_replace(name, std::regex(R"([()])"), R"(\$&)") + R"( at pixel \((-?\d+), (-?\d+)\), \d)");
    std::smatch m;
    if (!std::regex_search(out, m, line)) return {-1, -1};
    const float x = std::stof(m[1]), y = std::stof(m[2]);
    return {static_cast<int>(x * scale), static_cast<int>(1080.0f * scale) - 1 - static_cast<int>(y * scale)};
}

}  // namespace e2e
