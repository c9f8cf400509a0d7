#pragma once
// Text placed in the 3D world (signs, floating labels), not on a canvas.

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class TextMesh final : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 1.0f;  // world units per character height
};

}  // namespace engine
