// Ribbons for line renderers and quads for playing particle systems, facing the camera, gathered
// into one buffer per draw.
#include "engine/render/gl/scene_pass.h"

#include "engine/core/game_object.h"
#include "engine/media/line_renderer.h"
#include "engine/media/particle_system.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

// Used for a particle system whose object has no renderer with a material.
constexpr glm::vec4 kDust{0.45f, 0.36f, 0.26f, 0.85f};
// Both the world's up axis and the normal given to every strip vertex, so the shading of a ribbon
// or quad does not change as it turns to the eye.
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A side vector across `along`, facing the eye from `at`.
glm::vec3 across(glm::vec3 along, glm::vec3 at, glm::vec3 eye) {
    const glm::vec3 side = glm::cross(along, eye - at);
    const float length = glm::length(side);
    // The cross product vanishes when the line runs straight at the eye or its neighbouring points
    // coincide; a fixed axis then avoids dividing by zero.
    return length > 1e-6f ? side / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

// Appends two vertices per point, one on either side of the line, and joins neighbouring pairs
// with two triangles.
void ribbon(MeshData& out, const LineRenderer& line, glm::vec3 eye) {
    std::vector<glm::vec3> points = line.worldPositions();
    // Dropped before the loop is closed and the points are counted, so the ribbon bridges the gap
    // and no NaN reaches the buffer.
    std::erase_if(points, [](glm::vec3 p) { return !finite(p); });
    if (line.loop && points.size() > 2) points.push_back(points.front());
    // Two points are the least that make a segment, and they keep n - 1 above zero in the division
    // below.
    if (points.size() < 2) return;
    glm::vec4 tint{1.0f};
    if (const auto& m = line.sharedMaterial()) tint = m->color;
    // Other strips may already be in the buffer, so the indices start from its present size.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The direction at an inner point runs from the previous point to the next, which smooths
        // the bend; the two ends use their single segment.
        const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        // With widths 2 to 1 over three points, the middle one has t = 0.5 and width 1.5, so its
        // edges lie 0.75 to each side.
        const float width = std::max(0.0f, line.startWidth + (line.endWidth - line.startWidth) * t);
        const glm::vec3 side = across(along, points[i], eye) * (width * 0.5f);
        const glm::vec4 colour = (line.startColor + (line.endColor - line.startColor) * t) * tint;
        out.vertices.push_back({points[i] - side, kUp, colour});
        out.vertices.push_back({points[i] + side, kUp, colour});
    }
    // n points give n - 1 segments: three points make 6 vertices and 12 indices.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = base + 2 * i;
        for (std::uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) out.indices.push_back(k);
    }
}

// A still cloud of quads over the emitting sphere: enough to see where mud or dust flies.
void particles(MeshData& out, const ParticleSystem& system, glm::vec3 eye, glm::vec4 colour) {
    const glm::vec3 centre = system.transform().position();
    if (!finite(centre)) return;
    // Half the emission rate, held between 4 and 24: a rate of 20 draws 10 quads, a rate of 100
    // draws 24.
    const int count = std::clamp(static_cast<int>(system.emission.rateOverTime * 0.5f), 4, 24);
    const float radius = std::isfinite(system.shape.radius) ? std::max(system.shape.radius, 0.1f) : 1.0f;
    const float size = std::isfinite(system.startSize) ? std::clamp(system.startSize, 0.05f, 5.0f) * 0.5f : 0.5f;
    const glm::vec3 view = eye - centre;
    // One pair of axes, worked out at the centre, serves the whole cloud, so its quads are
    // parallel.
    const glm::vec3 right = across(kUp, centre, eye);
    const glm::vec3 up = glm::length(view) > 1e-6f ? glm::normalize(glm::cross(view, right)) : kUp;
    for (int k = 0; k < count; ++k) {
        // A fixed scatter (golden-angle spiral), the same each frame.
        const float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        const float angle = 2.39996f * static_cast<float>(k);
        // The square root spreads the points evenly over the disc instead of crowding the middle,
        // while height grows with f. With four quads f runs from 0.125 to 0.875, so they rise from
        // 0.1 to 0.7 of the radius.
        const glm::vec3 at = centre + radius * glm::vec3(std::sqrt(f) * std::cos(angle), f * 0.8f, std::sqrt(f) * std::sin(angle));
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            out.vertices.push_back({at + (right * c.x + up * c.y) * (size * 0.5f), kUp, colour});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
    }
}

}  // namespace

// Only appends to strips_, so one buffer can gather the strips of many nodes.
void ScenePass::addStrips(Transform& node, glm::vec3 eye) {
    for (const auto& component : node.gameObject().components()) {
        if (!component->alive()) continue;
        if (const auto* line = dynamic_cast<const LineRenderer*>(component.get())) {
            if (line->enabled()) ribbon(strips_, *line, eye);
        } else if (const auto* system = dynamic_cast<const ParticleSystem*>(component.get())) {
            if (!system->isPlaying() || !system->enabled()) continue;
            glm::vec4 colour = kDust;
            if (const auto* r = node.gameObject().getComponent<Renderer>(); r && r->sharedMaterial()) {
                colour = r->sharedMaterial()->color;
            }
            particles(strips_, *system, eye, colour);
        }
    }
}

}  // namespace engine::gl
