/*
 * Turns drag input into yaw and pitch speeds, adds those to the angles, and places the camera
 * behind the target along them. UpdateCameraPosition only reads the angles and HandleInput changes
 * them, so code that writes the angles directly sees the result at the next pose.
 */
#include "game/menu/orbit_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/event_system.h"

#include <algorithm>

void OrbitMovement::onEnable() {
    instance = this;
    if (auto* body = gameObject().getComponent<engine::RigidBody>()) body->setFreezeRotation(true);
}

void OrbitMovement::UpdateCameraPosition() {
    if (!target) {
        if (!reportedNoTarget_) Debug::LogWarning("OrbitMovement: target is not set; the camera stays where it is");
        reportedNoTarget_ = true;
        return;
    }
    engine::Transform& self = transform();
    self.setEulerAngles({rotationXAxis, rotationYAxis, 0.0f});
    // The rotation set just above is read back here, so the order matters; with both angles 0 the
    // camera sits `distance` behind the target on z.
    self.setPosition(target->transform().position() + self.rotation() * glm::vec3(0.0f, 0.0f, -distance));
}

void OrbitMovement::HandleInput() {
    if (EventSystem::isPointerOverGameObject()) return;
    if (Input::getMouseButton(0)) {
        velocityX += xSpeed * Input::getAxis("Mouse X") * kInputScale;
        velocityY += ySpeed * Input::getAxis("Mouse Y") * kInputScale;
    } else if (Input::touchCount() > 0) {
        const glm::vec2 moved = Input::getTouch(0).deltaPosition;
        velocityX += xSpeed * moved.x * kInputScale;
        velocityY += ySpeed * moved.y * kInputScale;
    }
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    // At smoothTime 2 a 0.1 s frame removes 20% of the speed; the clamp stops a frame over 0.5 s
    // from reversing it.
    const float t = std::clamp(Time::deltaTime() * smoothTime, 0.0f, 1.0f);
    velocityX += (0.0f - velocityX) * t;
    velocityY += (0.0f - velocityY) * t;
}

float OrbitMovement::ClampAngle(float angle, float min, float max) {
    // One turn at most: -400 becomes -40, which a lower limit of -20 then raises to -20.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // Not std::clamp: scene data may give limits the wrong way round, and this never asserts.
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}
