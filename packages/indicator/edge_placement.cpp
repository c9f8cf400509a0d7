/*
 * Turns a viewport point into a pixel position and an arrow angle. A visible point returns early;
 * otherwise the direction from the rect's centre fixes the angle first and then the place on the
 * border.
 */
#include "packages/indicator/edge_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pkg::indicator {

namespace {
constexpr float kTiny = 1e-6f;
}

EdgePlacement placeOnScreen(const glm::vec3& viewport, const engine::ViewRect& px, glm::vec2 margin) {
    EdgePlacement out;
    const glm::vec2 size{px.width, px.height};
    const glm::vec2 origin{px.x, px.y};
    const glm::vec2 centre = origin + size * 0.5f;
    const bool behind = viewport.z < 0.0f;
    glm::vec2 v{viewport.x, viewport.y};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = {0.5f, 0.0f};

    if (!behind && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) {
        out.onScreen = true;
        out.position = origin + v * size;
        return out;
    }

    if (behind) v = glm::vec2(1.0f) - v;
    glm::vec2 fromCentre = origin + v * size - centre;
    if (glm::length(fromCentre) < kTiny) fromCentre = {0.0f, -1.0f};
    // Measured in pixels, so the rect's aspect ratio counts, and before clamping, which can change
    // the direction: with half extents (460, 350), (900, 100) lands on (460, 100) but keeps its
    // angle of about 6 degrees.
    out.angleDegrees = glm::degrees(std::atan2(fromCentre.y, fromCentre.x));

    const glm::vec2 half = glm::max(size * 0.5f - margin, glm::vec2(0.0f));
    const bool inside = std::abs(fromCentre.x) < half.x && std::abs(fromCentre.y) < half.y;
    if (inside) {
        // Out along the direction until the first border is met.
        float s = std::numeric_limits<float>::max();
        // With the same extents, (100, 50) gives min(4.6, 7) and lands on (460, 230).
        if (std::abs(fromCentre.x) > kTiny) s = std::min(s, half.x / std::abs(fromCentre.x));
        if (std::abs(fromCentre.y) > kTiny) s = std::min(s, half.y / std::abs(fromCentre.y));
        fromCentre *= s;
    }
    out.position = centre + glm::clamp(fromCentre, -half, half);
    return out;
}

}  // namespace pkg::indicator
