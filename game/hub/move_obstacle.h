#pragma once
// Turns its object about its own vertical axis every frame.

#include "engine/core/behaviour.h"

class moveObstacle : public engine::Behaviour {
public:
    float speed = 5.0f;  // degrees per second

    void update() override;
};
