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
    grounded_ = sinceJump_ >= kTakeOffGrace && probeGround(*rb);

    const glm::vec3 v = rb->velocity();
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
        // Speed: toward the wanted ground velocity, with little grip in the air.
        const glm::vec3 planar(v.x, 0.0f, v.z);
        const glm::vec3 wanted = direction * (gaitSpeed() * magnitude);
        const float grip = acceleration * (grounded_ ? 1.0f : airControl);
        const glm::vec3 next = moveTowards(planar, wanted, grip * dt);
        float vy = v.y;
        if (jumpRequested_ && mayMove && grounded_) {
            vy = jumpSpeedFor(jumpHeight);
            grounded_ = false;
            sinceJump_ = 0.0f;
            isCrouching = false;
        }
        rb->setVelocity(glm::vec3(next.x, vy, next.z));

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

void ThirdPersonController::onDisable() {
    sprinting_ = false;
    jumpRequested_ = false;
    // Switched off mid-stride on a frictionless capsule it would glide on for ever.
    if (engine::RigidBody* rb = body(); rb && rb->isActiveAndEnabled() && canDrivePlanar(*rb)) {
        rb->setVelocity(glm::vec3(0.0f, rb->velocity().y, 0.0f));
    }
}

bool ThirdPersonController::probeGround(const engine::RigidBody& rb) const {
    // From inside the capsule's bottom sphere down to a little below its bottom.
    glm::vec3 origin = transform().position() + glm::vec3(0.0f, 0.3f, 0.0f);
    float length = 0.3f + groundCheckDistance;
    if (const auto* capsule = getComponent<engine::CapsuleCollider>(); capsule && capsule->direction == 1) {
        const float scale = transform().lossyScale().y;
        const float radius = capsule->radius * scale;
        const float half = std::max(capsule->height * 0.5f * scale, radius);
        const glm::vec3 centre = transform().transformPoint(capsule->center);
        origin = centre - glm::vec3(0.0f, half - radius, 0.0f);
        length = radius + groundCheckDistance;
    }
    engine::RaycastQuery query;
    query.origin = origin;
    query.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    query.maxDistance = length;
    query.ignoreBody = &rb;
    return Physics::raycast(query).has_value();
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
