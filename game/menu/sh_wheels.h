#pragma once
// The editor asset of cosmetic colours and textures that every car's CarCustomRef names. Only
// the first CustomizeRef entry is read.

#include "engine/media/texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

struct SH_Wheels {
    struct CustomizeRef {
        std::vector<glm::vec4> BodyColors;  // RGBA, by body-colour index
        std::vector<std::shared_ptr<const engine::Texture>> BodyVinyls;   // by body-texture index; may hold empties
        std::vector<std::shared_ptr<const engine::Texture>> WheelVinyls;  // by wheel-texture index
        std::vector<std::shared_ptr<const engine::Texture>> RimsVinyls;   // by rim-texture index
        std::vector<glm::vec4> WindowColors;  // by window index
        std::vector<glm::vec4> CarColors;     // factory body colour, by car index
    };
    std::vector<CustomizeRef> customizeRefs;
};
