/*
 * Drives a ridden animal by setting its body's velocity and yaw each fixed step. A step probes the
 * ground, turns the rider's stick into a gait and a heading, turns the body by a limited amount,
 * moves the planar velocity toward the new facing, applies a pending jump and feeds the animator.
 * Without a rider the stick reads as zero, so the animal brakes to a stand while grounded. The
 * ground state and the time since the last jump carry over between steps.
 */
#include "packages/horse/animal.h"

#include "packages/character/locomotion.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/horse_rider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace pkg::horse {

namespace {

constexpr float kDegToRad = 0.0174532925f;
// The ray may still reach the ground just after a jump; without this pause the animal would count
// as grounded at once and could brake or jump again in the air.
constexpr float kTakeOffGrace = 0.2f;  // s after a take-off in which the ray's hit does not count

}  // namespace

using character::canDrivePlanar;
using character::deltaAngle;
using character::moveTowards;
using character::rotationFullyFrozen;
using character::yawOf;
using character::yawRotation;

void Animal::seatRider(HorseRider& rider) { rider_ = &rider; }
void Animal::unseatRider() { rider_.reset(); }

void Animal::awake() {
    if (!animator) animator = getComponentInChildren<engine::Animator>(true);
    auto* own = getComponent<engine::RigidBody>();
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true)) {
        // Only solid colliders whose nearest body is this animal's are changed, so a child with
        // its own RigidBody keeps its friction.
        if (!c->isTrigger && c->getComponentInParent<engine::RigidBody>(true) == own) c->friction = 0.0f;
    }
}

// Again here: content may add colliders after the animal; the body reads them when it is built.
void Animal::start() { awake(); }

Gait Animal::gaitFor(float stickLength) const {
    if (stickLength <= 0.0f) return Gait::Stand;
    // Sprint is tested before the thresholds, so any stick length past the dead zone gives full
    // sprint speed.
    if (sprinting_) return Gait::Sprint;
    if (stickLength >= gallopFrom) return Gait::Gallop;
    if (stickLength >= trotFrom) return Gait::Trot;
    return Gait::Walk;
}

float Animal::speedOf(Gait gait) const {
    switch (gait) {
    case Gait::Stand: return 0.0f;
    case Gait::Walk: return walkSpeed;
    case Gait::Trot: return trotSpeed;
    case Gait::Gallop: return gallopSpeed;
    case Gait::Sprint: return sprintSpeed;
    }
    return 0.0f;
}

const engine::GameObject* Animal::headingCamera() const {
    if (cameraObject) return cameraObject.get();
    if (const HorseRider* r = rider_.get()) {
        // With no camera of its own the animal steers by the one set on its rider's on-foot
        // controller.
        if (const auto* c = r->getComponent<character::ThirdPersonController>(); c && c->cameraObject) {
            return c->cameraObject.get();
        }
    }
    return nullptr;  // the main camera, else world axes
}

