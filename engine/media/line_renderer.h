#pragma once
// A line through a list of points, drawn with the renderer's materials.

#include "engine/media/renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  ///< false: points are in the object's local space
    bool loop = false;          ///< joins the last point to the first
    float startWidth = 1.0f;    ///< metres
    float endWidth = 1.0f;      ///< metres
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops points from the end; a negative count is 0.
    void setPositionCount(int count);
    // An index outside the line is ignored with one warning.
    void setPosition(int index, const glm::vec3& position);
    glm::vec3 getPosition(int index) const;  // the origin outside the line
    // Replaces every point; the count follows the list.
    void setPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    // The points in world space, whichever space they are kept in.
    std::vector<glm::vec3> worldPositions() const;

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
