/*
 * Supplies steering maths for movers and keeps no state of its own. A camera gives a flattened
 * heading, the axes give a stick no longer than 1, and the other helpers limit a velocity change,
 * measure a turn or test a body's constraint bits.
 */
#include "packages/character/locomotion.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/character/virtual_axis.h"

#include <cmath>

namespace pkg::character {

Heading headingOf(const engine::GameObject* camera) {
    if (!engine::isLive(camera)) {
        const engine::Camera* main = engine::Camera::main();
        camera = main ? &main->gameObject() : nullptr;
    }
    Heading h;
    if (!camera) return h;
    const engine::Transform& t = camera->transform();
    glm::vec3 f = t.forward();
    f.y = 0.0f;
    if (glm::length(f) < 1e-4f) {  // looking straight down: its up points ahead
        f = t.up();
        f.y = 0.0f;
    }
    if (glm::length(f) < 1e-4f) return h;
    h.forward = glm::normalize(f);
    // A quarter turn of forward about y: (0, 0, 1) gives (1, 0, 0).
    h.right = glm::vec3(h.forward.z, 0.0f, -h.forward.x);
    return h;
}

glm::vec2 readStick(std::string_view horizontalAxis, std::string_view verticalAxis) {
    const VirtualAxisRegistry& axes = VirtualAxisRegistry::current();
    glm::vec2 stick(axes.read(horizontalAxis), axes.read(verticalAxis));
    // Done before the length is taken, as one bad axis would spoil both components in the
    // division.
    if (!std::isfinite(stick.x)) stick.x = 0.0f;
    if (!std::isfinite(stick.y)) stick.y = 0.0f;
    const float length = glm::length(stick);
    // (1, 1) becomes about (0.71, 0.71), so diagonals are no faster; (0.3, 0.4) keeps its half
    // tilt.
    return length > 1.0f ? stick / length : stick;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    // Returning the target itself prevents an overshoot and also avoids dividing by a tiny length.
    if (length <= maxDelta || length < 1e-6f) return target;
    return current + d * (maxDelta / length);
}

float yawOf(const glm::quat& rotation) {
    const glm::vec3 f = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(f.x, f.z);
}

float deltaAngle(float from, float to) {
    constexpr float kPi = 3.14159265358979f;
    // fmod keeps the dividend's sign, hence the lift below. From 3.0 to -3.0: -2.858 is lifted to
    // 3.425, and less pi that is 0.283, the short way round.
    float d = std::fmod(to - from + kPi, 2.0f * kPi);
    if (d < 0.0f) d += 2.0f * kPi;
    return d - kPi;
}

bool canDrivePlanar(const engine::RigidBody& body) {
    using C = engine::RigidbodyConstraints;
    constexpr int planar = C::FreezePositionX | C::FreezePositionZ;
    // Both bits must be set to rule driving out; one free axis is enough.
    return !body.isKinematic && (body.constraints & planar) != planar;
}

bool rotationFullyFrozen(const engine::RigidBody& body) {
    using C = engine::RigidbodyConstraints;
    return (body.constraints & C::FreezeRotation) == C::FreezeRotation;
}

float jumpSpeedFor(float height) {
    const float g = std::abs(Physics::gravity().y);
    // From v * v = 2 * g * h: 1.25 m at 9.81 needs about 4.95 m/s.
    return height > 0.0f && g > 0.0f ? std::sqrt(2.0f * g * height) : 0.0f;
}

}  // namespace pkg::character
