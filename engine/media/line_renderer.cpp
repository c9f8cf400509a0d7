/*
 * Edits the point list of a line and converts it to world space on request.
 */
#include "engine/media/line_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Points that remain keep their values: going from 2 to 4 adds two at the origin.
void LineRenderer::setPositionCount(int count) { positions_.resize(count > 0 ? count : 0, glm::vec3(0.0f)); }

void LineRenderer::setPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::current().warning("line '" + gameObject().name + "' has " + std::to_string(positionCount()) +
                               " points; point " + std::to_string(index) + " was not set");
        return;
    }
    positions_[index] = position;
}

glm::vec3 LineRenderer::getPosition(int index) const {
    // Unlike setPosition(), a bad index gives no warning here.
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[index];
}

std::vector<glm::vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<glm::vec3> out;
    out.reserve(positions_.size());
    // Converted anew on each call, so the result follows the object's present transform, and the
    // stored points stay local.
    for (const glm::vec3& p : positions_) out.push_back(transform().transformPoint(p));
    return out;
}

}  // namespace engine
