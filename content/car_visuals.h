#pragma once
// How a car looks: its body and cabin in its paint, windows, bumpers, hood, lights and grill in
// their own colours, and wheels that turn and steer (tyre, rim, caliper). Drawing only: nothing
// here touches the car's physics.

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}
class CarCustomRef;

namespace content {

void addCarVisuals(engine::GameObject& root, CarCustomRef& custom, glm::vec3 bodySize, float floor);

}  // namespace content