void Animal::fixedUpdate() {
    engine::RigidBody* rb = getComponent<engine::RigidBody>();
    if (!rb) {
        if (!warnedNoBody_) {
            warnedNoBody_ = true;
            engine::Log::current().error("Animal on '" + gameObject().name + "' has no RigidBody; the horse cannot move");
        }
        return;
    }
    const float dt = Time::fixedDeltaTime();
    sinceJump_ += dt;
    // The timer is tested first, so no ray is cast during the grace time.
    grounded_ = sinceJump_ >= kTakeOffGrace && probeGround(*rb);
    const glm::vec3 v = rb->velocity();
    const glm::vec3 planar(v.x, 0.0f, v.z);
    speed_ = glm::length(planar);

    // A body that cannot be driven across the ground still reports its measured speed and ground
    // state, but drops a pending jump so it cannot fire later.
    if (!canDrivePlanar(*rb)) {
        gait_ = Gait::Stand;
        jumpRequested_ = false;
        feedAnimator();
        return;
    }

    glm::vec2 stick = rider_ ? character::readStick(horizontalAxis, verticalAxis) : glm::vec2(0.0f);
    float magnitude = glm::length(stick);
    if (magnitude < deadZone) {
        magnitude = 0.0f;
        // Releasing the stick ends a sprint, as does losing the rider, since the stick then reads
        // zero.
        sprinting_ = false;
    }
    gait_ = gaitFor(magnitude);

    // Heading: toward the stick's direction; the body only ever runs where it faces.
    const float yaw = yawOf(transform().rotation());
    float newYaw = yaw;
    float alignment = 1.0f;
    if (magnitude > 0.0f) {
        const glm::vec3 direction = glm::normalize(character::onGround(character::headingOf(headingCamera()), stick));
        const float maxTurn = turnSpeed * kDegToRad * dt;
        const float wantedTurn = deltaAngle(yaw, std::atan2(direction.x, direction.z));
        newYaw = yaw + std::clamp(wantedTurn, -maxTurn, maxTurn);
        // The cosine of the turn still left after this step scales the speed: 60 degrees left
        // gives half, 90 or more gives none, so the animal slows down for a sharp turn instead of
        // running wide.
        alignment = std::max(0.0f, std::cos(deltaAngle(newYaw, yaw + wantedTurn)));
    }
    const glm::vec3 wanted = yawRotation(newYaw) * glm::vec3(0.0f, 0.0f, speedOf(gait_) * alignment);
    // In the air the rate is 0, which keeps the planar velocity from take-off. On the ground, a
    // wanted speed no higher than the present one uses braking, even when only the direction
    // changes.
    const float rate = !grounded_ ? 0.0f : (glm::length(wanted) > speed_ ? acceleration : braking);
    const glm::vec3 next = moveTowards(planar, wanted, rate * dt);
    float vy = v.y;
    if (jumpRequested_ && rider_ && grounded_) {
        vy = character::jumpSpeedFor(jumpHeight);
        grounded_ = false;
        sinceJump_ = 0.0f;
    }
    // Cleared whether or not it was used, so a press in the air is not saved for the landing.
    jumpRequested_ = false;
    rb->setVelocity(glm::vec3(next.x, vy, next.z));
    if (!rotationFullyFrozen(*rb)) rb->setAngularVelocity(glm::vec3(0.0f));
    // Written even without a turn when rotation is not fully frozen, because a contact may have
    // tipped the body and a pure yaw sets it upright.
    if (newYaw != yaw || !rotationFullyFrozen(*rb)) transform().setRotation(yawRotation(newYaw));
    feedAnimator();
}

void Animal::onDisable() {
    sprinting_ = false;
    jumpRequested_ = false;
    gait_ = Gait::Stand;
    if (engine::RigidBody* rb = getComponent<engine::RigidBody>(); rb && rb->isActiveAndEnabled() && canDrivePlanar(*rb)) {
        // Stops the run but keeps the vertical speed, so an animal disabled in mid-air goes on
        // falling.
        rb->setVelocity(glm::vec3(0.0f, rb->velocity().y, 0.0f));
    }
}

bool Animal::probeGround(const engine::RigidBody& rb) const {
    engine::RaycastQuery query;
    query.origin = rb.worldCenterOfMass();
    query.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    query.maxDistance = groundRayLength;
    query.ignoreBody = &rb;
    const engine::RigidBody* riderBody = rider_ ? rider_->getComponent<engine::RigidBody>() : nullptr;
    // Looks at all hits because the rider or something tagged as an animal may lie between the
    // centre of mass and the ground; those are skipped, and one other hit is enough.
    for (const engine::RaycastHit& hit : Physics::world().raycastAll(query)) {
        if (hit.rigidBody && hit.rigidBody == riderBody) continue;
        if (hit.gameObject && hit.gameObject->compareTag(kAnimalTag)) continue;
        return true;
    }
    return false;
}

void Animal::feedAnimator() {
    engine::Animator* a = animator.get();
    if (!a) return;
    if (a->hasParameter("Speed")) a->setFloat("Speed", speed_);
    if (a->hasParameter("Gait")) a->setInteger("Gait", static_cast<int>(gait_));
    if (a->hasParameter("IsGrounded")) a->setBool("IsGrounded", grounded_);
    if (a->hasParameter("IsSprinting")) a->setBool("IsSprinting", sprinting_);
    if (a->hasParameter("IsRidden")) a->setBool("IsRidden", isRidden());
}

}  // namespace pkg::horse
