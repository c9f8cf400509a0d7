#pragma once
// Scrolls the main texture of its object's first material (its own copy) every frame.

#include "engine/core/behaviour.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Material;
}

class Animationtexture : public engine::Behaviour {
public:
    glm::vec2 Animationspeed{-0.5f, 0.0f};  // texture units per second

    void start() override;
    void lateUpdate() override;

    glm::vec2 offset() const { return uvOffset; }

private:
    glm::vec2 uvOffset{0.0f};  // never wrapped: it grows for as long as the object lives
    std::shared_ptr<engine::Material> mat;
};
