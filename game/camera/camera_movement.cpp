/*
 * Orbits the camera round its target from the first finger's movement. start() measures the
 * distance, and update() adds each movement to the stored angles and rebuilds the position from
 * them, so the distance must be set before the first drag.
 */
#include "game/camera/camera_movement.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

void CameraMovement::start() {
    if (!target) return;
    const glm::vec3 at = target->transform().position();
    const glm::vec3 toCamera = transform().position() - at;
    distanceFromTarget = glm::length(toCamera);
    // A camera sitting on its target has no direction; dividing by the near-zero length would give
    // NaN.
    const glm::vec3 direction = distanceFromTarget > 1e-5f ? toCamera / distanceFromTarget : glm::vec3(0.0f);
    transform().setPosition(at + direction * distanceFromTarget);
    transform().lookAt(at);
}

void CameraMovement::update() {
    if (!target || Input::touchCount() < 1) return;
    const engine::Touch touch = Input::getTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    rotationX -= touch.deltaPosition.y * rotationSpeed;
    rotationY += touch.deltaPosition.x * rotationSpeed;
    // Yaw about world up after pitch about the camera's right: no roll.
    const glm::quat turn = glm::angleAxis(glm::radians(rotationY), glm::vec3(0.0f, 1.0f, 0.0f)) *
                           glm::angleAxis(glm::radians(rotationX), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 d = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 at = target->transform().position();
    // Only x and z come from the turn. At distance 5 and yaw 0, a pitch of 60 degrees gives d.z =
    // 0.5, so the camera stands 2.5 from the target in z.
    transform().setPosition({at.x - d.x * distanceFromTarget, transform().position().y, at.z - d.z * distanceFromTarget});
    transform().lookAt(at);
}
