#include "packages/character/third_person_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace pkg::character {

namespace {

constexpr float kDegToRad = 0.0174532925f;
// Just after a take-off the ray still reaches the ground; the feet count as up for this long.
constexpr float kTakeOffGrace = 0.2f;
// The steepest ground the probe still finds under a capsule touching it (radians).
constexpr float kSteepestProbe = 75.0f * kDegToRad;
// Without an upright capsule the probe starts this far above the feet (m).
constexpr float kFallbackRadius = 0.3f;

void setFloatIfPresent(engine::Animator& a, const char* name, float value) {
    if (a.hasParameter(name)) a.setFloat(name, value);
}
void setBoolIfPresent(engine::Animator& a, const char* name, bool value) {
    if (a.hasParameter(name)) a.setBool(name, value);
}

}  // namespace

float ThirdPersonController::gaitSpeed() const {
    if (isCrouching) return crouchSpeed;
    if (sprinting_) return sprintSpeed;
    return isWalking ? walkSpeed : runSpeed;
}

engine::RigidBody* ThirdPersonController::body() const { return getComponent<engine::RigidBody>(); }

float ThirdPersonController::walkableNormalY() const {
    return std::cos(std::clamp(slopeLimit, 0.0f, 89.0f) * kDegToRad);
}

void ThirdPersonController::awake() {
    if (auto* capsule = getComponent<engine::CapsuleCollider>()) capsule->friction = 0.0f;
    if (!animator) animator = getComponentInChildren<engine::Animator>(true);
}

// Again here: content may add the capsule after the controller; the body reads it when it is built.
void ThirdPersonController::start() { awake(); }

void ThirdPersonController::fixedUpdate() {
    engine::RigidBody* rb = body();
    if (!rb) {
        if (!warnedNoBody_) {
            warnedNoBody_ = true;
            engine::Log::current().error("ThirdPersonController on '" + gameObject().name +
                                         "' has no RigidBody; the character cannot move");
        }
        return;
    }
    const float dt = Time::fixedDeltaTime();
    sinceJump_ += dt;
    const Ground ground = probeGround(*rb);
    grounded_ = sinceJump_ >= kTakeOffGrace && ground.found && ground.gap <= groundCheckDistance;
    walkable_ = grounded_ && ground.normal.y >= walkableNormalY();

    const glm::vec3 v = rb->velocity();
    const glm::vec3 gravity = rb->useGravity ? Physics::gravity() : glm::vec3(0.0f);
    const bool drivable = canDrivePlanar(*rb);
    const bool mayMove = drivable && !lockMovement;

    glm::vec2 stick = mayMove ? readStick(horizontalAxis, verticalAxis) : glm::vec2(0.0f);
    float magnitude = glm::length(stick);
    if (magnitude < deadZone) {
        stick = glm::vec2(0.0f);
        magnitude = 0.0f;
        sprinting_ = false;
    }
    const glm::vec3 direction =
        magnitude > 0.0f ? glm::normalize(onGround(headingOf(cameraObject.get()), stick)) : glm::vec3(0.0f);

    float turned = 0.0f;
    if (drivable) {
        const glm::vec3 wanted = direction * (gaitSpeed() * magnitude);
        glm::vec3 next;
        if (walkable_ && jumpRequested_ && mayMove) {
            next = velocityOnGround(v, wanted, ground, gravity, dt);
            next.y = jumpSpeedFor(jumpHeight);
            grounded_ = walkable_ = false;
            sinceJump_ = 0.0f;
            isCrouching = false;
        } else if (walkable_) {
            next = stopShortOfSteepFace(velocityOnGround(v, wanted, ground, gravity, dt), ground, dt);
        } else if (grounded_) {
            next = stopShortOfSteepFace(velocityOnSteepGround(v, wanted, ground, dt), ground, dt);
        } else {
            // In the air: little grip, and the fall is gravity's.
            const glm::vec3 planar = moveTowards(glm::vec3(v.x, 0.0f, v.z), wanted, acceleration * airControl * dt);
            next = glm::vec3(planar.x, v.y, planar.z);
        }
        rb->setVelocity(next);

        // Facing: yaw only, toward the direction of travel.
        const float yaw = yawOf(transform().rotation());
        float newYaw = yaw;
        if (magnitude > 0.0f && !lockRotation && !lockMovement) {
            const float maxTurn = turnSpeed * kDegToRad * dt;
            turned = std::clamp(deltaAngle(yaw, std::atan2(direction.x, direction.z)), -maxTurn, maxTurn);
            newYaw = yaw + turned;
            if (maxTurn > 0.0f) turned /= maxTurn;
        }
        if (!rotationFullyFrozen(*rb)) rb->setAngularVelocity(glm::vec3(0.0f));
        if (newYaw != yaw || !rotationFullyFrozen(*rb)) transform().setRotation(yawRotation(newYaw));
    }
    jumpRequested_ = false;

    if (!lockAnimMovement) {
        const float gaitScale = isCrouching || (isWalking && !sprinting_) ? 0.5f : (sprinting_ ? 1.5f : 1.0f);
        inputMagnitude = magnitude * gaitScale;
        horizontalSpeed = glm::length(glm::vec2(v.x, v.z));
        verticalSpeed = v.y;
    }
    if (!lockAnimRotation) rotationMagnitude = turned;
    feedAnimator();
}

