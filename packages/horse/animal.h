#pragma once
// The horse: a RigidBody it steers, ridden with the character's virtual axes. While a rider
// sits on it, each fixed step it turns toward the stick's direction (relative to the camera's
// heading) and runs forward in the gait the stick's length picks, slowing while it turns hard;
// without a rider it brakes to a stand. It steers the velocity itself, so it sets the friction of
// its own solid colliders to 0 when it wakes.
//
// Colliders tagged "Animal" are the horse's own parts and whatever is harnessed to it: its
// ground ray looks through them.
//
// Switching the component off stops it where it is and ends a sprint; the rider stays seated,
// and switching it on again resumes riding.
//
// Animator parameters it sets, where the animator has them: float "Speed" (m/s), int "Gait"
// (the Gait value), bools "IsGrounded", "IsSprinting", "IsRidden".

#include "packages/character/footsteps.h"

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"

#include <glm/glm.hpp>

#include <string>

namespace pkg::horse {

class HorseRider;

inline constexpr const char* kAnimalTag = "Animal";

enum class Gait { Stand = 0, Walk = 1, Trot = 2, Gallop = 3, Sprint = 4 };

struct AnimalSettings {
    float walkSpeed = 1.8f;     ///< m/s
    float trotSpeed = 4.0f;     ///< m/s
    float gallopSpeed = 13.0f;  ///< m/s, a riding horse's working gallop
    float sprintSpeed = 16.5f;  ///< m/s, a flat-out gallop while sprinting
    float trotFrom = 0.4f;      ///< stick length from which it trots
    float gallopFrom = 0.8f;    ///< stick length from which it gallops
    float acceleration = 6.0f;  ///< m/s^2 toward the gait's speed
    float braking = 10.0f;      ///< m/s^2 when the stick is released or it has no rider
    float turnSpeed = 150.0f;   ///< deg/s
    float jumpHeight = 1.2f;    ///< m
    float groundRayLength = 1.3f;  ///< m from the body's centre of mass to a little below the hooves
    float deadZone = 0.1f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
};

class Animal : public engine::Behaviour, public AnimalSettings, public character::StepSource {
public:
    // Editor data.
    engine::Ref<engine::GameObject> saddle;  ///< where the rider sits; empty: the horse's own origin
    glm::vec3 dismountOffset{-1.2f, 0.0f, 0.0f};  ///< m in the horse's frame: beside its left flank
    engine::Ref<engine::GameObject> cameraObject;  ///< empty: the rider's camera, the main camera, world axes
    engine::Ref<engine::Animator> animator;        ///< empty: the first Animator at or below this object

    bool isRidden() const { return static_cast<bool>(rider_); }
    HorseRider* rider() const { return rider_.get(); }
    engine::Transform& seat() { return saddle ? saddle->transform() : transform(); }

    // At the next fixed step, if ridden and grounded; otherwise the press is dropped.
    void jump() { jumpRequested_ = true; }
    // Sprinting ends by itself when the stick is released.
    void toggleSprint() { sprinting_ = !sprinting_; }
    void setSprinting(bool sprinting) { sprinting_ = sprinting; }
    bool isSprinting() const { return sprinting_; }

    Gait gait() const { return gait_; }
    bool isGrounded() const { return grounded_; }
    float speed() const { return speed_; }  ///< m/s across the ground, as of the last fixed step

    bool feetOnGround() const override { return isActiveAndEnabled() && grounded_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    friend class HorseRider;
    void seatRider(HorseRider& rider);
    void unseatRider();

    bool probeGround(const engine::RigidBody& body) const;
    Gait gaitFor(float stickLength) const;
    float speedOf(Gait gait) const;
    const engine::GameObject* headingCamera() const;
    void feedAnimator();

    engine::Ref<HorseRider> rider_;
    Gait gait_ = Gait::Stand;
    bool grounded_ = false;
    bool sprinting_ = false;
    bool jumpRequested_ = false;
    float sinceJump_ = 1.0f;
    float speed_ = 0.0f;
    bool warnedNoBody_ = false;
};

}  // namespace pkg::horse
