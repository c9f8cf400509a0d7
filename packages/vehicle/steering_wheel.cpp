#include "packages/vehicle/steering_wheel.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pkg::vehicle {

float SteeringWheel::steerInput() const {
    if (!(maxAngle > 0.0f)) return 0.0f;
    return std::clamp(angle_ / maxAngle, -1.0f, 1.0f);
}

glm::vec2 SteeringWheel::centre() const {
    if (const auto* rect = getComponent<engine::RectTransform>()) return rect->screenCenter();
    return glm::vec2(transform().position());
}

void SteeringWheel::turn(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 c = centre();
    const glm::vec2 a = from - c;
    const glm::vec2 b = to - c;
    if (glm::length(a) < deadRadius || glm::length(b) < deadRadius) return;
    // Screen y is up, so a clockwise turn is a negative angle between the two directions.
    float turned = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    const float limit = std::max(0.0f, maxAngle);
    angle_ = std::clamp(angle_ - glm::degrees(turned), -limit, limit);
}

void SteeringWheel::onPointerDown(engine::PointerEventData&) { held_ = true; }
void SteeringWheel::onPointerUp(engine::PointerEventData&) { held_ = false; }
// The first drag event of a gesture carries the whole movement since the press, so the turn is
// taken from drag events only.
void SteeringWheel::onBeginDrag(engine::PointerEventData&) { held_ = true; }
void SteeringWheel::onDrag(engine::PointerEventData& e) { turn(e.position - e.delta, e.position); }
void SteeringWheel::onEndDrag(engine::PointerEventData&) { held_ = false; }

void SteeringWheel::update() {
    if (!held_) {
        const float back = std::max(0.0f, returnSpeed) * engine::Runtime::current().time().unscaledDeltaTime();
        angle_ -= std::clamp(angle_, -back, back);
    }
    transform().setLocalRotation(glm::angleAxis(glm::radians(-angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void SteeringWheel::onDisable() {
    held_ = false;
    angle_ = 0.0f;
}

}  // namespace pkg::vehicle
