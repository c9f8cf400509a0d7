#pragma once
// The on-foot character: a capsule on a RigidBody, driven by the named virtual axes relative to
// a camera's heading. Each fixed step it probes the ground with a short ray, steers the body's
// velocity toward the stick's direction at the gait's speed, turns to face where it goes, and
// jumps when asked while grounded. It steers the velocity itself, so it sets its capsule's
// friction to 0 when it wakes.
//
// On ground no steeper than slopeLimit it moves along the ground's plane at the gait's speed
// (slower uphill, never faster downhill) and is held down onto it, so it neither bounces nor
// leaves a slope it runs down. Steeper ground it cannot walk or jump up: the stick only moves it
// across or down, and it slides. A face that steep ahead it meets and stops at, rather than run
// into it and be lifted up it by the contact.
//
// It drives whatever the body allows: a kinematic body, or one with world x and z frozen (the
// masks 10, 122 and 126), stays where it is and does not turn. It keeps itself upright (yaw only)
// under any mask; the on-foot mask 112 freezes rotation so contacts cannot tip it.
//
// Animator parameters it sets each fixed step, where the animator has them: floats
// "InputMagnitude", "RotationMagnitude", "HorizontalSpeed", "VerticalSpeed"; bools "IsGrounded",
// "IsCrouching", "IsSprinting".

#include "packages/character/footsteps.h"
#include "packages/character/locomotion.h"

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"

#include <glm/glm.hpp>

#include <string>

namespace pkg::character {

struct ThirdPersonSettings {
    float walkSpeed = 1.6f;     ///< m/s at full stick, walking
    float runSpeed = 3.8f;      ///< m/s at full stick, the default gait
    float sprintSpeed = 6.2f;   ///< m/s at full stick, sprinting
    float crouchSpeed = 1.0f;   ///< m/s at full stick, crouched
    float acceleration = 20.0f; ///< m/s^2 toward the wanted ground velocity, on the ground
    float airControl = 0.15f;   ///< share of the acceleration left in the air
    float turnSpeed = 540.0f;   ///< deg/s toward the direction of travel
    float jumpHeight = 1.0f;    ///< m, apex of a jump from flat ground
    float slopeLimit = 45.0f;   ///< deg, the steepest ground it walks up
    float uphillSlowdown = 0.6f;  ///< share of the speed lost per unit of the climb's sine (30 deg up: 0.3)
    float groundCheckDistance = 0.15f;  ///< m below the capsule's bottom that still counts as ground
    float deadZone = 0.1f;      ///< stick length below which the stick counts as released
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
};

class ThirdPersonController : public engine::Behaviour, public ThirdPersonSettings, public StepSource {
public:
    // Editor data.
    engine::Ref<engine::GameObject> cameraObject;  ///< its camera; empty: the main camera, else world axes
    engine::Ref<engine::Animator> animator;        ///< empty: the first Animator at or below this object

    // Motor locks. Movement: no moving or jumping, it brakes to a stop. Rotation: no turning.
    bool lockMovement = false;
    bool lockRotation = false;
    // Animation locks: while set, the values below hold (and so do their animator parameters).
    bool lockAnimMovement = false;  ///< inputMagnitude, horizontalSpeed, verticalSpeed
    bool lockAnimRotation = false;  ///< rotationMagnitude
    bool isCrouching = false;       ///< crouched: crouchSpeed
    bool isWalking = false;         ///< walk instead of run

    // Written each fixed step from the stick and the body (game code may set them too):
    float inputMagnitude = 0.0f;     ///< stick length scaled by the gait: walk/crouch 0.5, run 1, sprint 1.5
    float rotationMagnitude = 0.0f;  ///< share of turnSpeed used in the last step, -1..1, + turns right
    float horizontalSpeed = 0.0f;    ///< m/s across the ground
    float verticalSpeed = 0.0f;      ///< m/s, up positive

    bool isGrounded() const { return grounded_; }
    // On ground it can walk up (no steeper than slopeLimit).
    bool onWalkableGround() const { return grounded_ && walkable_; }
    bool isSprinting() const { return sprinting_; }
    // Sprinting ends by itself when the stick is released.
    void setSprinting(bool sprinting) { sprinting_ = sprinting; }
    // Button hooks.
    void toggleSprint() { sprinting_ = !sprinting_; }
    void toggleCrouch() { isCrouching = !isCrouching; }
    // Jumps at the next fixed step if grounded and free to move; otherwise the press is dropped.
    // A jump stands a crouched character up.
    void jump() { jumpRequested_ = true; }

    // m/s at full stick for the current gait.
    float gaitSpeed() const;
    engine::RigidBody* body() const;

    bool feetOnGround() const override { return isActiveAndEnabled() && grounded_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    struct Ground {
        glm::vec3 foot{0.0f};  // centre of the capsule's bottom sphere, world space
        float radius = 0.0f;   // m, of that sphere
        bool found = false;
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        float gap = 0.0f;  // m from the capsule's bottom down to the ground, along the vertical
    };
    Ground probeGround(const engine::RigidBody& body) const;
    float walkableNormalY() const;  // the lowest up-component of a ground normal it walks up
    glm::vec3 velocityOnGround(const glm::vec3& v, const glm::vec3& wanted, const Ground& ground,
                               const glm::vec3& gravity, float dt) const;
    glm::vec3 velocityOnSteepGround(const glm::vec3& v, const glm::vec3& wanted, const Ground& ground, float dt) const;
    glm::vec3 stopShortOfSteepFace(const glm::vec3& velocity, const Ground& ground, float dt) const;
    void feedAnimator();

    bool grounded_ = false;
    bool walkable_ = false;
    bool sprinting_ = false;
    bool jumpRequested_ = false;
    float sinceJump_ = 1.0f;  // s since the last take-off
    bool warnedNoBody_ = false;
};

}  // namespace pkg::character
