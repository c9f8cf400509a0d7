#pragma once
// How a car looks: its body and cabin in its paint, windows, bumpers, hood, lights and grill in
// their own colours, and wheels that turn and steer (tyre, rim, caliper). Drawing only: nothing
// here touches the car's physics.

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
}  // namespace engine
namespace pkg::vehicle {
class WheelController;
}
class CarCustomRef;

namespace content {

// A wheel's tyre, rim and (with a third material) caliper, drawn where its spring puts it.
void addWheelVisual(pkg::vehicle::WheelController& wheel, std::vector<std::shared_ptr<engine::Material>> materials);

void addCarVisuals(engine::GameObject& root, CarCustomRef& custom, glm::vec3 bodySize, float floor);

}  // namespace content
