/*
 * Eases the head's local rotation toward a limited look direction, or toward the rest pose without
 * a target. start() captures that pose, and onDisable() writes it back.
 */
#include "packages/character/head_tracking.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace pkg::character {

namespace {
constexpr float kDegToRad = 0.0174532925f;
}

void HeadTracking::start() {
    if (!head) return;
    rest_ = head->transform().localRotation();
    hasRest_ = true;
}

void HeadTracking::lateUpdate() {
    if (!head) return;
    // Covers a head assigned after start() ran, when rest_ would still be the identity.
    if (!hasRest_) start();
    engine::Transform& h = head->transform();
    glm::quat wanted = rest_;
    if (lookTarget) {
        // The look direction in the body's frame, limited, then as the head's local rotation.
        const glm::vec3 toTarget = lookTarget->transform().position() - h.position();
        if (glm::length(toTarget) > 1e-4f) {
            const glm::vec3 local = glm::normalize(transform().inverseTransformDirection(toTarget));
            // Local (1, 0, -1) is 135 degrees of yaw and is held at the default 70.
            const float yaw = std::clamp(std::atan2(local.x, local.z), -maxYaw * kDegToRad, maxYaw * kDegToRad);
            const float pitch = std::clamp(std::asin(std::clamp(local.y, -1.0f, 1.0f)), -maxPitch * kDegToRad,
                                           maxPitch * kDegToRad);
            // Pitch is negated because a positive turn about +x tips +z downward.
            const glm::quat inBody = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(-pitch, glm::vec3(1, 0, 0));
            const engine::Transform* parent = h.parent();
            const glm::quat parentWorld = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
            // Chosen so that parentWorld * wanted equals the body's rotation times inBody.
            wanted = glm::inverse(parentWorld) * transform().rotation() * inBody;
        }
    }
    // Easing that does not depend on frame rate: rate 8 over 0.02 s covers about 15% of the
    // remaining turn.
    const float t = 1.0f - std::exp(-std::max(turnRate, 0.0f) * Time::deltaTime());
    h.setLocalRotation(glm::slerp(h.localRotation(), wanted, t));
}

void HeadTracking::onDisable() {
    if (head && hasRest_) head->transform().setLocalRotation(rest_);
}

}  // namespace pkg::character
