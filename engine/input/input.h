#pragma once
// The game's input facade over the current runtime's InputSystem.

#include "engine/input/input_system.h"

#include <glm/glm.hpp>

#include <string_view>

struct Input {
    static int touchCount();
    static engine::Touch getTouch(int index);
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, z = 0.
    static glm::vec3 mousePosition();
    static bool mousePresent();
    static float getAxis(std::string_view name);
    // Accelerometer, in g.
    static glm::vec3 acceleration();
};
