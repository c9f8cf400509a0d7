#pragma once
// Shared by the movers (the character's controller, the horse): the stick turned into a world
// direction by a camera's heading, and small steering helpers. World space, y up.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace engine {
class GameObject;
class RigidBody;
}  // namespace engine

namespace pkg::character {

// Forward and right on the ground plane, unit length.
struct Heading {
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// The heading of `camera`; without one, of the main camera; without that, the world axes.
Heading headingOf(const engine::GameObject* camera);

// The stick read from the named axes, limited to the unit circle; NaN reads as 0.
glm::vec2 readStick(std::string_view horizontalAxis, std::string_view verticalAxis);

// `stick` (x right, y forward) on the ground plane of `heading`.
inline glm::vec3 onGround(const Heading& heading, glm::vec2 stick) {
    return heading.right * stick.x + heading.forward * stick.y;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Yaw in radians of a rotation's forward axis about +y (0 faces +z, pi/2 faces +x).
float yawOf(const glm::quat& rotation);
inline glm::quat yawRotation(float yaw) { return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)); }
// Shortest signed angle from `from` to `to`, in -pi..pi.
float deltaAngle(float from, float to);

// The body can be driven across the ground: dynamic, with world x or z free.
bool canDrivePlanar(const engine::RigidBody& body);
bool rotationFullyFrozen(const engine::RigidBody& body);

// Upward speed (m/s) that reaches `height` m under the current gravity.
float jumpSpeedFor(float height);

}  // namespace pkg::character