// Along the ground's plane toward `wanted` (a ground-plane velocity) turned onto it, at its
// speed less the climb's share; off the plane only toward it, closing any gap in one step.
glm::vec3 ThirdPersonController::velocityOnGround(const glm::vec3& v, const glm::vec3& wanted, const Ground& ground,
                                                  const glm::vec3& gravity, float dt) const {
    const glm::vec3 n = ground.normal;
    glm::vec3 target(0.0f);
    const float speed = glm::length(wanted);
    if (speed > 0.0f) {
        const glm::vec3 along = wanted - n * glm::dot(wanted, n);
        if (glm::length(along) > 1e-6f) {
            const glm::vec3 unit = glm::normalize(along);
            target = unit * (speed * std::max(0.0f, 1.0f - uphillSlowdown * std::max(0.0f, unit.y)));
        }
    }
    const float intoGround = glm::dot(v, n);
    // The step adds gravity's share along the slope; taken off beforehand so the gait's speed holds.
    const glm::vec3 tangential =
        moveTowards(v - n * intoGround, target, acceleration * dt) - (gravity - n * glm::dot(gravity, n)) * dt;
    return tangential + n * std::min(intoGround, -std::max(ground.gap, 0.0f) / dt);
}

// Too steep to walk up: the stick moves it across the slope or down, never up it, and the
// slide down is left to gravity.
glm::vec3 ThirdPersonController::velocityOnSteepGround(const glm::vec3& v, const glm::vec3& wanted,
                                                       const Ground& ground, float dt) const {
    glm::vec3 downhill(ground.normal.x, 0.0f, ground.normal.z);
    const glm::vec3 planar(v.x, 0.0f, v.z);
    glm::vec3 target = wanted;
    if (glm::length(downhill) > 1e-6f) {
        downhill = glm::normalize(downhill);
        const float sliding = glm::dot(planar, downhill);
        const float asked = glm::dot(wanted, downhill);
        target = wanted + downhill * (std::max({sliding, asked, 0.0f}) - asked);
    }
    const glm::vec3 next = moveTowards(planar, target, acceleration * dt);
    return glm::vec3(next.x, std::min(v.y, 0.0f), next.z);
}

// A face too steep to walk up that the capsule would reach in this step is met, not run into:
// the contact would turn the run into a lift up the face.
glm::vec3 ThirdPersonController::stopShortOfSteepFace(const glm::vec3& velocity, const Ground& ground, float dt) const {
    const glm::vec3 planar(velocity.x, 0.0f, velocity.z);
    const float speed = glm::length(planar);
    if (speed < 1e-4f) return velocity;
    engine::RaycastQuery query;
    query.origin = ground.foot;
    query.direction = planar / speed;
    // Faces up to 60 degrees off head-on.
    query.maxDistance = 2.0f * (ground.radius + speed * dt);
    query.ignoreBody = body();
    const auto hit = Physics::raycast(query);
    if (!hit || hit->normal.y >= walkableNormalY()) return velocity;
    const glm::vec3 n = hit->normal;
    const float facing = -glm::dot(query.direction, n);
    const glm::vec3 across(n.x, 0.0f, n.z);
    const float lean = glm::length(across);  // how much the face's distance falls per metre moved across
    if (facing <= 0.0f || lean < 1e-4f) return velocity;
    // Only the horizontal run toward the face is cut, to what just closes the gap in this step.
    const float gap = std::max(hit->distance * facing - ground.radius, 0.0f);
    const glm::vec3 away = across / lean;
    const float approach = -glm::dot(velocity, away);
    const float allowed = gap / (lean * dt);
    return approach > allowed ? velocity + away * (approach - allowed) : velocity;
}

void ThirdPersonController::onDisable() {
    sprinting_ = false;
    jumpRequested_ = false;
    // Switched off mid-stride on a frictionless capsule it would glide on for ever.
    if (engine::RigidBody* rb = body(); rb && rb->isActiveAndEnabled() && canDrivePlanar(*rb)) {
        rb->setVelocity(glm::vec3(0.0f, rb->velocity().y, 0.0f));
    }
}

ThirdPersonController::Ground ThirdPersonController::probeGround(const engine::RigidBody& rb) const {
    // From the centre of the capsule's bottom sphere straight down. Touching a slope, that centre
    // stands radius / cos(slope) above it; the ray reaches that far on slopes up to kSteepestProbe.
    glm::vec3 origin = transform().position() + glm::vec3(0.0f, kFallbackRadius, 0.0f);
    float radius = kFallbackRadius;
    if (const auto* capsule = getComponent<engine::CapsuleCollider>(); capsule && capsule->direction == 1) {
        const float scale = transform().lossyScale().y;
        radius = capsule->radius * scale;
        const float half = std::max(capsule->height * 0.5f * scale, radius);
        const glm::vec3 centre = transform().transformPoint(capsule->center);
        origin = centre - glm::vec3(0.0f, half - radius, 0.0f);
    }
    engine::RaycastQuery query;
    query.origin = origin;
    query.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    query.maxDistance = radius / std::cos(kSteepestProbe) + std::max(groundCheckDistance, 0.0f);
    query.ignoreBody = &rb;
    Ground ground;
    ground.foot = origin;
    ground.radius = radius;
    const auto hit = Physics::raycast(query);
    if (!hit || !(hit->normal.y > 0.0f)) return ground;
    ground.found = true;
    ground.normal = hit->normal;
    ground.gap = hit->distance - radius / std::max(hit->normal.y, std::cos(kSteepestProbe));
    return ground;
}

void ThirdPersonController::feedAnimator() {
    engine::Animator* a = animator.get();
    if (!a) return;
    setFloatIfPresent(*a, "InputMagnitude", inputMagnitude);
    setFloatIfPresent(*a, "RotationMagnitude", rotationMagnitude);
    setFloatIfPresent(*a, "HorizontalSpeed", horizontalSpeed);
    setFloatIfPresent(*a, "VerticalSpeed", verticalSpeed);
    setBoolIfPresent(*a, "IsGrounded", grounded_);
    setBoolIfPresent(*a, "IsCrouching", isCrouching);
    setBoolIfPresent(*a, "IsSprinting", sprinting_);
}

}  // namespace pkg::character
